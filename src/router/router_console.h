// The router console: one terminal window serving all six routers, the current router saying
// which one it stands for. The screen is plain text and the prompt on its last line is the
// view the user is in. Keys are handled when they are released; Enter only starts the command
// timer, whose handler (`runCommand`) takes the last line and hands it to the remote-login
// dialogue, the boot menu, a display or the interpreter `into`, then writes the next prompt.
#pragma once

#include <string>

#include "core/console_counts.h"
#include "core/device_console.h"
#include "core/lab.h"

namespace lanmora {

class RouterConsole : public DeviceConsole {
 public:
  // Where the window first stands; a line of more than 45 typed characters widens it key by
  // key, and every activation sets the width back.
  static constexpr int kWidth = 450;
  static constexpr int kLeft = 330;
  // A simulated download writes one "#" this often.
  static constexpr int kProgressIntervalMs = 2000;

  explicit RouterConsole(Lab& lab);

  // The opener of a router picture: the console stands for `tag` and shows its transcript.
  void open(const std::string& tag);

  void keyDown(const Key& key) override;
  void keyUp(const Key& key) override;

  // Timer handlers (the program binds them to the router timers).
  void runCommand();  // command timer: the command cycle
  void showHelp();    // help timer: the "?" help
  void tick();        // progress ticker: one "#" of a simulated download

 private:
  // Key-release actions.
  void completeWord();
  void repairPrompt();
  void recallEarlier();
  void recallLater();
  void leaveView();
  void enterRomMonitor();
  void updateCounts(const Key& key);
  const std::string& device() const override { return lab_.currentRouter; }

  // Steps of the command cycle.
  bool remoteLogin(const std::string& line, std::string& prompt);
  std::string answerOf(const std::string& line, const std::string& answer);
  void finishCommand(bool consoleSwitched);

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

  std::string systemView() const { return "[" + lab_.promptName + "]"; }
  std::string userView() const { return "<" + lab_.promptName + ">"; }

  // The last line as read after the previous key or by a command.
  const std::string& currentLine() const { return counts_.line(); }

  LineCounts counts_;
  char closingBracket_ = '>';  // last character of the latest prompt, for Backspace
  int keystrokes_ = 0;         // characters after the prompt on the last line ("fl")
};

}  // namespace lanmora
