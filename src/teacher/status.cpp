/*
 * Reads a student's status answer into a map of fields and gives typed views of them on request.
 * parse is the way to a filled StudentStatus; the other methods look up one field each and judge
 * it only then, so a missing or odd value spoils just its own question and not the whole answer.
 */
#include "teacher/status.h"

#include <charconv>

#include "coursework/teacher_protocol.h"

namespace lanmora::teacher {

namespace {

// The whole text must be the number: '12x' gives nullopt, and so does an empty text. A minus sign
// is accepted here, so clockSeconds tests for negative values itself.
std::optional<long long> numberIn(std::string_view text) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<StudentStatus> StudentStatus::parse(std::string_view bytes) {
  // Bytes from the first NUL on are left out; without one, find gives npos and substr takes
  // everything.
  auto fields = protocol::parseStateAnswer(bytes.substr(0, bytes.find('\0')));
  if (!fields) return std::nullopt;
  StudentStatus status;
  status.fields_ = std::move(*fields);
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

std::string StudentStatus::token() const {
  return text(protocol::state::kQuery);
}

Transfer StudentStatus::transfer() const {
  std::string value = text(protocol::state::kTransfer);
  if (value == protocol::state::kNone) return Transfer::kNone;
  if (value == protocol::state::kHeader) return Transfer::kHeader;
  if (value == protocol::state::kParts) return Transfer::kParts;
  return Transfer::kUnknown;
}

std::optional<long long> StudentStatus::expected() const {
  return numberIn(text(protocol::state::kExpected));
}

std::optional<long long> StudentStatus::clockSeconds() const {
  std::string value = text(protocol::state::kClock);
  std::size_t colon = value.find(':');
  if (colon == std::string::npos) return std::nullopt;
  std::optional<long long> minutes = numberIn(std::string_view(value).substr(0, colon));
  std::optional<long long> seconds = numberIn(std::string_view(value).substr(colon + 1));
  // Minutes have no upper limit here, while seconds stop at 59: '12:05' gives 725 and '90:00'
  // gives 5400.
  if (!minutes || !seconds || *minutes < 0 || *seconds < 0 || *seconds > 59) return std::nullopt;
  return *minutes * 60 + *seconds;
}

bool StudentStatus::ended() const {
  return text(protocol::state::kEnded) == protocol::state::kYes;
}

}  // namespace lanmora::teacher
