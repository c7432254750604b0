// Plain text files of the coursework (the requirements, the teacher's name lists): read the way
// the other stored texts are, so that a file from an older classroom in GBK reads as well as one
// in UTF-8, with CRLF or LF line ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanmora {

// The file's lines as UTF-8, decoded line by line; a final line end adds no empty line.
// nullopt when the file cannot be read.
std::optional<std::vector<std::string>> readTextLines(const std::filesystem::path& file);

// The lines as the program writes text files (UTF-8, each line ended).
std::string joinLines(const std::vector<std::string>& lines);

// Width of a text in display columns, the way the old GBK files counted bytes: an ASCII
// character counts 1, every other character 2.
std::size_t displayWidth(std::string_view utf8);

}  // namespace lanmora
