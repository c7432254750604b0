#include "core/encoding.h"

#include <optional>

#include "core/platform.h"
#include "core/utf8.h"

namespace lanmora {

namespace {

// Length of the UTF-8 sequence starting at bytes[i], 0 when it is not a valid sequence.
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned int minimum = 0;
  unsigned int code = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, code = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, code = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (i + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if (!utf8::isContinuation(bytes[i + k])) return 0;
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Where the first byte that is not part of a valid UTF-8 sequence stands; npos when none.
std::size_t firstInvalidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t length = utf8SequenceLength(bytes, i);
    if (length == 0) return i;
    i += length;
  }
  return std::string_view::npos;
}

// Appends GBK bytes decoded to UTF-8. Where not all of them are GBK it goes character by
// character: a byte below 0x80 as it is, else the shortest sequence (two bytes, or four in
// GB18030) that decodes; a byte that starts none is marked and the next one starts again.
void appendGbk(std::string_view bytes, std::string& result) {
  if (std::optional<std::string> whole = gbkToUtf8(bytes)) {
    result += *whole;
    return;
  }
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      result += bytes[i++];
      continue;
    }
    std::size_t length = 0;
    for (std::size_t candidate : {std::size_t{2}, std::size_t{4}}) {
      if (i + candidate > bytes.size()) break;
      if (std::optional<std::string> character = gbkToUtf8(bytes.substr(i, candidate))) {
        result += *character;
        length = candidate;
        break;
      }
    }
    if (length == 0) {
      result += "\xEF\xBF\xBD";
      length = 1;
    }
    i += length;
  }
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  return firstInvalidUtf8(bytes) == std::string_view::npos;
}

std::string decodeStoredText(std::string_view bytes) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  std::size_t invalid = firstInvalidUtf8(bytes);
  if (invalid == std::string_view::npos) return std::string(bytes);
  // Each line is UTF-8 when it is valid UTF-8 and GBK otherwise, so that one line cut inside
  // a character (or pasted from an older classroom's file) spoils no other line. The lines
  // before the first bad byte are known to be valid.
  std::size_t lineStart = bytes.rfind('\n', invalid);
  lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  std::string result;
  result.reserve(bytes.size() + bytes.size() / 2);
  result.append(bytes.substr(0, lineStart));
  bytes.remove_prefix(lineStart);
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
    std::string_view line = bytes.substr(0, length);
    if (isValidUtf8(line)) {
      result.append(line);
    } else {
      appendGbk(line, result);
    }
    bytes.remove_prefix(length);
  }
  return result;
}

std::optional<std::string> encodeGbk(std::string_view utf8) {
  return utf8ToGbk(utf8);
}

std::string cutCharacters(std::string_view text, std::size_t limit) {
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < text.size() && characters < limit) {
    std::size_t length = utf8SequenceLength(text, i);
    i += length == 0 ? 1 : length;
    ++characters;
  }
  return std::string(text.substr(0, i));
}

}  // namespace lanmora
