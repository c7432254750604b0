// Cutting typed command lines the way the consoles always have: positions count from 1 and an
// absent part stands at position 0, so a command that lacks the word it is cut at still yields
// a text (which the later checks then reject). A cut by a count of bytes keeps whole characters
// only: a name typed in Chinese is never stored with half a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text.h"
#include "core/utf8.h"

namespace lanmora::cut {

inline constexpr std::size_t kRest = std::string_view::npos;

// At most `count` bytes of `text` from the 1-based position `start` (clamped to 1), whole
// characters only.
inline std::string copy(std::string_view text, std::ptrdiff_t start, std::size_t count = kRest) {
  std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
  return std::string(utf8::piece(text, from, count));
}

// The longest whole-character beginning of `text` within `bytes` bytes.
inline std::string prefix(std::string_view text, std::size_t bytes) {
  return std::string(utf8::prefix(text, bytes));
}

// 1-based position of the first `part`, 0 when absent.
inline std::ptrdiff_t position(std::string_view part, std::string_view text) {
  return static_cast<std::ptrdiff_t>(pos1(part, text));
}

// The text that follows the first `part` and `skip` more bytes (the blank after a word); an
// absent part counts as standing at position 0.
inline std::string textAfter(std::string_view text, std::string_view part, std::size_t skip) {
  return copy(text, position(part, text) + static_cast<std::ptrdiff_t>(part.size() + skip));
}

// The text after the first `word` and the blank that follows it.
inline std::string afterWordAndBlank(std::string_view text, std::string_view word) {
  return textAfter(text, word, 1);
}

// The same, "" when the word is absent.
inline std::string argumentAfter(std::string_view line, std::string_view word) {
  std::size_t at = line.find(word);
  if (at == std::string_view::npos) return {};
  return copy(line, static_cast<std::ptrdiff_t>(at + word.size() + 2));
}

// The text up to and including the first `part` ("" when absent).
inline std::string upTo(std::string_view text, std::string_view part) {
  return copy(text, 1, pos1(part, text));
}

// The last character, whole ("" for an empty text).
inline std::string lastCharacter(std::string_view text) {
  return std::string(text.substr(utf8::lastCharacterStart(text)));
}

// The text without its last character.
inline std::string withoutLastCharacter(std::string_view text) {
  return std::string(text.substr(0, utf8::lastCharacterStart(text)));
}

// The item of a list up to its first blank ("2 name sales" -> "2").
inline std::string firstWord(std::string_view item) {
  return std::string(item.substr(0, item.find(' ')));
}

}  // namespace lanmora::cut
