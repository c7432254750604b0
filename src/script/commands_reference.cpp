// Script commands of the reference windows: `reference TOPIC [N]` prints a reference text, one
// output line per line of the window. And the player of the experiments: it builds an
// experiment's network and types its command sequence into the consoles, checking on the way
// that every prompt and every answer the text shows is what the console really writes.
#include <charconv>

#include "core/text.h"
#include "reference/experiments.h"
#include "reference/texts.h"
#include "script/script_player.h"

namespace lanmora {

namespace {

using Printer = void (*)(ScriptPlayer& player, const std::vector<std::string>& words);

void printLines(ScriptPlayer& player, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    player.out() << line << '\n';
}

// The tab a number names, counted from 1.
const reference::Tab& numberedTab(std::span<const reference::Tab> tabs,
                                  const std::vector<std::string>& words) {
  std::string usage =
      "reference " + words[0] + " needs a tab number from 1 to " + std::to_string(tabs.size());
  if (words.size() != 2) throw ScriptError(usage);
  const std::string& number = words[1];
  if (number.empty() || number.size() > 2 ||
      number.find_first_not_of("0123456789") != std::string::npos) {
    throw ScriptError(usage);
  }
  std::size_t index = std::stoul(number);
  if (index < 1 || index > tabs.size()) throw ScriptError(usage);
  return tabs[index - 1];
}

void noNumber(const std::vector<std::string>& words) {
  if (words.size() != 1) throw ScriptError("reference " + words[0] + " takes no number");
}

void printCommands(ScriptPlayer& player, const std::vector<std::string>& words) {
  noNumber(words);
  printLines(player, reference::commandReference());
}

void printTheory(ScriptPlayer& player, const std::vector<std::string>& words) {
  printLines(player, reference::lines(numberedTab(reference::theoryCourse(), words).text));
}

void printNotes(ScriptPlayer& player, const std::vector<std::string>& words) {
  noNumber(words);
  for (std::string_view line : reference::usageNotes())
    player.out() << line << '\n';
}

using reference::ExperimentStep;

int experimentNumber(std::string_view text) {
  int number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < 1 ||
      number > reference::kExperimentCount) {
    throw ScriptError("there is no experiment '" + std::string(text) + "' (1 to " +
                      std::to_string(reference::kExperimentCount) + ")");
  }
  return number;
}

// A line by which a console refuses a command: the error mark, a question back ("clock ?"),
// an error or a refusal. The text must show each one it leads to.
bool refusal(std::string_view row) {
  std::string text = trim(row);
  return text == "?" || endsWith(text, " ?") || contains(text, "error!") ||
         contains(text, "error !") || startsWith(text, "error:") || contains(text, "denied") ||
         text == "line protocol is down.";
}

std::string trimRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return std::string(text);
}

const Rows& activeScreen(ScriptPlayer& player) {
  Console* console = player.program().activeConsole();
  if (console == nullptr) throw ScriptError("no console window is open");
  return console->screen().rows();
}

// Plays the console part of an experiment. After each device's part the device's screen is
// printed, as `screen` would print it.
class CommandPlayer {
 public:
  CommandPlayer(ScriptPlayer& player, int number) : player_(player), number_(number) {}

  void play() {
    for (const ExperimentStep& step : reference::experimentSteps(number_)) {
      ++line_;
      if (step.kind != ExperimentStep::Kind::Output) checkRefusals();
      switch (step.kind) {
        case ExperimentStep::Kind::Open:
          printScreen();
          player_.play("open " + step.text);
          open_ = true;
          break;
        case ExperimentStep::Kind::Command:
          command(step.text);
          break;
        case ExperimentStep::Kind::Output:
          output(step.text);
          break;
        case ExperimentStep::Kind::Key:
          player_.play("key " + step.text);
          break;
        case ExperimentStep::Kind::Wait:
          player_.play("wait " + step.text);
          break;
        case ExperimentStep::Kind::Prose:
        case ExperimentStep::Kind::Network:
          break;
      }
    }
    checkRefusals();
    printScreen();
  }

 private:
  [[noreturn]] void mismatch(const std::string& expected, const std::string& found) {
    throw ScriptError("experiment " + std::to_string(number_) + " line " + std::to_string(line_) +
                      ": the text has '" + expected + "' where the console shows '" + found + "'");
  }

  // The console's last line is the prompt; the text's line is that prompt and the command.
  void command(const std::string& line) {
    const Rows& rows = activeScreen(player_);
    std::string prompt = rows.empty() ? std::string() : rows.back();
    if (!startsWith(line, prompt)) mismatch(line, prompt);
    before_ = rows;
    answerFound_ = false;
    player_.play("enter " + line.substr(prompt.size()));
    const Rows& after = activeScreen(player_);
    refusals_.clear();
    for (std::size_t i = answerStart(after); i < after.size(); ++i) {
      if (refusal(after[i])) refusals_.push_back(i);
    }
  }

  // The line is among those the console wrote after the last command, below the lines the
  // text's earlier answers to it matched.
  void output(const std::string& line) {
    const Rows& rows = activeScreen(player_);
    if (!answerFound_) {
      answerFrom_ = answerStart(rows);
      answerFound_ = true;
    }
    for (std::size_t i = answerFrom_; i < rows.size(); ++i) {
      if (trimRight(rows[i]) == trimRight(line)) {
        answerFrom_ = i + 1;
        std::erase(refusals_, i);
        return;
      }
    }
    mismatch(line, answerFrom_ < rows.size() ? rows[answerFrom_] : std::string());
  }

  // The answer starts where the screen stops being what it was before the command (the
  // command's own line at the latest; the top when the command cleared the screen).
  std::size_t answerStart(const Rows& rows) const {
    std::size_t start = 0;
    while (start + 1 < before_.size() && start < rows.size() && rows[start] == before_[start])
      ++start;
    return start;
  }

  // A refusal the text does not show means the text's command does not work as written.
  void checkRefusals() {
    if (refusals_.empty()) return;
    const Rows& rows = activeScreen(player_);
    std::string refused = refusals_.front() < rows.size() ? rows[refusals_.front()] : "";
    refusals_.clear();
    throw ScriptError("experiment " + std::to_string(number_) + " line " + std::to_string(line_) +
                      ": the console answers '" + refused + "', which the text does not show");
  }

  void printScreen() {
    if (!open_) return;
    for (const std::string& row : activeScreen(player_))
      player_.out() << row << '\n';
  }

  ScriptPlayer& player_;
  int number_;
  int line_ = 0;
  bool open_ = false;
  Rows before_;               // the screen as it was before the last command
  bool answerFound_ = false;  // whether answerFrom_ has been placed for the last command
  std::size_t answerFrom_ = 0;
  std::vector<std::size_t> refusals_;  // rows of the last answer that refuse the command
};

void printExperiment(ScriptPlayer& player, const std::vector<std::string>& words) {
  if (words.size() != 2) throw ScriptError("reference experiment needs a number from 1 to 12");
  printLines(player, reference::experimentText(experimentNumber(words[1])));
}

void printGuide(ScriptPlayer& player, const std::vector<std::string>& words) {
  printLines(player, reference::lines(numberedTab(reference::usageGuide(), words).text));
}

constexpr std::pair<std::string_view, Printer> kTopics[] = {
    {"commands", printCommands}, {"experiment", printExperiment}, {"theory", printTheory},
    {"notes", printNotes},       {"guide", printGuide},
};

void printReference(ScriptPlayer& player, std::string_view arguments) {
  std::vector<std::string> words = ScriptPlayer::words(arguments);
  if (!words.empty()) {
    for (const auto& [topic, printer] : kTopics) {
      if (words[0] != topic) continue;
      printer(player, words);
      return;
    }
  }
  throw ScriptError("reference needs commands, experiment N, theory N, notes or guide N");
}

}  // namespace

void addReferenceCommands(ScriptPlayer& player) {
  player.define("reference",
                [&player](std::string_view arguments) { printReference(player, arguments); });
  // experiment N network: the workspace steps that build the network on an empty workspace.
  // experiment N commands: the console steps, the prompts and answers checked on the way.
  player.define("experiment", [&player](std::string_view arguments) {
    std::vector<std::string> words = ScriptPlayer::words(arguments);
    if (words.size() != 2 || (words[1] != "network" && words[1] != "commands")) {
      throw ScriptError("experiment needs N network or N commands");
    }
    int number = experimentNumber(words[0]);
    if (words[1] == "commands") {
      CommandPlayer(player, number).play();
      return;
    }
    for (const ExperimentStep& step : reference::experimentSteps(number)) {
      if (step.kind == ExperimentStep::Kind::Network) player.play(step.text);
    }
  });
}

}  // namespace lanmora
