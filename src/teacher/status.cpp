#include "teacher/status.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "teacher/protocol_words.h"

namespace lanmora::teacher {

namespace {

std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A value as written: "%XX" stands for the byte XX; a "%" without two hex digits stays.
std::string decoded(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '%' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 &&
        hexDigit(value[i + 2]) >= 0) {
      text += static_cast<char>(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2]));
      i += 2;
    } else {
      text += value[i];
    }
  }
  return text;
}

template <typename Number>
std::optional<Number> numberIn(std::string_view text, int base = 10) {
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string ExamFingerprint::text() const {
  char crcText[9];
  std::snprintf(crcText, sizeof crcText, "%08x", static_cast<unsigned>(crc));
  return std::to_string(size) + ":" + crcText;
}

std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = crcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (char byte : bytes)
    c = table[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

ExamFingerprint fingerprintOf(std::string_view content) {
  return {content.size(), crc32(content)};
}

std::string statusQuery(std::string_view token) {
  std::string query(words::kStatusQuery);
  if (!token.empty()) query += " " + std::string(token);
  return query;
}

std::optional<StudentStatus> StudentStatus::parse(std::string_view bytes) {
  std::string_view text = bytes.substr(0, bytes.find('\0'));
  StudentStatus status;
  bool first = true;
  while (!text.empty()) {
    std::size_t blank = text.find(' ');
    std::string_view token = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    if (first) {
      if (token != words::kStatusAnswer) return std::nullopt;
      first = false;
      continue;
    }
    std::size_t equals = token.find('=');
    if (token.empty() || equals == std::string_view::npos) continue;
    status.fields_.emplace(std::string(token.substr(0, equals)), decoded(token.substr(equals + 1)));
  }
  if (first || !status.value("version")) return std::nullopt;
  status.token_ = status.text("query");
  return status;
}

std::optional<std::string> StudentStatus::value(std::string_view key) const {
  auto found = fields_.find(key);
  if (found == fields_.end()) return std::nullopt;
  return found->second;
}

std::string StudentStatus::text(std::string_view key, std::string_view fallback) const {
  auto found = fields_.find(key);
  return found == fields_.end() ? std::string(fallback) : found->second;
}

Transfer StudentStatus::transfer() const {
  std::string value = text("transfer");
  if (value == "none") return Transfer::kNone;
  if (value == "header") return Transfer::kHeader;
  if (value == "parts") return Transfer::kParts;
  return Transfer::kUnknown;
}

std::optional<long long> StudentStatus::expected() const {
  return numberIn<long long>(text("expected"));
}

std::optional<ExamFingerprint> StudentStatus::exam() const {
  std::string value = text("exam");
  std::size_t colon = value.find(':');
  if (colon == std::string::npos) return std::nullopt;
  std::optional<std::uintmax_t> size = numberIn<std::uintmax_t>(std::string_view(value).substr(0, colon));
  std::string_view crcText = std::string_view(value).substr(colon + 1);
  std::optional<std::uint32_t> crc = crcText.size() == 8 ? numberIn<std::uint32_t>(crcText, 16) : std::nullopt;
  if (!size || !crc) return std::nullopt;
  return ExamFingerprint{*size, *crc};
}

std::optional<long long> StudentStatus::clockSeconds() const {
  std::string value = text("clock");
  std::size_t colon = value.find(':');
  if (colon == std::string::npos) return std::nullopt;
  std::optional<long long> minutes = numberIn<long long>(std::string_view(value).substr(0, colon));
  std::optional<long long> seconds = numberIn<long long>(std::string_view(value).substr(colon + 1));
  if (!minutes || !seconds || *minutes < 0 || *seconds < 0 || *seconds > 59) return std::nullopt;
  return *minutes * 60 + *seconds;
}

}  // namespace lanmora::teacher
