// Script commands on the store, the clock and the answers to boxes and dialogs.
#include <charconv>

#include "core/text.h"
#include "script/script_player.h"

namespace lanmora {

namespace {

// "SECTION REST": the section is the first word, the rest of the line follows one blank.
std::pair<std::string, std::string> sectionAndRest(std::string_view arguments,
                                                   std::string_view usage) {
  std::string_view text = arguments;
  // Leading blanks are dropped, but only one blank is taken after the section: "R1  x" gives "R1"
  // and " x".
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  std::size_t blank = text.find(' ');
  // The last test refuses a section followed by a single blank and nothing else, so the rest is
  // never empty.
  if (text.empty() || blank == std::string_view::npos || blank + 1 >= text.size()) {
    throw ScriptError(std::string(usage));
  }
  return {std::string(text.substr(0, blank)), std::string(text.substr(blank + 1))};
}

std::int64_t milliseconds(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing `end` with the end of the text refuses trailing characters: "12ms" parses as 12 but
  // stops at the "m". A number too large for 64 bits sets `error`, and "-5" parses but fails the
  // sign test.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
    throw ScriptError("wait needs a number of milliseconds, not '" + std::string(text) + "'");
  }
  return value;
}

}  // namespace

void addStoreCommands(ScriptPlayer& player) {
  player.define("get", [&player](std::string_view arguments) {
    auto [section, key] = sectionAndRest(arguments, "get needs SECTION KEY");
    Store& store = player.lab().store();
    // Asking for the key first keeps a missing key apart from one stored with an empty value,
    // which prints an empty line.
    player.out() << (store.hasKey(section, key) ? store.readString(section, key) : "<absent>")
                 << '\n';
  });
  player.define("set", [&player](std::string_view arguments) {
    auto [section, assignment] = sectionAndRest(arguments, "set needs SECTION KEY=VALUE");
    // The first "=" splits, so a value may hold more of them: "a=b=c" writes "b=c" under "a", and
    // "a=" writes an empty value.
    std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) throw ScriptError("set needs SECTION KEY=VALUE");
    player.lab().store().writeString(section, assignment.substr(0, equals),
                                     assignment.substr(equals + 1));
  });
  player.define("dump", [&player](std::string_view) {
    Store& store = player.lab().store();
    if (!store.fileExists()) {
      player.out() << "<no file>\n";
      return;
    }
    player.out() << store.serialize();
  });
}

void addTimeCommands(ScriptPlayer& player) {
  player.define("wait", [&player](std::string_view arguments) {
    std::string text = trim(arguments);
    // A bare `wait` runs until idle, whereas "wait 0" advances the clock by 0 ms.
    if (text.empty()) {
      player.runUntilIdle();
    } else {
      player.advance(milliseconds(text));
    }
  });
}

void addAnswerCommands(ScriptPlayer& player) {
  player.define("answer", [&player](std::string_view arguments) {
    std::string text = trimLeft(arguments);
    // The added blank ends the first word even when it stands alone. "text hi" gives "text" and,
    // from position 5, "hi"; for "ok" the size test skips a substr(3) that would throw on a
    // two-character string.
    std::string kind(before(text + " ", " "));
    std::string rest = text.size() > kind.size() ? text.substr(kind.size() + 1) : std::string();
    if (kind == "ok" && trim(rest).empty()) {
      player.shell().answerQuestion(true);
    } else if (kind == "cancel" && trim(rest).empty()) {
      player.shell().answerQuestion(false);
    } else if (kind == "text") {
      // The text goes on untrimmed and may be empty, so "answer text" answers with an empty
      // string.
      player.shell().answerText(rest);
    } else if (kind == "file" && !trim(rest).empty()) {
      player.shell().answerFile(player.scriptPath(rest));
    } else {
      throw ScriptError("answer needs ok, cancel, text TEXT or file PATH");
    }
  });
}

}  // namespace lanmora
