// Cutting typed lines the way the switch interpreter always has: by 1-based positions of
// substrings, where an absent substring stands at position 0. A cut that starts before the
// first character starts at the first one; a cut after an absent word starts that word's
// length into the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text.h"

namespace lanmora::cut {

inline constexpr std::size_t kRest = std::string_view::npos;

// `count` characters of `text` from the 1-based position `start` (clamped to 1).
inline std::string copy(std::string_view text, std::ptrdiff_t start, std::size_t count = kRest) {
  std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
  if (from >= text.size()) return {};
  return std::string(text.substr(from, count));
}

inline std::ptrdiff_t position(std::string_view part, std::string_view text) {
  return static_cast<std::ptrdiff_t>(pos1(part, text));
}

// The text after the first `word` and the blank that follows it.
inline std::string afterWordAndBlank(std::string_view text, std::string_view word) {
  return copy(text, position(word, text) + static_cast<std::ptrdiff_t>(word.size()) + 1);
}

// The text up to and including the first `part` ("" when absent).
inline std::string upTo(std::string_view text, std::string_view part) {
  return copy(text, 1, pos1(part, text));
}

inline std::string lastCharacter(std::string_view text) {
  return text.empty() ? std::string() : std::string(text.substr(text.size() - 1));
}

// The item of a list up to its first blank ("2 name sales" -> "2").
inline std::string firstWord(std::string_view item) {
  std::size_t blank = item.find(' ');
  return std::string(item.substr(0, blank));
}


}  // namespace lanmora::cut
