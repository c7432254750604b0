// The screen of a console: a multi-line text area whose caret always stands at the end.
//
// Rows are the physical lines of the text. The line list reports what the consoles call the
// lines of the screen: a trailing empty row (the text ends with a line break) is not a line, so
// after Enter the "last line" is still the command line just typed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lanmora {

using Rows = std::vector<std::string>;

class Terminal {
 public:
  Terminal() = default;
  explicit Terminal(Rows rows);

  // The whole text, rows joined by "\n".
  std::string text() const;
  void setText(std::string_view text);
  const Rows& rows() const { return rows_; }
  void setRows(Rows rows);
  void clear();
  bool endsWithLineBreak() const { return rows_.size() > 1 && rows_.back().empty(); }
  // Counts the edits: a window showing the screen has nothing to catch up while it stays the
  // same.
  std::uint64_t revision() const { return revision_; }
  // Counts the edits that did more than append to the last row (typing a character does only
  // that): while it stays the same, what was read of the last row is still its beginning.
  std::uint64_t rewrites() const { return rewrites_; }

  // The line list: a trailing empty row does not count.
  std::size_t lineCount() const;
  const std::string& line(std::size_t index) const;
  // The last line, "" when the screen has none.
  const std::string& lastLine() const;
  void setLine(std::size_t index, std::string text);
  void setLastLine(std::string text);

  // Adds a line below the last one. When the text ends with a line break the new line is
  // followed by one too, as a text area's line list does. A text with line breaks in it adds
  // all its lines as one item.
  void addLine(std::string_view text);
  // Inserts text at the caret (the end); "\n" in it starts new rows.
  void write(std::string_view text);

  // The text area's own editing of a key press.
  void newLine();
  // Removes the character before the caret; a line break counts as one character.
  void backspace();

 private:
  Rows rows_{std::string()};
  std::uint64_t revision_ = 0;
  std::uint64_t rewrites_ = 0;
};

}  // namespace lanmora
