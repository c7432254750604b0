#include "app/key_translation.h"
#include "app/qt_text.h"

#include <array>
#include <utility>

namespace lanmora::app {

namespace {

// Keys that type no character (or whose character the consoles must not see, such as the tab
// and line-break characters), with their virtual-key codes.
constexpr std::array<std::pair<int, int>, 27> kNamedKeys = {{
    {Qt::Key_Backspace, vk::kBackspace},
    {Qt::Key_Tab, vk::kTab},
    {Qt::Key_Backtab, vk::kTab},
    {Qt::Key_Return, vk::kEnter},
    {Qt::Key_Enter, vk::kEnter},
    {Qt::Key_Shift, vk::kShift},
    {Qt::Key_Control, vk::kControl},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, vk::kUp},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, vk::kDown},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, vk::kDelete},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Cancel, vk::kBreak},
}};

// Keypad keys have codes of their own.
constexpr int kNumpad0 = 96;
constexpr std::array<std::pair<int, int>, 5> kKeypadSymbols = {{
    {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},
    {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},
    {Qt::Key_Slash, 111},
}};

std::optional<int> namedCode(int qtKey) {
  for (const auto& [qt, code] : kNamedKeys) {
    if (qt == qtKey) return code;
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  return std::nullopt;
}

std::optional<int> keypadCode(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return kNumpad0 + (qtKey - Qt::Key_0);
  for (const auto& [qt, code] : kKeypadSymbols) {
    if (qt == qtKey) return code;
  }
  return std::nullopt;
}

// The text as the text area would insert it: control characters (what Ctrl+letter, Tab,
// Enter and Escape "type") insert nothing.
std::string typedText(const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return {};
  }
  return fromQt(text);
}

}  // namespace

std::optional<Key> keyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  Key key;
  key.shift = modifiers.testFlag(Qt::ShiftModifier);
  key.ctrl = modifiers.testFlag(Qt::ControlModifier);
  key.alt = modifiers.testFlag(Qt::AltModifier);

  if (std::optional<int> code = namedCode(qtKey)) {
    key.code = *code;
    // Ctrl+Break comes from the Pause key; Windows reports it as the cancel code.
    if (qtKey == Qt::Key_Pause && key.ctrl) key.code = vk::kBreak;
    return key;
  }
  // With Ctrl or Alt held a key types nothing into the text area, whatever Qt reports.
  if (!key.ctrl && !key.alt) key.text = typedText(text);
  if (modifiers.testFlag(Qt::KeypadModifier)) {
    if (std::optional<int> code = keypadCode(qtKey)) {
      key.code = *code;
      return key;
    }
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
    key.code = qtKey;  // letters share their codes with Windows
    return key;
  }
  if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde) {
    // Qt names a symbol key by the character it typed ("?" rather than "/"); the code is the
    // key's own, found from that character on a US keyboard.
    std::optional<Key> typed = keyForCharacter(std::string(1, static_cast<char>(qtKey)));
    if (!typed) return std::nullopt;
    key.code = typed->code;
    return key;
  }
  if (!key.text.empty()) {
    key.code = 0;  // a character no US key types (another layout, a dead key)
    return key;
  }
  return std::nullopt;
}

std::vector<Key> keysForText(const QString& text) {
  std::vector<Key> keys;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A character outside the basic plane comes as a surrogate pair.
    qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    std::string character = fromQt(text.mid(i, length));
    i += length - 1;
    if (typedText(qt(character)).empty()) continue;
    std::optional<Key> key = keyForCharacter(character);
    keys.push_back(key ? *key : Key{0, false, false, false, character});
  }
  return keys;
}

}  // namespace lanmora::app
