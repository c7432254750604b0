// Whether the folder that receives the submissions is shared as qvt$, the share the students'
// programs copy to, and what to do when it is not: on Linux a share of the Samba server (its
// configuration file read), on Windows a shared folder of the system.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lanmora::station {

inline constexpr std::string_view kShareName = "qvt$";

struct ShareCheck {
  bool shared = false;  // qvt$ names this folder and takes the students' files
  std::optional<std::filesystem::path> sharePath;  // where qvt$ points, when it exists
  std::string text;  // for the teacher: what was found, and how to set the share up
};

// `config` is the Samba configuration file (on Windows unused: the system is asked).
ShareCheck checkShare(const std::filesystem::path& folder, const std::filesystem::path& config);

// Where qvt$ points, when there is such a share: the folder the station watches unless told.
std::optional<std::filesystem::path> sharedFolder(const std::filesystem::path& config);

// The Samba configuration the machine's server reads.
std::filesystem::path defaultSambaConfig();

}  // namespace lanmora::station
