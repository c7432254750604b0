#include "core/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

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

std::string decodeGbk(std::string_view bytes) {
  // GB18030 is a superset of GBK, so every GBK file decodes the same way through it.
  iconv_t converter = iconv_open("UTF-8", "GB18030");
  if (converter == reinterpret_cast<iconv_t>(-1)) converter = iconv_open("UTF-8", "GBK");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(bytes);
  std::string result;
  std::vector<char> input(bytes.begin(), bytes.end());
  char* in = input.data();
  std::size_t inLeft = input.size();
  std::vector<char> buffer(4096);
  while (inLeft > 0) {
    char* out = buffer.data();
    std::size_t outLeft = buffer.size();
    std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
    result.append(buffer.data(), buffer.size() - outLeft);
    if (done == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // An undecodable or truncated byte: mark it and go on with the next one.
      result.append("\xEF\xBF\xBD");
      ++in;
      --inLeft;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(converter);
  return result;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t length = utf8SequenceLength(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string decodeStoredText(std::string_view bytes) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  if (isValidUtf8(bytes)) return std::string(bytes);
  return decodeGbk(bytes);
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
