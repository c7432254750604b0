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

// True when every character outside ASCII is written in two bytes, and there is one.
bool onlyTwoByteCharacters(std::string_view utf8) {
  bool any = false;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t length = utf8SequenceLength(utf8, i);
    if (length == 0 || length > 2) return false;
    any = any || length == 2;
    i += length;
  }
  return any;
}

// True when every character outside ASCII is Chinese (an ideograph, or the punctuation and full
// width forms Chinese text uses), and there is one.
bool onlyChineseCharacters(std::string_view utf8) {
  bool any = false;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t length = utf8SequenceLength(utf8, i);
    if (length == 0) return false;
    if (length > 1) {
      if (length != 3) return false;
      unsigned int code = (static_cast<unsigned char>(utf8[i]) & 0x0Fu) << 12 |
                          (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                          (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
      bool chinese = (code >= 0x3000 && code <= 0x303F) || (code >= 0x3400 && code <= 0x9FFF) ||
                     (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF);
      if (!chinese) return false;
      any = true;
    }
    i += length;
  }
  return any;
}

// A line of a GBK file whose bytes happen to be valid UTF-8 as well: 钱一 is C7 AE D2 BB, which
// UTF-8 reads as "Ǯһ". Taken for UTF-8 such a line gives two-byte characters only (Latin,
// Greek, Cyrillic …), taken for GBK Chinese ones only; Chinese written in UTF-8 is made of
// three-byte characters. The GBK reading, or nullopt for a line that is really UTF-8. (A file
// that is partly GBK could hold a UTF-8 line of accented Latin letters only, which this takes
// for GBK; in a Chinese classroom's files GBK names are by far the likelier.)
std::optional<std::string> gbkTakenForUtf8(std::string_view line) {
  if (!onlyTwoByteCharacters(line)) return std::nullopt;
  std::optional<std::string> gbk = gbkToUtf8(line);
  if (!gbk || !onlyChineseCharacters(*gbk)) return std::nullopt;
  return gbk;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  return firstInvalidUtf8(bytes) == std::string_view::npos;
}

std::string decodeStoredText(std::string_view bytes) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  if (isValidUtf8(bytes)) return std::string(bytes);
  // Each line is UTF-8 when it is valid UTF-8 and GBK otherwise, so that one line cut inside
  // a character (or pasted from an older classroom's file) spoils no other line; except a line
  // that only looks like UTF-8 in a file that is GBK.
  std::string result;
  result.reserve(bytes.size() + bytes.size() / 2);
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
    std::string_view line = bytes.substr(0, length);
    if (!isValidUtf8(line)) {
      appendGbk(line, result);
    } else if (std::optional<std::string> gbk = gbkTakenForUtf8(line)) {
      result += *gbk;
    } else {
      result.append(line);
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
