/*
 * Keeps a console's text as a vector of rows, where each edit leaves at least one row so that the
 * others can use rows_.back() unchecked. Reads and edits by line go through lineCount(), which
 * hides one trailing empty row, while write() and backspace() work on the real last row. Each edit
 * raises revision_; rewrites_ stays put only for a write() without a line break.
 */
#include "core/terminal.h"

#include "core/utf8.h"

namespace lanmora {

namespace {
// Static, because line() and lastLine() return it by reference.
const std::string kNoLine;
}

Terminal::Terminal(Rows rows) {
  setRows(std::move(rows));
}

std::string Terminal::text() const {
  std::size_t size = rows_.size();
  for (const std::string& row : rows_)
    size += row.size();
  std::string result;
  result.reserve(size);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (i > 0) result += '\n';
    result += rows_[i];
  }
  return result;
}

void Terminal::setText(std::string_view text) {
  ++revision_;
  ++rewrites_;
  rows_.clear();
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view row =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    // Strips the "\r" of a CRLF break: "a\r\nb" gives the rows "a" and "b".
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    rows_.emplace_back(row);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

void Terminal::setRows(Rows rows) {
  ++revision_;
  ++rewrites_;
  rows_ = std::move(rows);
  // Restores the one row that rows_.back() needs.
  if (rows_.empty()) rows_.emplace_back();
}

void Terminal::clear() {
  ++revision_;
  ++rewrites_;
  rows_.assign(1, std::string());
}

std::size_t Terminal::lineCount() const {
  // Rows {"a", ""} count as 1, {"a", "", ""} as 2 and {""} as 0.
  return rows_.back().empty() ? rows_.size() - 1 : rows_.size();
}

const std::string& Terminal::line(std::size_t index) const {
  return index < lineCount() ? rows_[index] : kNoLine;
}

const std::string& Terminal::lastLine() const {
  std::size_t count = lineCount();
  return count == 0 ? kNoLine : rows_[count - 1];
}

void Terminal::setLine(std::size_t index, std::string text) {
  ++revision_;
  ++rewrites_;
  if (index < lineCount()) rows_[index] = std::move(text);
}

void Terminal::setLastLine(std::string text) {
  ++revision_;
  ++rewrites_;
  std::size_t count = lineCount();
  if (count == 0) {
    // No lines means a single empty row, so the text goes there.
    rows_.back() = std::move(text);
  } else {
    rows_[count - 1] = std::move(text);
  }
}

void Terminal::addLine(std::string_view text) {
  ++revision_;
  ++rewrites_;
  // {"a", ""} plus "b" becomes {"a", "b", ""}; {"a"} plus "b" becomes {"a", "b"}.
  if (rows_.back().empty()) {
    write(text);
    rows_.emplace_back();
  } else {
    rows_.emplace_back();
    write(text);
  }
}

void Terminal::write(std::string_view text) {
  ++revision_;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view part =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
    rows_.back() += part;
    if (end == std::string_view::npos) break;
    rows_.emplace_back();
    ++rewrites_;
    start = end + 1;
  }
}

void Terminal::newLine() {
  ++revision_;
  ++rewrites_;
  rows_.emplace_back();
}

void Terminal::backspace() {
  ++revision_;
  ++rewrites_;
  std::string& last = rows_.back();
  if (last.empty()) {
    if (rows_.size() > 1) rows_.pop_back();
    return;
  }
  // Erases from the last character's first byte to the end, so a multibyte UTF-8 character goes
  // whole.
  last.erase(utf8::lastCharacterStart(last));
}

}  // namespace lanmora
