#include "router/router_console.h"

#include <algorithm>

#include "core/address.h"
#include "core/console_text.h"
#include "core/device_console.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "router/displays.h"
#include "router/interpreter.h"
#include "router/router_texts.h"

namespace lanmora {

namespace {

constexpr ConsoleLayout kLayout{.window = WindowId::RouterConsole,
                                .kind = ConsoleKind::Router,
                                .left = RouterConsole::kLeft,
                                .top = 20,
                                .width = RouterConsole::kWidth,
                                .height = 680,
                                .title = router_text::kTitle,
                                .caption = router_text::kCaption,
                                .widening = {45, 8, 6},
                                .promptFromHostname = true};

// The help-tree key for a line whose "?" is already gone. The text after the prompt name is
// cut by the length of the name, so the ROM monitor prompt (name "rommon") gives "?" alone.
std::string helpKey(const std::string& line, const std::string& name) {
  auto afterName = [&] {
    return line.size() > name.size() + 1 ? line.substr(name.size() + 1) : std::string();
  };
  auto fromFirst = [&](char bracket) {
    std::size_t at = line.find(bracket);
    return at == std::string::npos ? line : line.substr(at);
  };
  std::string key;
  if (contains(line, " ")) {
    key = "?" + lastWord(line);
  } else if (contains(line, "]")) {
    key = "?" + (endsWith(line, "]") ? afterName() : fromFirst(']'));
  } else {
    key = "?" + (endsWith(line, ">") ? afterName() : fromFirst('>'));
  }
  if (contains(line, "-acl-") && endsWith(line, "]")) key = "?-acl-x]";
  if ((contains(line, "-E") || contains(line, "-S")) && !contains(line, " ")) {
    key = "?x]" + std::string(after(line, "]"));
  }
  return key;
}

// Lines counted from 0; a place before the first line reads as an empty line.
std::string lineAt(const Terminal& screen, std::size_t mark, std::size_t offset) {
  return mark >= offset ? screen.line(mark - offset) : std::string();
}

bool isPromptLine(std::string_view line) {
  return contains(line, ">") || contains(line, "]");
}

}  // namespace

RouterConsole::RouterConsole(Lab& lab) : DeviceConsole(lab, kLayout) {}

void RouterConsole::open(const std::string& tag) {
  lab_.currentRouter = upperTag(tag);
  show(lab_.transcript(lab_.currentRouter));
}

void RouterConsole::keyDown(const Key& key) {
  if (key.code == vk::kSlash && key.shiftOnly())
    lab_.timers().start(TimerId::RouterHelp, kHelpDelayMs);
  editText(screen_, key);
}

void RouterConsole::keyUp(const Key& key) {
  ConsoleShared& shared = lab_.console;
  bool ctrl = key.ctrlOnly();
  if (ctrl && key.code == 'B') {
    // Ctrl+B asks for the boot menu password and leaves the counts alone.
    screen_.newLine();
    screen_.write(router_text::kBootPasswordPrompt);
    return;
  }
  if (key.code == vk::kEnter) {
    shared.historyOffset = 0;
    lab_.timers().start(TimerId::RouterCommand, kCommandDelayMs);
  } else if (key.code == vk::kTab) {
    completeWord();
  } else if (key.code == vk::kBackspace) {
    repairPrompt();
  } else if (key.code == vk::kF2) {
    screen_.setText(userView());
    shared.lineMark = 0;
    closingBracket_ = '>';
    keystrokes_ = 0;
  } else if (key.code == vk::kF3) {
    std::string prompt = router::throughBracket(screen_.lastLine());
    if (prompt.empty()) prompt = userView();
    screen_.setText(prompt);
    shared.lineMark = 0;
    closingBracket_ = prompt.back();
    keystrokes_ = 0;
  } else if (key.code == vk::kUp || (ctrl && key.code == 'P')) {
    recallEarlier();
  } else if (key.code == vk::kDown) {
    recallLater();
  } else if (ctrl && key.code == 'Z') {
    leaveView();
  } else if (ctrl && (key.code == vk::kDelete || key.code == vk::kBreak)) {
    enterRomMonitor();
  } else if (key.code == vk::kSpace && shared.lastKey == vk::kSpace) {
    // No two blanks in a row.
    std::string line = screen_.lastLine();
    if (!line.empty()) line.pop_back();
    screen_.setLastLine(line);
  }
  updateCounts(key);
}

void RouterConsole::completeWord() {
  const std::string& line = currentLine();
  std::size_t take = std::min(lab_.console.wordCount, line.size());
  std::string head = line.substr(0, line.size() - take);
  std::string word = line.substr(line.size() - take);
  if (!word.empty()) word = completedWord(lab_.activeConsoleKind, word);
  screen_.setLastLine(head + word);
}

// Backspace right after a prompt took its closing bracket: it is typed back.
void RouterConsole::repairPrompt() {
  if (keystrokes_ == 0) screen_.write(std::string(1, closingBracket_));
}

// Recall walks back from the line mark to the next line that holds a prompt.
void RouterConsole::recallEarlier() {
  ConsoleShared& shared = lab_.console;
  std::string taken;
  while (shared.historyOffset < shared.lineMark) {
    ++shared.historyOffset;
    taken = lineAt(screen_, shared.lineMark, shared.historyOffset);
    if (isPromptLine(taken)) break;
  }
  if (shared.historyOffset >= shared.lineMark && !contains(taken, "]")) taken = systemView();
  screen_.setLastLine(taken);
}

void RouterConsole::recallLater() {
  ConsoleShared& shared = lab_.console;
  if (shared.historyOffset == 0) return;
  std::string taken;
  do {
    --shared.historyOffset;
    taken = lineAt(screen_, shared.lineMark, shared.historyOffset);
  } while (!isPromptLine(taken) && shared.historyOffset > 0);
  if (shared.historyOffset == 0 && !contains(taken, "]")) taken = systemView();
  screen_.setLastLine(taken);
}

// Ctrl+Z: from a sub-view to the system view, from the system view to the user view.
void RouterConsole::leaveView() {
  keystrokes_ = 0;
  screen_.newLine();
  bool subView = currentLine() != systemView() && contains(currentLine(), "]");
  screen_.write(subView ? systemView() : userView());
}

void RouterConsole::enterRomMonitor() {
  keystrokes_ = 0;
  screen_.clear();
  screen_.write(router_text::kRommonPrompt);
  lab_.promptName = std::string(router_text::kRommon);
  closingBracket_ = '>';
}

void RouterConsole::updateCounts(const Key& key) {
  counts_.measure(screen_);
  keystrokes_ = static_cast<int>(counts_.keystrokes());
  lab_.console.wordCount = counts_.wordCount();
  showCounts(keystrokes_, lab_.console.wordCount, key.code);
  lab_.console.lastKey = key.code;
}

void RouterConsole::showHelp() {
  lab_.timers().stop(TimerId::RouterHelp);
  counts_.take(screen_.lastLine());
  if (!isPromptLine(currentLine())) return;
  std::string line = trim(std::string_view(currentLine()).substr(0, currentLine().size() - 1));
  screen_.addLine(helpEntry(helpKey(line, lab_.promptName)));
  bool endsWithPrompt = endsWith(line, "]") || endsWith(line, ">");
  screen_.write(endsWithPrompt ? line : line + " ");
}

void RouterConsole::runCommand() {
  Timers& timers = lab_.timers();
  timers.stop(TimerId::RouterCommand);
  timers.setInterval(TimerId::RouterProgress, kProgressIntervalMs);
  lab_.console.lineMark = screen_.lineCount();
  std::string line = trim(screen_.lastLine());
  counts_.take(line);

  if (isBootMenuLine(line)) {
    bootMenu(line);
    return;
  }
  if (line.size() <= 1) {
    screen_.write(userView());
    return;
  }
  std::string prompt;
  std::string answer;  // the interpreter's, when the line went there
  bool consoleSwitched = false;
  if (contains(line, "]telnet ") || contains(line, "vty password: ")) {
    consoleSwitched = remoteLogin(line, prompt);
  } else {
    if (contains(line, "rommon>dir f")) {
      screen_.addLine(lab_.store().readString(lab_.currentRouter, keys::kFlashImage));
      screen_.addLine("");
    } else if (router::runDisplay(lab_, screen_, line)) {
      line = systemView();
    }
    answer = router::into(lab_, screen_, line);
    prompt = answerOf(line, answer);
  }
  // The prompt goes on the empty row the Enter key began.
  screen_.write(prompt);
  if (contains(prompt, "]")) closingBracket_ = ']';
  if (contains(prompt, ">")) closingBracket_ = '>';
  if (!answer.empty() && answer != line) continueAfter(answer);
  finishCommand(consoleSwitched);
}

// A line of the remote-login dialogue never reaches the interpreter: the dialogue writes its
// message and says which prompt follows. True when another console was opened.
bool RouterConsole::remoteLogin(const std::string& line, std::string& prompt) {
  // Taken before the login: a switch console it opens reads its own name into the shared
  // prompt name, and this console goes on with the router's.
  std::string ownPrompt = systemView();
  RemoteLoginReply reply = lab_.remoteLogin(ConsoleKind::Router, line);
  if (!reply.line.empty()) screen_.addLine(reply.line);
  if (reply.prompt == RemoteLoginReply::Prompt::Own) prompt = ownPrompt;
  if (reply.prompt == RemoteLoginReply::Prompt::Text) prompt = reply.promptText;
  return reply.consoleSwitched;
}

// The prompt to write after the interpreter answered: a line it did not recognise gets the
// error mark and its own prompt again, unless the line is only a prompt.
std::string RouterConsole::answerOf(const std::string& line, const std::string& answer) {
  if (answer == line && pos1(">", line) < line.size() && pos1("]", line) < line.size()) {
    screen_.addLine(router_text::kErrorMark);
    return promptPart(line);
  }
  if (answer == router_text::kNoProtocol) {
    screen_.addLine(router_text::kNoProtocol);
    return router::throughBracket(line);
  }
  return answer;
}

void RouterConsole::finishCommand(bool consoleSwitched) {
  lab_.transcript(lab_.currentRouter) = screen_.rows();
  if (lab_.hooks.commandDone) lab_.hooks.commandDone();
  if (consoleSwitched) return;
  lab_.shell().focusWindow(window());
  // The caption shows the counts starting again for the new prompt.
  keystrokes_ = 0;
  lab_.console.wordCount = 0;
  frame_.caption = lab_.currentRouter + std::string(router_text::kCountsReset);
}

}  // namespace lanmora
