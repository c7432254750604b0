// Script commands of the reference windows: `reference TOPIC [N]` prints a reference text, one
// output line per line of the window.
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

void printGuide(ScriptPlayer& player, const std::vector<std::string>& words) {
  printLines(player, reference::lines(numberedTab(reference::usageGuide(), words).text));
}

// A topic without a printer is a window the program does not have yet.
constexpr std::pair<std::string_view, Printer> kTopics[] = {
    {"commands", printCommands}, {"experiment", nullptr}, {"theory", printTheory},
    {"notes", printNotes},       {"guide", printGuide},
};

void printReference(ScriptPlayer& player, std::string_view arguments) {
  std::vector<std::string> words = ScriptPlayer::words(arguments);
  if (!words.empty()) {
    for (const auto& [topic, printer] : kTopics) {
      if (words[0] != topic) continue;
      if (printer == nullptr) throw ScriptError("reference " + words[0] + " not available yet");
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
}

}  // namespace lanmora
