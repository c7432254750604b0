// The counts every console shows in its caption while the user types, and the widening of its
// window on a long line. The router and the switch measure the last line of the screen; the
// host counts its keys itself and shares the caption and the widening.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/console.h"
#include "core/terminal.h"

namespace lanmora {

// What the last line of a screen holds: its bytes after the prompt brackets ("fl") and the
// length of its last word ("kn"). Typing only appends to the line, so a measurement after a key
// reads only what the key added: the cost of a key does not grow with the line.
class LineCounts {
 public:
  // Measures the screen's last line.
  void measure(const Terminal& screen);
  // Measures a line that is not (or no longer) the screen's, such as a command just run.
  void take(std::string line);

  // The line as last measured.
  const std::string& line() const { return line_; }
  // Bytes after the first "]" and the first ">": the line's length less their 1-based
  // positions (an absent bracket at position 0). Negative when a bracket stands late in it.
  long keystrokes() const;
  // The length of `lastWord` of the line when it holds a blank, else the keystrokes (0 when
  // negative).
  std::size_t wordCount() const;

 private:
  void restart();
  void add(std::size_t index);

  static constexpr std::size_t kNone = std::string::npos;
  std::string line_;
  // Where the measured line stands on the screen, to tell a key's append from anything else.
  bool onLastRow_ = false;
  std::size_t rows_ = 0;
  std::uint64_t rewrites_ = 0;
  std::size_t firstBracket_ = kNone;  // first "]"
  std::size_t firstAngle_ = kNone;    // first ">"
  std::size_t firstBlank_ = kNone;
  std::size_t lastBlank_ = kNone;
  // The last word: from the first character above the blank after the last blank before it, up
  // to and including the last such character.
  std::size_t wordStart_ = kNone;
  std::size_t wordEnd_ = 0;
};

// The caption texts of one console kind; a console without recall place leaves its text empty.
struct CaptionTexts {
  std::string_view keystrokes;
  std::string_view wordCount;
  std::string_view keyCode;
  std::string_view recallPlace;
};

// "<device><keystrokes>N<word count>N<key code>N<recall place>N".
std::string countsCaption(std::string_view device, const CaptionTexts& texts, long keystrokes,
                          std::size_t wordCount, int keyCode, long recallPlace = 0);

// Past `beyond` typed characters every key but Backspace widens the window and moves it left,
// so that its right edge stays roughly in place.
struct Widening {
  long beyond;
  int widthStep;
  int leftStep;
};
void widen(WindowFrame& frame, const Widening& widening, long typed, int keyCode);

}  // namespace lanmora
