#include "core/prompt_console.h"

#include <algorithm>

#include "core/console_text.h"
#include "core/text.h"

namespace lanmora {

namespace {

bool isPromptLine(std::string_view line) {
  return contains(line, ">") || contains(line, "]");
}

bool endsInBracket(std::string_view line) {
  return endsWith(line, ">") || endsWith(line, "]");
}

// The line `offset` lines above the line mark, counted from 0; a place before the first line
// reads as empty.
std::string lineAt(const Terminal& screen, std::size_t mark, std::size_t offset) {
  return mark >= offset ? screen.line(mark - offset) : std::string();
}

}  // namespace

PromptConsole::PromptConsole(Lab& lab, const ConsoleLayout& layout, const PromptSettings& settings)
    : DeviceConsole(lab, layout), settings_(settings) {}

const std::string& PromptConsole::device() const {
  return lab_.*settings_.device;
}

void PromptConsole::open(const std::string& tag) {
  lab_.*settings_.device = upperTag(tag);
  show(lab_.transcript(device()));
}

void PromptConsole::keyDown(const Key& key) {
  if (key.code == vk::kSlash && key.shiftOnly()) {
    lab_.timers().start(settings_.helpTimer, kHelpDelayMs);
  }
  editText(screen_, key);
}

void PromptConsole::keyUp(const Key& key) {
  if (ownKey(key)) return;
  releaseKey(key);
  updateCounts(key);
}

void PromptConsole::releaseKey(const Key& key) {
  ConsoleShared& shared = lab_.console;
  bool ctrl = key.ctrlOnly();
  if (key.code == vk::kEnter) {
    shared.historyOffset = 0;
    lab_.timers().start(settings_.commandTimer, kCommandDelayMs);
  } else if (key.code == vk::kTab) {
    completeWord();
  } else if (key.code == vk::kBackspace) {
    // The text area has taken the character; a prompt keeps its closing bracket.
    if (keystrokes_ == 0) screen_.write(std::string(1, closingBracket_));
  } else if (key.code == vk::kF2) {
    shared.lineMark = 0;
    screen_.setText(userView());
    closingBracket_ = '>';
  } else if (key.code == vk::kF3) {
    keepView();
  } else if (key.code == vk::kUp || (ctrl && key.code == 'P')) {
    recallEarlier();
  } else if (key.code == vk::kDown) {
    recallLater();
  } else if (ctrl && key.code == 'Z') {
    leaveView();
  } else if (ctrl && (key.code == vk::kDelete || key.code == vk::kBreak)) {
    breakKey(key.code == vk::kDelete);
  } else if (key.code == vk::kSpace && shared.lastKey == vk::kSpace) {
    // No two blanks in a row.
    std::string line = screen_.lastLine();
    if (!line.empty()) line.pop_back();
    screen_.setLastLine(line);
  }
}

void PromptConsole::updateCounts(const Key& key) {
  ConsoleShared& shared = lab_.console;
  if (key.code == vk::kEnter && settings_.countsZeroed == PromptSettings::CountsZeroed::AtEnter) {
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

std::string PromptConsole::lineRead() const {
  return settings_.lineRead == PromptSettings::LineRead::AsLastRead ? counts_.line()
                                                                    : screen_.lastLine();
}

// The last word-count characters of the line (as measured after the previous key) are looked
// up in the completion list.
void PromptConsole::completeWord() {
  std::string line = lineRead();
  std::size_t take = std::min(lab_.console.wordCount, line.size());
  if (take == 0) {
    if (settings_.tabWithoutWord == PromptSettings::TabWithoutWord::WritesTheLine) {
      screen_.setLastLine(line);
    }
    return;
  }
  std::string head = line.substr(0, line.size() - take);
  ConsoleKind words = settings_.completion == PromptSettings::CompletionWords::OfTheActiveConsole
                          ? lab_.activeConsoleKind
                          : kind();
  screen_.setLastLine(head + completedWord(words, line.substr(head.size())));
}

void PromptConsole::keepView() {
  std::string prompt = systemView();
  if (settings_.f3 == PromptSettings::F3::KeepsTheView) {
    std::size_t bracket = screen_.lastLine().find(']');
    prompt = bracket == std::string::npos ? userView() : screen_.lastLine().substr(0, bracket + 1);
  }
  lab_.console.lineMark = 0;
  screen_.setText(prompt);
  closingBracket_ = prompt.back();
}

// Recall walks back from the line mark (the screen lines when the last command ran) to the
// nearest line that holds a prompt; the whole line, prompt included, is recalled.
void PromptConsole::recallEarlier() {
  ConsoleShared& shared = lab_.console;
  std::string taken;
  while (shared.historyOffset < shared.lineMark) {
    ++shared.historyOffset;
    taken = lineAt(screen_, shared.lineMark, shared.historyOffset);
    if (isPromptLine(taken)) break;
  }
  // At the top of the walk (or past it: F2 and F3 move the mark back) a line without "]" gives
  // way to the system view, so recall never leaves the screen without a prompt.
  if (shared.historyOffset >= shared.lineMark && !contains(taken, "]")) taken = systemView();
  screen_.setLastLine(taken);
}

void PromptConsole::recallLater() {
  ConsoleShared& shared = lab_.console;
  if (shared.historyOffset == 0 &&
      settings_.downAtNewest == PromptSettings::DownAtNewest::DoesNothing) {
    return;
  }
  std::string taken;
  while (shared.historyOffset > 0) {
    --shared.historyOffset;
    taken = lineAt(screen_, shared.lineMark, shared.historyOffset);
    if (isPromptLine(taken)) break;
  }
  if (shared.historyOffset == 0 && !contains(taken, "]")) taken = systemView();
  screen_.setLastLine(taken);
}

// Ctrl+Z: from a sub-view to the system view, from the system view to the user view.
void PromptConsole::leaveView() {
  std::string line = lineRead();
  screen_.newLine();
  writePrompt(line != systemView() && contains(line, "]") ? systemView() : userView());
}

void PromptConsole::writePrompt(const std::string& prompt) {
  screen_.write(prompt);
  bool angle = contains(prompt, ">");
  bool square = contains(prompt, "]");
  if (angle && square) {
    closingBracket_ = settings_.bracketOfBoth;
  } else if (angle) {
    closingBracket_ = '>';
  } else if (square) {
    closingBracket_ = ']';
  }
}

void PromptConsole::showHelp() {
  lab_.timers().stop(settings_.helpTimer);
  std::string line = screen_.lastLine();
  counts_.take(line);
  if (!isPromptLine(line)) return;
  if (settings_.helpLine == PromptSettings::HelpLine::TrimmedWithoutLastCharacter) {
    line = trim(std::string_view(line).substr(0, line.size() - 1));
  } else {
    if (endsWith(line, "?")) line.pop_back();
    if (endsWith(line, " ")) line.pop_back();
  }
  screen_.addLine(helpEntry(helpKey(line)));
  // The user goes on typing where he was.
  screen_.write(endsInBracket(line) ? line : line + " ");
}

bool PromptConsole::isRemoteLoginLine(std::string_view line) {
  return contains(line, "]telnet ") || contains(line, "vty password: ");
}

bool PromptConsole::remoteLogin(const std::string& line) {
  // Taken before the login: a console of the other kind that it opens reads its own name into
  // the shared prompt name, and this console goes on with its device's.
  std::string ownPrompt = systemView();
  RemoteLoginReply reply = lab_.remoteLogin(kind(), line);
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

std::string PromptConsole::commandLine() const {
  if (settings_.commandLine == PromptSettings::CommandLine::LastLine) return screen_.lastLine();
  for (std::size_t i = screen_.lineCount(); i > 0; --i) {
    if (!trim(screen_.line(i - 1)).empty()) return screen_.line(i - 1);
  }
  return {};
}

void PromptConsole::runCommand() {
  lab_.timers().stop(settings_.commandTimer);
  lab_.console.lineMark = screen_.lineCount();
  std::string line = trim(commandLine());
  counts_.take(line);
  CommandEnd end = command(line);
  if (end != CommandEnd::NotKept) finishCommand(end);
}

void PromptConsole::finishCommand(CommandEnd end) {
  lab_.transcript(device()) = screen_.rows();
  if (lab_.hooks.commandDone) lab_.hooks.commandDone();
  if (end == CommandEnd::ConsoleSwitched) return;
  lab_.shell().focusWindow(window());
  // The caption shows the counts starting again for the new prompt.
  if (settings_.countsZeroed == PromptSettings::CountsZeroed::AfterTheCommand) {
    keystrokes_ = 0;
    lab_.console.wordCount = 0;
  }
  frame_.caption = device() + std::string(settings_.countsReset);
}

}  // namespace lanmora
