// The switch console: one terminal window for all six switches; the current switch says which
// one it stands for. Its command cycle hands the typed line to a display or the interpreter
// `swto`; Ctrl+Break and Ctrl+Delete clear the super password.
#pragma once

#include <string>

#include "core/lab.h"
#include "core/prompt_console.h"

namespace lanmora {

class SwitchConsole : public PromptConsole {
 public:
  explicit SwitchConsole(Lab& lab);

 private:
  CommandEnd command(const std::string& line) override;
  std::string helpKey(const std::string& line) const override;
  void breakKey(bool withDelete) override;
  void restart();
};

}  // namespace lanmora
