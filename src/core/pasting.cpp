/*
 * Splits pasted text into lines and replays them on a console as key presses and releases. One
 * call types one line, which lets the caller run the console's timers between calls until done()
 * is true.
 */
#include "core/pasting.h"

#include <optional>

#include "core/keys.h"
#include "core/utf8.h"

namespace lanmora {

PastedText::PastedText(std::string_view text) {
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;  // a Windows line break counts once
    if (c == '\n') {
      lines_.push_back(std::move(line));
      line.clear();
      continue;
    }
    line += c;
  }
  // "a\nb" leaves "b" over, so the last line gets no Enter; "a\n" leaves nothing over and does.
  endsWithBreak_ = line.empty();
  if (!line.empty()) lines_.push_back(std::move(line));
}

void PastedText::typeLine(Console& console) {
  if (done()) return;
  // Advancing first makes done() below mean that this was the last line.
  const std::string& line = lines_[next_++];
  for (std::size_t i = 0; i < line.size();) {
    std::size_t length = 1;
    while (i + length < line.size() && utf8::isContinuation(line[i + length]))
      ++length;
    std::optional<Key> key = keyForCharacter(std::string_view(line).substr(i, length));
    i += length;
    if (!key) continue;
    console.keyDown(*key);
    console.keyUp(*key);
  }
  if (!done() || endsWithBreak_) {
    std::optional<Key> enter = keyNamed("Enter");
    console.keyDown(*enter);
    console.keyUp(*enter);
  }
}

}  // namespace lanmora
