// The text resources every console shares: the completion list behind Tab and the help tree
// behind "?". Both are one text searched by plain substring, first occurrence in text order
// winning, so the order of the entries is part of the behaviour ("dis" completes to
// "disconnetc", which stands before "display"; "?>sys" finds the entry "??>sys").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lab.h"

namespace lanmora {

// The whole completion list: its lines joined by "\n".
const std::string& completionList();

// `help`, the completion lookup of the Tab key: the marker of the console kind ("/" router, "?"
// switch,
// "#" host) followed by the word is searched in the completion list; the result is the text
// from there to the next ".", or "" when it does not occur (Tab then erases the word).
std::string help(ConsoleKind kind, std::string_view word);

// What Tab turns the word being typed into: the completion, or "" for a word the list lacks.
inline std::string completedWord(ConsoleKind kind, std::string_view word) {
  return help(kind, word);
}

// The whole help tree: its lines joined by "\n".
const std::string& helpTree();

// The help entry for a lookup key: the text between the first "=" after the first occurrence
// of the key and the next "?" after the key, line breaks included (so it starts and ends with
// one); "" when the key does not occur.
std::string helpEntry(std::string_view key);

// The same entry as lines: the text between the "=" and the "?" split at its line breaks,
// without the break that ends the "=" line.
std::vector<std::string> helpEntryLines(std::string_view key);

}  // namespace lanmora
