/*
 * Checks how Qt key events and input-method text become the program's own keys, which carry a
 * virtual key code, the typed text and the Shift and Ctrl state. Single events go through
 * keyFromQt, which may give no key; whole texts go through keysForText, which gives a list.
 * Neither needs a window or an application object here.
 */
#include "app/key_translation.h"

#include <gtest/gtest.h>

namespace lanmora::app {
namespace {

// One Qt key event and the key expected from it: qtKey, modifiers and text go in, code and typed
// come out.
struct QtKeyCase {
  const char* what;
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  const char* text;
  int code;
  // Differs from text where Qt delivers a control character: Enter comes with "\r" and Ctrl+P with
  // "\x10", and both must type nothing.
  const char* typed;
};

TEST(KeyFromQt, VirtualKeyCodesAndTypedText) {
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  // The code names the physical key, not the character: "?" and "/" both give 191. Keypad keys
  // have codes of their own, so 5 gives 101 there, while keypad Enter shares 13 with Return. A
  // letter with no code of its own gets 0 and still types its text.
  const QtKeyCase cases[] = {
      {"letter", Qt::Key_A, none, "a", 65, "a"},
      {"capital letter", Qt::Key_A, Qt::ShiftModifier, "A", 65, "A"},
      {"digit", Qt::Key_7, none, "7", 55, "7"},
      {"question mark is the slash key", Qt::Key_Question, Qt::ShiftModifier, "?", 191, "?"},
      {"slash", Qt::Key_Slash, none, "/", 191, "/"},
      {"greater-than is the period key", Qt::Key_Greater, Qt::ShiftModifier, ">", 190, ">"},
      {"hash is the 3 key", Qt::Key_NumberSign, Qt::ShiftModifier, "#", 51, "#"},
      {"blank", Qt::Key_Space, none, " ", 32, " "},
      {"Enter types no character", Qt::Key_Return, none, "\r", 13, ""},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, ""},
      {"Tab types no character", Qt::Key_Tab, none, "\t", 9, ""},
      {"Backspace", Qt::Key_Backspace, none, "\b", 8, ""},
      {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, "\x10", 80, ""},
      {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, "\x1a", 90, ""},
      {"Ctrl+Break", Qt::Key_Pause, Qt::ControlModifier, "", 3, ""},
      {"Pause", Qt::Key_Pause, none, "", 19, ""},
      {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, "", 46, ""},
      {"F2", Qt::Key_F2, none, "", 113, ""},
      {"F3", Qt::Key_F3, none, "", 114, ""},
      {"Up", Qt::Key_Up, none, "", 38, ""},
      {"Down", Qt::Key_Down, none, "", 40, ""},
      {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", 16, ""},
      {"keypad digit", Qt::Key_5, Qt::KeypadModifier, "5", 101, "5"},
      {"keypad period", Qt::Key_Period, Qt::KeypadModifier, ".", 110, "."},
      {"letter of another layout", Qt::Key_Odiaeresis, none, "ö", 0, "ö"},
  };
  for (const QtKeyCase& c : cases) {
    std::optional<Key> key = keyFromQt(c.qtKey, c.modifiers, QString::fromUtf8(c.text));
    // The checks below dereference the optional, so a missing key has to end the test here.
    ASSERT_TRUE(key) << c.what;
    EXPECT_EQ(key->code, c.code) << c.what;
    EXPECT_EQ(key->text, c.typed) << c.what;
    EXPECT_EQ(key->shift, c.modifiers.testFlag(Qt::ShiftModifier)) << c.what;
    EXPECT_EQ(key->ctrl, c.modifiers.testFlag(Qt::ControlModifier)) << c.what;
  }
}

TEST(KeyFromQt, KeysWithoutAVirtualKeyAreNotForwarded) {
  // A key with neither a code nor text gives an empty optional instead of a key with code 0.
  EXPECT_FALSE(keyFromQt(Qt::Key_VolumeUp, Qt::NoModifier, QString()));
}

TEST(KeysForText, OneKeyPerCharacterOfAnInputMethodText) {
  std::vector<Key> keys = keysForText(QString::fromUtf8("aB中😀\n"));
  // Five characters give four keys, because the line break gives none. The emoji is two UTF-16
  // units in a QString but must stay one key.
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].code, 65);
  EXPECT_FALSE(keys[0].shift);
  EXPECT_EQ(keys[0].text, "a");
  EXPECT_EQ(keys[1].code, 66);
  // Shift is derived from the character itself, since input-method text comes without modifiers:
  // "a" and "B" differ in it, as they would when typed.
  EXPECT_TRUE(keys[1].shift);
  EXPECT_EQ(keys[2].code, 0);
  EXPECT_EQ(keys[2].text, "中");
  EXPECT_EQ(keys[3].code, 0);
  EXPECT_EQ(keys[3].text, "😀");
}

}  // namespace
}  // namespace lanmora::app
