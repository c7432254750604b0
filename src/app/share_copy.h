// The copy of a submission to the teacher's share: into a mounted folder when one is set, on
// Windows a plain copy to \\SERVER\qvt$\NAME.txt, elsewhere over SMB with libsmbclient.
#pragma once

#include <filesystem>
#include <string>

#include "core/shell.h"

namespace lanmora::app {

inline constexpr std::string_view kShareName = "qvt$";

// An empty text when the file arrived, else why it did not.
std::string copyToShare(const std::filesystem::path& file, const ShareTarget& target);

}  // namespace lanmora::app
