/*
 * Cuts a text into lines, measures it in display columns and lays the command rows out with their
 * explanations aligned.
 */
#include "reference/texts.h"

namespace lanmora::reference {

std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    result.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

std::size_t displayWidth(std::string_view text) {
  std::size_t width = 0;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      ++width;
    } else if ((byte & 0xC0) == 0xC0) {
      width += 2;  // the first byte of a character beyond ASCII; its followers add nothing
    }
  }
  return width;
}

std::vector<std::string> commandReference() {
  std::vector<std::string> result;
  for (const CommandRow& row : commandRows()) {
    std::string line(row.typed);
    if (!row.meaning.empty()) {
      std::size_t width = displayWidth(line);
      // At least two blanks part command and mark: a command 20 columns wide gets 30, putting the
      // mark at column 50, one of 48 gets 2, and one of 49 also gets 2, which moves its mark to
      // 51.
      line.append(width + 2 <= kMeaningColumn ? kMeaningColumn - width : 2, ' ');
      line += kMeaningMark;
      line += row.meaning;
    }
    result.push_back(std::move(line));
  }
  return result;
}

}  // namespace lanmora::reference
