#include "coursework/text_files.h"

#include "core/encoding.h"
#include "core/files.h"

namespace lanmora {

std::optional<std::vector<std::string>> readTextLines(const std::filesystem::path& file) {
  std::optional<std::string> bytes = readWholeFile(file);
  if (!bytes) return std::nullopt;
  // Decoded as a whole: whether a line is GBK is also told by the others.
  std::string text = decodeStoredText(*bytes);
  std::vector<std::string> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
  }
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

std::size_t displayWidth(std::string_view utf8) {
  std::size_t width = 0;
  for (char c : utf8) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      width += 1;
    } else if ((byte & 0xC0) != 0x80) {
      width += 2;  // the lead byte of a character outside ASCII
    }
  }
  return width;
}

}  // namespace lanmora
