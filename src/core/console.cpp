/*
 * Gives the consoles their shared text handling: cutting the prompt out of a line, and turning a
 * key press into an edit of the screen.
 */
#include "core/console.h"

namespace lanmora {

// "[R1]ip" gives "[R1]". Both parts start at the beginning of the line, so "a]b>" gives "a]a]b>".
std::string promptPart(std::string_view line) {
  std::size_t bracket = line.find(']');
  std::size_t angle = line.find('>');
  std::string part;
  if (bracket != std::string_view::npos) part.append(line.substr(0, bracket + 1));
  if (angle != std::string_view::npos) part.append(line.substr(0, angle + 1));
  return part;
}

void editText(Terminal& screen, const Key& key) {
  if (key.ctrl || key.alt) return;
  // Enter and Backspace come before the text test, so any text they carry is not written.
  if (key.code == vk::kEnter) {
    screen.newLine();
  } else if (key.code == vk::kBackspace) {
    screen.backspace();
  } else if (!key.text.empty()) {
    screen.write(key.text);
  }
}

}  // namespace lanmora
