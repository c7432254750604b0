// The router console: one terminal window serving all six routers, the current router saying
// which one it stands for. Its command cycle hands the typed line to the boot menu, a display
// or the interpreter `into`; Ctrl+B asks for the boot menu password and Ctrl+Break or
// Ctrl+Delete enters the ROM monitor.
#pragma once

#include <string>

#include "core/lab.h"
#include "core/prompt_console.h"

namespace lanmora {

class RouterConsole : public PromptConsole {
 public:
  // Where the window first stands; a line of more than 45 typed characters widens it key by
  // key, and every activation sets the width back.
  static constexpr int kWidth = 450;
  static constexpr int kLeft = 330;
  // A simulated download writes one "#" this often.
  static constexpr int kProgressIntervalMs = 2000;

  explicit RouterConsole(Lab& lab);

  void tick();  // progress ticker: one "#" of a simulated download

 private:
  CommandEnd command(const std::string& line) override;
  std::string helpKey(const std::string& line) const override;
  bool ownKey(const Key& key) override;
  void breakKey(bool withDelete) override;

  std::string answerOf(const std::string& line, const std::string& answer);

  // Boot menu, ROM monitor and downloads.
  static bool isBootMenuLine(const std::string& line);
  void bootMenu(const std::string& line);
  void checkBootPassword(const std::string& line);
  void openBootMenu();
  void continueAfter(const std::string& answer);
  void reboot();
  bool consoleCabledToPc() const;
  void startProgress(int ticks);
  void upgradeFromSystemView();
  void xmodemFromRomMonitor();
  void tftpFromRomMonitor();
  void romFailure(std::string_view message);
};

}  // namespace lanmora
