#include "switch/switch_console.h"

#include <algorithm>

#include "core/address.h"
#include "core/console_text.h"
#include "core/device.h"
#include "core/device_console.h"
#include "core/line_cut.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "switch/switch_displays.h"
#include "switch/switch_texts.h"

namespace lanmora {

namespace {

// Past 50 characters after the prompt every key widens the window.
constexpr ConsoleLayout kLayout{.window = WindowId::SwitchConsole,
                                .kind = ConsoleKind::Switch,
                                .left = 180,
                                .top = 40,
                                .width = 450,
                                .height = 680,
                                .title = switch_text::kTitle,
                                .caption = switch_text::kCaption,
                                .widening = {50, 8, 4},
                                .promptFromHostname = true};

constexpr int kCtrlP = 'P';
constexpr int kCtrlZ = 'Z';

bool hasBracket(std::string_view line) {
  return contains(line, ">") || contains(line, "]");
}

bool endsInBracket(std::string_view line) {
  return endsWith(line, ">") || endsWith(line, "]");
}

// The last screen line that holds anything.
std::string lastNonEmptyLine(const Terminal& screen) {
  for (std::size_t i = screen.lineCount(); i > 0; --i) {
    if (!trim(screen.line(i - 1)).empty()) return screen.line(i - 1);
  }
  return {};
}

// The help tree key for a line typed so far (without its "?").
std::string helpKey(std::string_view line, std::string_view promptName) {
  std::string key;
  // The text after "[" + name or "<" + name: the prompt's bracket and whatever follows it.
  std::string afterName = cut::copy(line, static_cast<std::ptrdiff_t>(promptName.size()) + 2);
  if (contains(line, " ")) {
    key = "??" + lastWord(line);
  } else if (contains(line, "]")) {
    key = "??" + (endsWith(line, "]") ? afterName : cut::copy(line, cut::position("]", line)));
  } else {
    key = "??" + (endsWith(line, ">") ? afterName : cut::copy(line, cut::position(">", line)));
  }
  // The interface and VLAN views have one entry each, whatever was typed.
  if (contains(line, "-Ethernet")) key = contains(line, "port") ? "??x]port" : "??Ethernet0/x]";
  if (contains(line, "-Vlan-interface")) key = "??-Vlan-interfacex]";
  if (contains(line, "-vlan")) key = contains(line, "port") ? "??vlanx]port" : "??vlanx]";
  return key;
}

}  // namespace

SwitchConsole::SwitchConsole(Lab& lab) : DeviceConsole(lab, kLayout), interpreter_(lab) {}

std::string SwitchConsole::userView() const {
  return "<" + lab_.promptName + ">";
}
std::string SwitchConsole::systemView() const {
  return "[" + lab_.promptName + "]";
}

void SwitchConsole::open(const std::string& tag) {
  lab_.currentSwitch = upperTag(tag);
  show(lab_.transcript(lab_.currentSwitch));
}

void SwitchConsole::keyDown(const Key& key) {
  if (key.code == vk::kSlash && key.shiftOnly()) {
    lab_.timers().start(TimerId::SwitchHelp, kHelpDelayMs);
  }
  editText(screen_, key);
}

void SwitchConsole::keyUp(const Key& key) {
  // Backspace and Tab act on what was measured after the previous key.
  int previousKeystrokes = keystrokes_;
  std::size_t previousWordCount = lab_.console.wordCount;
  releaseKey(key, previousKeystrokes, previousWordCount);
  updateCounts(key);
}

void SwitchConsole::releaseKey(const Key& key, int previousKeystrokes,
                               std::size_t previousWordCount) {
  switch (key.code) {
    case vk::kEnter:
      lab_.console.historyOffset = 0;
      lab_.timers().start(TimerId::SwitchCommand, kCommandDelayMs);
      return;
    case vk::kTab:
      completeWord(previousWordCount);
      return;
    case vk::kBackspace:
      // The text area has taken the character; a prompt keeps its closing bracket.
      if (previousKeystrokes == 0) screen_.write(std::string(1, closingBracket_));
      return;
    case vk::kF2:
      lab_.console.lineMark = 0;
      screen_.setText(userView());
      closingBracket_ = '>';
      return;
    case vk::kF3:
      lab_.console.lineMark = 0;
      screen_.setText(systemView());
      closingBracket_ = ']';
      return;
    case vk::kUp:
      recallEarlier();
      return;
    case vk::kDown:
      recallLater();
      return;
    case vk::kSpace:
      // No two blanks in a row.
      if (lab_.console.lastKey == vk::kSpace) {
        screen_.setLastLine(cut::withoutLastCharacter(screen_.lastLine()));
      }
      return;
    default:
      break;
  }
  if (!key.ctrlOnly()) return;
  if (key.code == kCtrlP) recallEarlier();
  if (key.code == vk::kDelete) clearPasswords(true);
  if (key.code == vk::kBreak) clearPasswords(false);
  if (key.code == kCtrlZ) leaveView();
}

void SwitchConsole::updateCounts(const Key& key) {
  ConsoleShared& shared = lab_.console;
  if (key.code == vk::kEnter) {
    // A fresh prompt follows: nothing is typed after it yet.
    keystrokes_ = 0;
    shared.wordCount = 0;
  } else {
    counts_.measure(screen_);
    keystrokes_ = static_cast<int>(counts_.keystrokes());
    shared.wordCount = counts_.wordCount();
  }
  showCounts(keystrokes_, shared.wordCount, key.code);
  shared.lastKey = key.code;
}

void SwitchConsole::completeWord(std::size_t wordCount) {
  std::string line = screen_.lastLine();
  std::size_t length = std::min(wordCount, line.size());
  // With nothing typed there is no word to complete.
  if (length == 0) return;
  std::string head = line.substr(0, line.size() - length);
  screen_.setLastLine(head + completedWord(ConsoleKind::Switch, line.substr(head.size())));
}

// Command recall walks back from the line mark (the screen lines when the last command ran)
// to the nearest line that holds a prompt; the whole line, prompt included, is recalled.
void SwitchConsole::recallEarlier() {
  ConsoleShared& shared = lab_.console;
  std::string text;
  while (shared.historyOffset < shared.lineMark) {
    ++shared.historyOffset;
    text = screen_.line(shared.lineMark - shared.historyOffset);
    if (hasBracket(text)) break;
  }
  // At the top of the walk (or past it: F2 and F3 move the mark back) a line without "]" gives
  // way to the system view, so recall never leaves the screen without a prompt.
  if (shared.historyOffset >= shared.lineMark && !contains(text, "]")) text = systemView();
  screen_.setLastLine(text);
}

void SwitchConsole::recallLater() {
  ConsoleShared& shared = lab_.console;
  std::string text;
  while (shared.historyOffset > 0) {
    --shared.historyOffset;
    // The line mark may have been reset since the walk began.
    text = shared.historyOffset <= shared.lineMark
               ? screen_.line(shared.lineMark - shared.historyOffset)
               : std::string();
    if (hasBracket(text)) break;
  }
  if (shared.historyOffset == 0 && !contains(text, "]")) text = systemView();
  screen_.setLastLine(text);
}

// Password recovery: the super password and the loaded second password are gone, and the
// user starts again in user view.
void SwitchConsole::clearPasswords(bool renameToSwitch) {
  screen_.clear();
  screen_.addLine(switch_text::kPasswordCleared);
  screen_.addLine("");
  screen_.write(switch_text::kClearedPrompt);
  closingBracket_ = '>';
  if (renameToSwitch) lab_.promptName = "switch";
  Store& store = lab_.store();
  Store::Batch batch(store);
  store.deleteKey(lab_.currentSwitch, keys::kSuperPassword);
  store.deleteKey(lab_.currentSwitch, keys::kSecondSuperPassword);
}

void SwitchConsole::leaveView() {
  screen_.addLine("");
  const std::string& line = screen_.lastLine();
  // Out of a sub-view to the system view; out of the system view to the user view.
  writePrompt(line != systemView() && contains(line, "]") ? systemView() : userView());
}

void SwitchConsole::writePrompt(const std::string& prompt) {
  screen_.write(prompt);
  if (contains(prompt, ">")) closingBracket_ = '>';
  if (contains(prompt, "]")) closingBracket_ = ']';
}

void SwitchConsole::runCommand() {
  lab_.timers().stop(TimerId::SwitchCommand);
  lab_.console.lineMark = screen_.lineCount();
  std::string line = trim(lastNonEmptyLine(screen_));

  bool consoleSwitched = false;
  if (contains(line, "]telnet ") || contains(line, "vty password: ")) {
    consoleSwitched = remoteLogin(line);
  } else if (runSwitchDisplay(lab_, screen_, line)) {
    // Displays end in the system view, are not kept in the transcript and leave the caption.
    writePrompt(systemView());
    return;
  } else {
    std::string answer;
    {
      Store::Batch batch(lab_.store());
      answer = interpreter_.swto(line, screen_);
    }
    if (answer == line && !endsInBracket(line)) {
      screen_.addLine(switch_text::kNotRecognised);
      answer = promptPart(line);
    }
    writePrompt(answer);
    if (answer == switch_text::kRestart) restart();
  }

  lab_.transcript(lab_.currentSwitch) = screen_.rows();
  if (lab_.hooks.commandDone) lab_.hooks.commandDone();
  if (!consoleSwitched) {
    lab_.shell().focusWindow(window());
    frame_.caption = lab_.currentSwitch + std::string(switch_text::kCountsReset);
  }
}

bool SwitchConsole::remoteLogin(const std::string& line) {
  // Taken before the login: a router console it opens reads its own name into the shared
  // prompt name, and this console goes on with the switch's.
  std::string ownPrompt = systemView();
  RemoteLoginReply reply = lab_.remoteLogin(ConsoleKind::Switch, line);
  if (!reply.line.empty()) screen_.addLine(reply.line);
  switch (reply.prompt) {
    case RemoteLoginReply::Prompt::Own:
      writePrompt(ownPrompt);
      break;
    case RemoteLoginReply::Prompt::Text:
      writePrompt(reply.promptText);
      break;
    case RemoteLoginReply::Prompt::None:
      break;
  }
  return reply.consoleSwitched;
}

void SwitchConsole::restart() {
  lab_.promptName =
      lab_.store().readString(lab_.currentSwitch, keys::kHostname, keys::kDefaultHostname);
  screen_.setText(userView());
  closingBracket_ = '>';
}

void SwitchConsole::showHelp() {
  lab_.timers().stop(TimerId::SwitchHelp);
  std::string line = screen_.lastLine();
  if (!hasBracket(line)) return;
  if (endsWith(line, "?")) line.pop_back();
  if (endsWith(line, " ")) line.pop_back();
  screen_.addLine(helpEntry(helpKey(line, lab_.promptName)));
  // The user goes on typing where he was.
  screen_.write(endsInBracket(line) ? line : line + " ");
}

}  // namespace lanmora
