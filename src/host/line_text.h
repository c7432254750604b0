// Cutting command lines the way the consoles always have: positions count from 1 and an absent
// part sits at position 0, so a command that lacks the word it is cut at still yields a text
// (which the later checks then reject).
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"

namespace lanmora {

// The text from 1-based `position` on; positions below 1 count as 1.
inline std::string copyFrom(std::string_view text, std::size_t position) {
  std::size_t start = position == 0 ? 0 : position - 1;
  return std::string(start < text.size() ? text.substr(start) : std::string_view{});
}

// The text that follows `part` and `skip` more characters ("gw" and its blank).
inline std::string textAfter(std::string_view text, std::string_view part, std::size_t skip) {
  return copyFrom(text, pos1(part, text) + part.size() + skip);
}

// Characters (not bytes) of a UTF-8 text: each typed key puts one character on the line.
inline std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Byte offset where the last `count` characters of a UTF-8 text begin (0 when it has fewer).
inline std::size_t lastCharactersStart(std::string_view text, std::size_t count) {
  std::size_t start = text.size();
  while (count > 0 && start > 0) {
    --start;
    if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) --count;
  }
  return start;
}

}  // namespace lanmora
