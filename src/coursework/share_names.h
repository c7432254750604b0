// The names a submission may take on the teacher's share: the student's name becomes the file
// NAME.txt in the share's one folder, on whatever file system the share stands on.
#pragma once

#include <string>
#include <string_view>

namespace lanmora {

// Why a student name cannot name a file on the teacher's share; empty when it can. The name
// must stay a file name in that one folder: no "/", "\", "..", ":", control characters, and
// not a device name of Windows (CON, NUL, COM1 …, with or without an extension).
std::string nameProblem(std::string_view name);

}  // namespace lanmora
