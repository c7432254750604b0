// What every console window model offers its shells. The model decides everything; a window
// only shows the screen and the frame and forwards keys, the way a terminal emulator's display
// sits on its back end.
#pragma once

#include <string>

#include "core/keys.h"
#include "core/shell.h"
#include "core/terminal.h"

namespace lanmora {

// Where the window is and what its title bar says. Some keys widen and move the window.
struct WindowFrame {
  std::string caption;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool visible = false;
};

class Console {
 public:
  virtual ~Console() = default;

  virtual WindowId window() const = 0;
  // The window became the active one (shown or brought to the front).
  virtual void activate() = 0;
  // A key went down: the console's own key-press handling, then the text area's editing.
  virtual void keyDown(const Key& key) = 0;
  // The key came up: the console's key-release handlers.
  virtual void keyUp(const Key& key) = 0;
  // The window's close button.
  virtual void close() = 0;

  virtual const Terminal& screen() const = 0;
  virtual const WindowFrame& frame() const = 0;
};

// The prompt part of a console line: its text up to and including the first "]", followed by
// its text up to and including the first ">" (normally one of the two is empty). A command that
// keeps the view answers it, so the console writes the same prompt again.
std::string promptPart(std::string_view line);

// The text area's own editing of a key press: a typed character is appended, Backspace removes
// the last character, Enter starts a new line; keys with Ctrl or Alt and keys that type nothing
// leave the text alone.
void editText(Terminal& screen, const Key& key);

}  // namespace lanmora
