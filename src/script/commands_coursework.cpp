// Script commands of the coursework: the self-test result window, the teacher's score
// summaries, and the text files (requirements, name lists) a lab puts in place for them.
#include <string>

#include "core/files.h"
#include "core/platform.h"
#include "core/text.h"
#include "coursework/text_files.h"
#include "script/script_player.h"

namespace lanmora {

namespace {

constexpr std::string_view kSummaryUsage = "summary needs simulation or combined [P]";

// "PATH TEXT": the path, and the rest of the line after the blank that follows it.
std::pair<std::string, std::string> pathAndText(std::string_view arguments,
                                                std::string_view command) {
  std::string_view rest = arguments;
  while (startsWith(rest, " "))
    rest.remove_prefix(1);
  std::size_t blank = rest.find(' ');
  std::string path(rest.substr(0, blank));
  if (path.empty()) throw ScriptError(std::string(command) + " needs PATH [TEXT]");
  std::string text =
      blank == std::string_view::npos ? std::string() : std::string(rest.substr(blank + 1));
  return {path, text};
}

void append(ScriptPlayer& player, const std::string& path, std::string_view bytes) {
  std::filesystem::path file = player.scriptPath(path);
  std::string text = readWholeFile(file).value_or(std::string());
  text += bytes;
  if (!writeFileAtomically(file, text)) throw ScriptError("cannot write " + pathToUtf8(file));
}

std::string bytesOfHex(std::string_view hex) {
  std::string digits;
  for (char c : hex) {
    if (c != ' ') digits += c;
  }
  if (digits.size() % 2 != 0) throw ScriptError("texthex needs pairs of hexadecimal digits");
  std::string bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    std::size_t used = 0;
    int value = 0;
    try {
      value = std::stoi(digits.substr(i, 2), &used, 16);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used != 2) throw ScriptError("texthex needs pairs of hexadecimal digits");
    bytes += static_cast<char>(value);
  }
  return bytes;
}

void printReport(ScriptPlayer& player) {
  const ScoreReport& report = player.program().scoreSummaries().report();
  player.out() << report.header << '\n' << report.rule << '\n';
  for (const std::string& line : report.lines)
    player.out() << line << '\n';
}

}  // namespace

void addCourseworkCommands(ScriptPlayer& player) {
  player.define("score", [&player](std::string_view arguments) {
    if (!trim(arguments).empty()) throw ScriptError("score takes no arguments");
    // Menu entries, so they do nothing while the main window takes no input.
    if (!player.program().workspace().acceptsInput()) return;
    bool scored = false;
    player.lab().dispatch([&] {
      player.program().selfTest().run();
      scored = true;
    });
    if (!scored) return;
    for (const std::string& row : player.program().selfTest().rows())
      player.out() << row << '\n';
  });

  player.define("summary", [&player](std::string_view arguments) {
    std::vector<std::string> words = ScriptPlayer::words(arguments);
    if (words.empty()) throw ScriptError(std::string(kSummaryUsage));
    if (!player.program().workspace().acceptsInput()) return;
    ScoreSummaries& summaries = player.program().scoreSummaries();
    bool shown = false;
    if (words[0] == "simulation" && words.size() == 1) {
      player.lab().dispatch([&] { shown = summaries.simulation(); });
    } else if (words[0] == "combined" && words.size() <= 2) {
      if (words.size() == 2) player.shell().answerText(words[1]);
      player.lab().dispatch([&] { shown = summaries.combined(); });
    } else {
      throw ScriptError(std::string(kSummaryUsage));
    }
    if (shown) printReport(player);
  });

  // Fixtures: a line of text (UTF-8, LF) or raw bytes given in hexadecimal appended to a file
  // of the program folder, created when missing.
  player.define("text", [&player](std::string_view arguments) {
    auto [path, text] = pathAndText(arguments, "text");
    append(player, path, text + "\n");
  });
  player.define("texthex", [&player](std::string_view arguments) {
    auto [path, hex] = pathAndText(arguments, "texthex");
    append(player, path, bytesOfHex(hex));
  });
  // A text file of the program folder line by line, as the program reads it; "<absent>" when
  // there is none.
  player.define("cat", [&player](std::string_view arguments) {
    auto [path, rest] = pathAndText(arguments, "cat");
    if (!rest.empty()) throw ScriptError("cat needs PATH");
    std::optional<std::vector<std::string>> lines = readTextLines(player.scriptPath(path));
    if (!lines) {
      player.out() << "<absent>\n";
      return;
    }
    for (const std::string& line : *lines)
      player.out() << line << '\n';
  });
}

}  // namespace lanmora
