// Small text helpers shared by every layer. The simulator works on text throughout: the
// consoles, the interpreters and the engine all test and cut command lines and store values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lanmora {

// Removes blanks and control characters (everything up to ' ') at both ends.
std::string trim(std::string_view text);
std::string trimLeft(std::string_view text);
std::string trimRight(std::string_view text);

inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}
inline bool startsWith(std::string_view text, std::string_view part) {
  return text.substr(0, part.size()) == part;
}
inline bool endsWith(std::string_view text, std::string_view part) {
  return text.size() >= part.size() && text.substr(text.size() - part.size()) == part;
}

// ASCII-only case folding: section and key names compare this way.
inline char asciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string asciiLowerCopy(std::string_view text);
inline bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;  // the usual case: the same spelling
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  }
  return true;
}

// 1-based position of the first occurrence of part, 0 when absent (the counting the consoles
// use for prompt brackets).
std::size_t pos1(std::string_view part, std::string_view text);

// Text before / after the first occurrence of a separator ("" / whole text when absent).
std::string_view before(std::string_view text, std::string_view separator);
std::string_view after(std::string_view text, std::string_view separator);

// Splits a "|"-terminated list ("1|10|") into its items; text after the last "|" is ignored.
std::vector<std::string> listItems(std::string_view list);

// Replaces every occurrence of `from` by `to`.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace lanmora
