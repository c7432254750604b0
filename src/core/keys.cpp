/*
 * Turns a typed character or a key name into the Key a console receives. Characters are tried as
 * non-ASCII first, then as blank, letter and punctuation; names go through a fixed table and then
 * the Ctrl+letter pattern. Both lookups answer nullopt for input they do not know, so a caller
 * tests the result before using it.
 */
#include "core/keys.h"

#include <array>
#include <utility>

namespace lanmora {

namespace {

struct Punctuation {
  char plain;
  char shifted;
  int code;
};

// US layout: each key with its plain and its shifted character.
constexpr std::array<Punctuation, 21> kPunctuation = {{
    {'0', ')', 48},   {'1', '!', 49},  {'2', '@', 50},  {'3', '#', 51},   {'4', '$', 52},
    {'5', '%', 53},   {'6', '^', 54},  {'7', '&', 55},  {'8', '*', 56},   {'9', '(', 57},
    {';', ':', 186},  {'=', '+', 187}, {',', '<', 188}, {'-', '_', 189},  {'.', '>', 190},
    {'/', '?', 191},  {'`', '~', 192}, {'[', '{', 219}, {'\\', '|', 220}, {']', '}', 221},
    {'\'', '"', 222},
}};

}  // namespace

std::optional<Key> keyForCharacter(std::string_view character) {
  if (character.empty()) return std::nullopt;
  unsigned char c = static_cast<unsigned char>(character.front());
  // The whole character travels in the text, because code 0 tells no key apart. The length is not
  // looked at here, so the caller passes exactly one character.
  if (c >= 0x80) return Key{0, false, false, false, std::string(character)};
  if (character.size() != 1) return std::nullopt;
  std::string text(1, static_cast<char>(c));
  if (c == ' ') return Key{vk::kSpace, false, false, false, text};
  // Both cases share the code of the capital: 'b' gives 98 - 97 + 65 = 66 without Shift, 'B' gives
  // 66 with Shift.
  if (c >= 'a' && c <= 'z') return Key{c - 'a' + 'A', false, false, false, text};
  if (c >= 'A' && c <= 'Z') return Key{c, true, false, false, text};
  // A match in the second column means Shift is held: '?' gives code 191 with shift set, '/' the
  // same code without it.
  for (const Punctuation& key : kPunctuation) {
    if (key.plain == static_cast<char>(c)) return Key{key.code, false, false, false, text};
    if (key.shifted == static_cast<char>(c)) return Key{key.code, true, false, false, text};
  }
  return std::nullopt;
}

std::optional<Key> keyNamed(std::string_view name) {
  static const std::array<std::pair<std::string_view, Key>, 12> kNamed = {{
      {"Enter", Key{vk::kEnter, false, false, false, ""}},
      {"Tab", Key{vk::kTab, false, false, false, ""}},
      {"Backspace", Key{vk::kBackspace, false, false, false, ""}},
      {"Space", Key{vk::kSpace, false, false, false, " "}},
      {"Up", Key{vk::kUp, false, false, false, ""}},
      {"Down", Key{vk::kDown, false, false, false, ""}},
      {"F2", Key{vk::kF2, false, false, false, ""}},
      {"F3", Key{vk::kF3, false, false, false, ""}},
      {"?", Key{vk::kSlash, true, false, false, "?"}},
      {"Ctrl+Break", Key{vk::kBreak, false, true, false, ""}},
      {"Ctrl+Delete", Key{vk::kDelete, false, true, false, ""}},
      {"Shift", Key{vk::kShift, true, false, false, ""}},
  }};
  for (const auto& [named, key] : kNamed) {
    if (name == named) return key;
  }
  // Only capitals match: "Ctrl+Z" gives code 90 with ctrl set and no text, while "Ctrl+z" gives
  // nullopt.
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl+" && name[5] >= 'A' && name[5] <= 'Z') {
    return Key{name[5], false, true, false, ""};
  }
  return std::nullopt;
}

}  // namespace lanmora
