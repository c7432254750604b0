// The switch console: one terminal window for all six switches; the current switch says which
// one it stands for. The view the user is in is nothing but the prompt on the screen: "<name>"
// user view, "[name]" system view, "[name-...]" sub-views, "password:" while the super
// password is asked.
#pragma once

#include <string>

#include "core/console_counts.h"
#include "core/device_console.h"
#include "core/lab.h"
#include "switch/switch_interpreter.h"

namespace lanmora {

class SwitchConsole : public DeviceConsole {
 public:
  explicit SwitchConsole(Lab& lab);

  void keyDown(const Key& key) override;
  void keyUp(const Key& key) override;

  // The opener of a switch picture: the window stands for `tag` and shows its transcript.
  void open(const std::string& tag);
  // The command timer: the typed line goes to the remote login, a display or the interpreter,
  // and the next prompt is written.
  void runCommand();
  // The help timer: the "?" help for the line typed so far.
  void showHelp();

  // Characters typed after the prompt, as measured after the last key.
  int keystrokes() const { return keystrokes_; }
  char closingBracket() const { return closingBracket_; }

 private:
  void releaseKey(const Key& key, int previousKeystrokes, std::size_t previousWordCount);
  void updateCounts(const Key& key);
  void recallEarlier();
  void recallLater();
  void clearPasswords(bool renameToSwitch);
  void leaveView();
  void completeWord(std::size_t wordCount);
  // Writes the next prompt at the caret; the closing bracket follows it.
  void writePrompt(const std::string& prompt);
  // The remote-login dialogue; true when another console took over.
  bool remoteLogin(const std::string& line);
  void restart();
  std::string userView() const;
  std::string systemView() const;
  const std::string& device() const override { return lab_.currentSwitch; }

  SwitchInterpreter interpreter_;
  LineCounts counts_;
  char closingBracket_ = '>';
  int keystrokes_ = 0;
};

}  // namespace lanmora
