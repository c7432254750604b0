/*
 * Writes and reads the one-line texts of the status exchange and fingerprints exam content. A
 * query's token is taken out by queryTokenOf and comes back as a field of the answer. Answers part
 * their fields by blanks and each key from its value by "=", which works because values are
 * escaped before joining and decoded only after splitting. Nothing is kept between calls but the
 * CRC table.
 */
#include "coursework/teacher_protocol.h"

#include <array>

#include "core/text.h"

namespace lanmora::protocol {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte must come unsigned: as a negative char, every UTF-8 byte from 0x80 up would count as
// below 0x21 and be escaped.
bool needsEscape(unsigned char byte) {
  return byte < 0x21 || byte == 0x7f || byte == '%' || byte == '=';
}

// Entry i is byte i shifted out bit by bit, lowest first, so that crc32 needs one lookup per byte.
std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < table.size(); ++i) {
    std::uint32_t value = i;
    for (int bit = 0; bit < 8; ++bit)
      value = (value & 1) != 0 ? 0xEDB88320u ^ (value >> 1) : value >> 1;
    table[i] = value;
  }
  return table;
}

}  // namespace

bool isQueryToken(std::string_view token) {
  if (token.empty() || token.size() > kMaxQueryToken) return false;
  for (char c : token) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string statusQuery(std::string_view token) {
  std::string query(kStatusQuery);
  if (!token.empty()) query += " " + std::string(token);
  return query;
}

std::optional<std::string> queryTokenOf(std::string_view text) {
  if (text == kStatusQuery) return std::string();
  // The equal text has returned already, so a text with this start has at least one more character
  // to index.
  if (!startsWith(text, kStatusQuery) || text[kStatusQuery.size()] != ' ') return std::nullopt;
  std::string_view token = text.substr(kStatusQuery.size() + 1);
  // A bad token still makes a query: "lanmora:status a b" gives an empty token, not nullopt, and
  // so gets an answer.
  return isQueryToken(token) ? std::string(token) : std::string();
}

std::string encodeStateValue(std::string_view value) {
  std::string encoded;
  encoded.reserve(value.size());
  for (char c : value) {
    auto byte = static_cast<unsigned char>(c);
    if (needsEscape(byte)) {
      encoded += '%';
      encoded += kHexDigits[byte >> 4];
      encoded += kHexDigits[byte & 0xF];
    } else {
      encoded += c;
    }
  }
  return encoded;
}

std::string decodeStateValue(std::string_view encoded) {
  std::string value;
  value.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    // Both digits must lie inside the text: "%41" becomes "A", while a closing "%4" is copied
    // unchanged.
    if (encoded[i] == '%' && i + 2 < encoded.size() && hexValue(encoded[i + 1]) >= 0 &&
        hexValue(encoded[i + 2]) >= 0) {
      value += static_cast<char>(hexValue(encoded[i + 1]) * 16 + hexValue(encoded[i + 2]));
      i += 2;
    } else {
      value += encoded[i];
    }
  }
  return value;
}

std::string formatStateAnswer(const StateFields& fields) {
  std::string answer(kStateAnswer);
  // Keys go out unescaped, so they must hold neither blank nor "=".
  for (const auto& [key, value] : fields)
    answer += " " + std::string(key) + "=" + encodeStateValue(value);
  return answer;
}

std::optional<std::map<std::string, std::string, std::less<>>> parseStateAnswer(
    std::string_view answer) {
  std::size_t blank = answer.find(' ');
  if (answer.substr(0, blank) != kStateAnswer) return std::nullopt;
  std::map<std::string, std::string, std::less<>> fields;
  while (blank != std::string_view::npos) {
    std::size_t start = blank + 1;
    blank = answer.find(' ', start);
    std::string_view field =
        answer.substr(start, blank == answer.npos ? answer.npos : blank - start);
    std::size_t equals = field.find('=');
    // Two blanks in a row give an empty field, passed over here; `blank` has already moved on, so
    // the loop still ends.
    if (equals == std::string_view::npos || equals == 0) continue;
    // The first of two equal keys wins, since emplace leaves an existing entry alone.
    fields.emplace(std::string(field.substr(0, equals)),
                   decodeStateValue(field.substr(equals + 1)));
  }
  if (fields.find(state::kVersion) == fields.end()) return std::nullopt;
  return fields;
}

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = crcTable();
  // Inverting on entry undoes the inversion on return, so crc32(b, crc32(a)) equals the CRC of a
  // followed by b.
  crc = ~crc;
  for (char c : bytes)
    crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::string examFingerprint(std::string_view content) {
  std::uint32_t crc = crc32(content);
  std::string hex(8, '0');
  // Digits are filled from the right, lowest four bits first, so leading zeros stay: 0x1a gives
  // "0000001a".
  for (int i = 7; i >= 0; --i) {
    hex[static_cast<std::size_t>(i)] = "0123456789abcdef"[crc & 0xF];
    crc >>= 4;
  }
  return std::to_string(content.size()) + ":" + hex;
}

}  // namespace lanmora::protocol
