/*
 * Cuts, searches and rewrites text byte by byte, without any locale. Trimming, lowercasing,
 * splitting and replacing build new strings, while before and after return views into the caller's
 * text, which must outlive them.
 */
#include "core/text.h"

namespace lanmora {

namespace {
// The cast keeps UTF-8 bytes from 0x80 up out of the test: where char is signed they would be
// negative and count as blanks.
bool isBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}
}  // namespace

std::string trimLeft(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && isBlankOrControl(text[start]))
    ++start;
  return std::string(text.substr(start));
}

std::string trimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && isBlankOrControl(text[end - 1]))
    --end;
  return std::string(text.substr(0, end));
}

std::string trim(std::string_view text) {
  std::size_t start = 0;
  std::size_t end = text.size();
  while (start < end && isBlankOrControl(text[start]))
    ++start;
  while (end > start && isBlankOrControl(text[end - 1]))
    --end;
  return std::string(text.substr(start, end - start));
}

std::string asciiLowerCopy(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    c = asciiLower(c);
  return result;
}

std::size_t pos1(std::string_view part, std::string_view text) {
  std::size_t at = text.find(part);
  return at == std::string_view::npos ? 0 : at + 1;
}

std::string_view before(std::string_view text, std::string_view separator) {
  std::size_t at = text.find(separator);
  return at == std::string_view::npos ? std::string_view{} : text.substr(0, at);
}

std::string_view after(std::string_view text, std::string_view separator) {
  std::size_t at = text.find(separator);
  return at == std::string_view::npos ? text : text.substr(at + separator.size());
}

std::vector<std::string> listItems(std::string_view list) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // For "1|10|" the bars at 1 and 4 give "1" and "10"; two bars in a row give an empty item.
  for (std::size_t bar = list.find('|'); bar != std::string_view::npos;
       bar = list.find('|', start)) {
    items.emplace_back(list.substr(start, bar - start));
    start = bar + 1;
  }
  return items;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` is found again without moving start, so the loop below would never end.
  if (from.empty()) return std::string(text);
  std::string result;
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string_view::npos;
       at = text.find(from, start)) {
    result.append(text.substr(start, at - start));
    result.append(to);
    // The search goes on behind the match, so inserted text is not searched again: "aaa" with "aa"
    // to "b" gives "ba".
    start = at + from.size();
  }
  result.append(text.substr(start));
  return result;
}

}  // namespace lanmora
