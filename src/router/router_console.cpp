#include "router/router_console.h"

#include <algorithm>

#include "core/address.h"
#include "core/console_text.h"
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
                                .title = router_texts::kTitle,
                                .caption = router_texts::kCaption,
                                .widening = {45, 8, 6},
                                .promptFromHostname = true};

// The help-tree key for a line whose "?" is already gone. The text after the prompt name is
// cut by the length of the name, so the ROM monitor prompt (name "rommon") gives "?" alone.
std::string routerHelpKey(const std::string& line, const std::string& name) {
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

constexpr PromptSettings kSettings{
    .device = &Lab::currentRouter,
    .commandTimer = TimerId::RouterCommand,
    .helpTimer = TimerId::RouterHelp,
    .countsReset = router_texts::kCountsReset,
    .f3 = PromptSettings::F3::KeepsTheView,
    .lineRead = PromptSettings::LineRead::AsLastRead,
    .tabWithoutWord = PromptSettings::TabWithoutWord::WritesTheLine,
    .completion = PromptSettings::CompletionWords::OfTheActiveConsole,
    .downAtNewest = PromptSettings::DownAtNewest::DoesNothing,
    .countsZeroed = PromptSettings::CountsZeroed::AfterTheCommand,
    .bracketOfBoth = '>',
    .helpLine = PromptSettings::HelpLine::TrimmedWithoutLastCharacter,
    .commandLine = PromptSettings::CommandLine::LastLine};

}  // namespace

RouterConsole::RouterConsole(Lab& lab) : PromptConsole(lab, kLayout, kSettings) {}

std::string RouterConsole::helpKey(const std::string& line) const {
  return routerHelpKey(line, lab_.promptName);
}

// Ctrl+B asks for the boot menu password and leaves the counts alone.
bool RouterConsole::ownKey(const Key& key) {
  if (!key.ctrlOnly() || key.code != 'B') return false;
  screen_.newLine();
  screen_.write(router_texts::kBootPasswordPrompt);
  return true;
}

// Ctrl+Break and Ctrl+Delete enter the ROM monitor.
void RouterConsole::breakKey(bool) {
  screen_.clear();
  screen_.write(router_texts::kRommonPrompt);
  lab_.promptName = std::string(router_texts::kRommon);
  closingBracket_ = '>';
}

PromptConsole::CommandEnd RouterConsole::command(const std::string& line) {
  lab_.timers().setInterval(TimerId::RouterProgress, kProgressIntervalMs);
  if (isBootMenuLine(line)) {
    bootMenu(line);
    return CommandEnd::NotKept;
  }
  if (line.size() <= 1) {
    screen_.write(userView());
    return CommandEnd::NotKept;
  }
  // A line of the remote-login dialogue never reaches the interpreter.
  if (isRemoteLoginLine(line)) {
    return remoteLogin(line) ? CommandEnd::ConsoleSwitched : CommandEnd::Kept;
  }
  std::string typed = line;
  if (contains(typed, "rommon>dir f")) {
    screen_.addLine(lab_.store().readString(lab_.currentRouter, keys::kFlashImage));
    screen_.addLine("");
  } else if (router::runDisplay(lab_, screen_, typed)) {
    typed = systemView();
  }
  std::string answer = router::into(lab_, screen_, typed);
  // The prompt goes on the empty row the Enter key began.
  writePrompt(answerOf(typed, answer));
  if (!answer.empty() && answer != typed) continueAfter(answer);
  return CommandEnd::Kept;
}

// The prompt to write after the interpreter answered: a line it did not recognise gets the
// error mark and its own prompt again, unless the line is only a prompt.
std::string RouterConsole::answerOf(const std::string& line, const std::string& answer) {
  if (answer == line && pos1(">", line) < line.size() && pos1("]", line) < line.size()) {
    screen_.addLine(router_texts::kErrorMark);
    return promptPart(line);
  }
  if (answer == router_texts::kNoProtocol) {
    screen_.addLine(router_texts::kNoProtocol);
    return router::throughBracket(line);
  }
  return answer;
}

}  // namespace lanmora
