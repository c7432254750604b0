// Script commands that drive the console windows: typing, keys, and what the window shows.
#include "core/keys.h"
#include "core/text.h"
#include "core/utf8.h"
#include "script/script_player.h"

namespace lanmora {

namespace {

// Turns a missing window into a ScriptError, so callers can use the reference without a null test
// of their own.
Console& activeConsole(ScriptPlayer& player) {
  Console* console = player.program().activeConsole();
  if (console == nullptr) throw ScriptError("no console window is open");
  return *console;
}

void press(Console& console, const Key& key) {
  console.keyDown(key);
  console.keyUp(key);
}

// The characters of a UTF-8 text, one by one.
std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < text.size();) {
    // Starting at 1 takes the lead byte unseen and keeps the loop moving even on a stray
    // continuation byte. For "é" (C3 A9) the length grows to 2 and both bytes go out as one
    // character.
    std::size_t length = 1;
    while (i + length < text.size() && utf8::isContinuation(text[i + length]))
      ++length;
    result.emplace_back(text.substr(i, length));
    i += length;
  }
  return result;
}

void typeText(ScriptPlayer& player, std::string_view text) {
  // Returns before the console lookup, so typing nothing succeeds with no window open; `enter`
  // without text still fails there, at its own lookup.
  if (text.empty()) return;
  Console& console = activeConsole(player);
  for (const std::string& character : characters(text)) {
    std::optional<Key> key = keyForCharacter(character);
    // Characters are checked as they are reached, so those before an untypable one have already
    // been pressed when the error is thrown.
    if (!key) throw ScriptError("no key types '" + character + "'");
    press(console, *key);
  }
}

void printRows(ScriptPlayer& player, const Rows& rows) {
  for (const std::string& row : rows)
    player.out() << row << '\n';
}

}  // namespace

void addConsoleCommands(ScriptPlayer& player) {
  player.define("type", [&player](std::string_view arguments) { typeText(player, arguments); });
  player.define("enter", [&player](std::string_view arguments) {
    typeText(player, arguments);
    press(activeConsole(player), *keyNamed("Enter"));
  });
  player.define("key", [&player](std::string_view arguments) {
    std::string name = trim(arguments);
    std::optional<Key> key = keyNamed(name);
    // Key names go first; only a word that names no key is tried as a character.
    if (!key) key = keyForCharacter(name);
    if (!key) throw ScriptError("unknown key '" + name + "'");
    press(activeConsole(player), *key);
  });
  player.define("screen", [&player](std::string_view) {
    printRows(player, activeConsole(player).screen().rows());
  });
  player.define("caption", [&player](std::string_view) {
    player.out() << activeConsole(player).frame().caption << '\n';
  });
  player.define("transcript", [&player](std::string_view arguments) {
    std::string tag = trim(arguments);
    // The rows come from the lab by device tag, so unlike `screen` this needs no open window, only
    // a tag whose kind is neither None nor Cloud.
    if (kindOf(tag) == DeviceKind::None || kindOf(tag) == DeviceKind::Cloud) {
      throw ScriptError("no device '" + tag + "' has a console");
    }
    printRows(player, player.lab().transcript(tag));
  });
  player.define("close", [&player](std::string_view) { activeConsole(player).close(); });
}

}  // namespace lanmora
