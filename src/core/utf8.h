// UTF-8 text handled by bytes without splitting a character. Every text in memory is UTF-8
// (stored files are decoded on reading), so a cut, a count or a removal by bytes goes through
// these: a byte that continues a character never ends up at the start or the end of a piece.
#pragma once

#include <cstddef>
#include <string_view>

namespace lanmora::utf8 {

// True for the second and later bytes of a character (10xxxxxx).
inline bool isContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The longest piece of whole characters within `bytes` bytes from the start.
inline std::string_view prefix(std::string_view text, std::size_t bytes) {
  if (bytes >= text.size()) return text;
  while (bytes > 0 && isContinuation(text[bytes]))
    --bytes;
  return text.substr(0, bytes);
}

// The longest piece of whole characters within the `count` bytes from byte `from` on.
inline std::string_view piece(std::string_view text, std::size_t from,
                              std::size_t count = std::string_view::npos) {
  if (from >= text.size()) return {};
  std::size_t begin = from;
  while (begin < text.size() && isContinuation(text[begin]))
    ++begin;
  std::size_t end = count >= text.size() - from ? text.size() : from + count;
  if (end <= begin) return {};
  return prefix(text.substr(begin), end - begin);
}

// Where the last character begins (0 for an empty text).
inline std::size_t lastCharacterStart(std::string_view text) {
  std::size_t start = text.empty() ? 0 : text.size() - 1;
  while (start > 0 && isContinuation(text[start]))
    --start;
  return start;
}

// Characters (not bytes): each typed key puts one character on a line.
inline std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    count += !isContinuation(c);
  return count;
}

// Byte offset where the last `count` characters begin (0 when the text has fewer).
inline std::size_t lastCharactersStart(std::string_view text, std::size_t count) {
  std::size_t start = text.size();
  while (count > 0 && start > 0) {
    --start;
    if (!isContinuation(text[start])) --count;
  }
  return start;
}

}  // namespace lanmora::utf8
