// The switch console: one terminal window for all six switches; the current switch says which
// one it stands for. The view the user is in is nothing but the prompt on the screen: "<name>"
// user view, "[name]" system view, "[name-...]" sub-views, "password:" while the super
// password is asked.
#pragma once

#include <string>

#include "core/console.h"
#include "core/lab.h"
#include "switch/switch_interpreter.h"

namespace lanmora {

class SwitchConsole : public Console {
 public:
  static constexpr int kWidth = 450;
  static constexpr int kCommandDelayMs = 20;
  static constexpr int kHelpDelayMs = 100;
  // Past this many characters after the prompt every key widens the window.
  static constexpr int kWideningThreshold = 50;

  explicit SwitchConsole(Lab& lab);

  WindowId window() const override { return WindowId::SwitchConsole; }
  void activate() override;
  void keyDown(const Key& key) override;
  void keyUp(const Key& key) override;
  void close() override;
  const Terminal& screen() const override { return screen_; }
  const WindowFrame& frame() const override { return frame_; }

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
  void measure(const Key& key);
  void recallOlder();
  void recallNewer();
  void clearPasswords(bool renameToSwitch);
  void promptOnCtrlZ();
  void completeWord(std::size_t wordCount);
  // Writes the next prompt at the caret; the closing bracket follows it.
  void writePrompt(const std::string& prompt);
  // The remote-login dialogue; true when another console took over.
  bool remoteLogin(const std::string& line);
  void restart();
  std::string userView() const;
  std::string systemView() const;

  Lab& lab_;
  SwitchInterpreter interpreter_;
  Terminal screen_;
  WindowFrame frame_;
  char closingBracket_ = '>';
  int keystrokes_ = 0;
};

}  // namespace lanmora
