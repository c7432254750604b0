// Text pasted into a console window, typed as a person would type it: each line key by key
// through the console's own key handling, then Enter. A console runs a command from a timer
// after Enter, so the next line waits until the console has run the one before (whoever
// drives the timers types it then): a pasted multi-line lab runs line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"

namespace lanmora {

class PastedText {
 public:
  explicit PastedText(std::string_view text);

  bool done() const { return next_ >= lines_.size(); }
  // Types the next line: its characters, then Enter (a last line without a line break gets
  // none, and stays on the screen to be finished by hand). Characters no key types (control
  // characters, tabs) are left out.
  void typeLine(Console& console);

 private:
  std::vector<std::string> lines_;
  bool endsWithBreak_ = false;
  std::size_t next_ = 0;
};

}  // namespace lanmora
