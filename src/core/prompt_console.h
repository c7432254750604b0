// The console of a device with a prompt, as the routers and the switches have: the view the
// user is in is the prompt at the start of the last line ("<name>" user view, "[name]" system
// view, "[name-...]" sub-views). Keys are handled when they are released; Enter starts the
// command timer, whose handler takes the typed line to the remote-login dialogue or to the
// device's own commands and writes the next prompt; "?" starts the help timer. The two kinds
// of console share all of it; where they differ, the difference is a setting below.
#pragma once

#include <string>
#include <string_view>

#include "core/console_counts.h"
#include "core/device_console.h"
#include "core/lab.h"
#include "core/timers.h"

namespace lanmora {

struct PromptSettings {
  std::string Lab::*device;  // the shared value naming the device the console stands for
  TimerId commandTimer;
  TimerId helpTimer;
  std::string_view countsReset;  // the caption's counts after a command, after the device tag

  // F3 clears the screen to the view the last line is in (its text up to the first "]", or
  // the user view), or always to the system view.
  enum class F3 { KeepsTheView, SystemView } f3;
  // Tab and Ctrl+Z read the line as the console last read it (after the previous key, or the
  // line a command ran), or the screen's last line as it is.
  enum class LineRead { AsLastRead, AsOnScreen } lineRead;
  // Tab with no word to complete writes the line as read back over the last line, or does
  // nothing.
  enum class TabWithoutWord { WritesTheLine, DoesNothing } tabWithoutWord;
  // Tab completes with the words of whichever console is active, or with the console's own.
  enum class CompletionWords { OfTheActiveConsole, OwnWords } completion;
  // Down when recall stands at the newest line does nothing, or writes the system view.
  enum class DownAtNewest { DoesNothing, WritesSystemView } downAtNewest;
  // The caption counts go to zero when the command has run, or at once when Enter is released.
  enum class CountsZeroed { AfterTheCommand, AtEnter } countsZeroed;
  // A prompt holding both brackets leaves ">" or "]" as the closing bracket.
  char bracketOfBoth;
  // The line "?" looks up: the line without its last character, trimmed; or without its "?"
  // and one blank before it.
  enum class HelpLine { TrimmedWithoutLastCharacter, WithoutMarkAndOneBlank } helpLine;
  // The command is the screen's last line (a trailing empty row aside), or its last line that
  // holds anything.
  enum class CommandLine { LastLine, LastNonEmptyLine } commandLine;
};

class PromptConsole : public DeviceConsole {
 public:
  // The opener of a device picture: the console stands for `tag` and shows its transcript.
  void open(const std::string& tag);

  void keyDown(const Key& key) override;
  void keyUp(const Key& key) override;

  // Timer handlers (the program binds them to the console's timers).
  void runCommand();  // command timer: the command cycle
  void showHelp();    // help timer: the "?" help

  // Characters typed after the prompt, as measured after the last key.
  int keystrokes() const { return keystrokes_; }
  // The last character of the latest prompt: Backspace types it back when it took it.
  char closingBracket() const { return closingBracket_; }

 protected:
  PromptConsole(Lab& lab, const ConsoleLayout& layout, const PromptSettings& settings);

  // How a command cycle ends: the screen kept as the device's transcript and the window
  // refocused; kept, another console having taken over; or neither.
  enum class CommandEnd { Kept, ConsoleSwitched, NotKept };

  // The device's commands: the typed line, trimmed, in; the prompt written and how the cycle
  // ends out.
  virtual CommandEnd command(const std::string& line) = 0;
  // The help tree key of a line typed so far (its "?" gone).
  virtual std::string helpKey(const std::string& line) const = 0;
  // A key of the device's own, handled before anything else: true when it took the key, and
  // then not even the counts are taken.
  virtual bool ownKey(const Key&) { return false; }
  // Ctrl+Delete (`withDelete`) or Ctrl+Break.
  virtual void breakKey(bool withDelete) = 0;

  // A line of the remote-login dialogue: "]telnet " or the answer to the password prompt.
  static bool isRemoteLoginLine(std::string_view line);
  // The dialogue writes its message and the prompt that follows; true when another console
  // was opened.
  bool remoteLogin(const std::string& line);
  // Writes the next prompt at the caret; its bracket becomes the closing bracket.
  void writePrompt(const std::string& prompt);

  std::string userView() const { return "<" + lab_.promptName + ">"; }
  std::string systemView() const { return "[" + lab_.promptName + "]"; }

  char closingBracket_ = '>';

 private:
  const std::string& device() const override;
  void releaseKey(const Key& key);
  void updateCounts(const Key& key);
  // The line Tab and Ctrl+Z read.
  std::string lineRead() const;
  void completeWord();
  void keepView();
  void recallEarlier();
  void recallLater();
  void leaveView();
  std::string commandLine() const;
  void finishCommand(CommandEnd end);

  PromptSettings settings_;
  LineCounts counts_;
  int keystrokes_ = 0;  // characters after the prompt on the last line ("fl")
};

}  // namespace lanmora
