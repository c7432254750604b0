// Keys as the consoles receive them: Windows virtual-key codes (the consoles show the code in
// their captions) with the modifier state and the text the key types, if any.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lanmora {

namespace vk {
inline constexpr int kBreak = 3;  // Ctrl+Break
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kSpace = 32;
inline constexpr int kUp = 38;
inline constexpr int kDown = 40;
inline constexpr int kDelete = 46;
inline constexpr int kF2 = 113;
inline constexpr int kF3 = 114;
inline constexpr int kSlash = 191;   // "/" and, with Shift, "?"
inline constexpr int kPeriod = 190;  // "." and, with Shift, ">"
}  // namespace vk

struct Key {
  int code = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  std::string text;  // what the key types into the text area ("" for none)

  // Ctrl alone (no Shift, no Alt).
  bool ctrlOnly() const { return ctrl && !shift && !alt; }
  // Shift alone.
  bool shiftOnly() const { return shift && !ctrl && !alt; }
};

// The key (on a US keyboard) that types one character; nullopt for characters no key types.
// Characters outside ASCII (Chinese text) come as a key with code 0 that types them.
std::optional<Key> keyForCharacter(std::string_view character);

// Named keys of the lab scripts: Enter Tab Backspace Space Up Down F2 F3 ? Ctrl+Z Ctrl+P Ctrl+B
// Ctrl+Break Ctrl+Delete, and Ctrl+ any letter.
std::optional<Key> keyNamed(std::string_view name);

}  // namespace lanmora
