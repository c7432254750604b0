// The status query of the classroom link: what a student program says about itself (its exam
// file, its transfer, its exam clock, its server and roster name, its last submission), read
// from its one-line answer.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lanmora::teacher {

// The size and CRC-32 of an exam file, as a student's status writes them: "SIZE:CRC".
struct ExamFingerprint {
  std::uintmax_t size = 0;
  std::uint32_t crc = 0;
  bool operator==(const ExamFingerprint&) const = default;
  std::string text() const;
};

// CRC-32 of IEEE 802.3 (as zlib's crc32).
std::uint32_t crc32(std::string_view bytes);
ExamFingerprint fingerprintOf(std::string_view content);

// The query, with a token that its answer carries back (1 to 32 of [A-Za-z0-9_-]).
std::string statusQuery(std::string_view token);

enum class Transfer { kNone, kHeader, kParts, kUnknown };

// One student's answer, its values decoded. A key the answer lacks is unknown.
class StudentStatus {
 public:
  // nullopt when the bytes are no answer: not "lanmora:state" first or no version.
  static std::optional<StudentStatus> parse(std::string_view bytes);

  std::optional<std::string> value(std::string_view key) const;
  // The value, or `fallback` when the key is missing.
  std::string text(std::string_view key, std::string_view fallback = {}) const;

  const std::string& token() const { return token_; }
  Transfer transfer() const;
  // The parts still expected; nullopt when missing or not a number.
  std::optional<long long> expected() const;
  // The student's sim.txt: nullopt when it has none, or the value is missing or unreadable.
  std::optional<ExamFingerprint> exam() const;
  // The exam clock in seconds; nullopt when missing or unreadable.
  std::optional<long long> clockSeconds() const;
  bool ended() const { return text("ended") == "yes"; }

 private:
  std::string token_;
  std::map<std::string, std::string, std::less<>> fields_;
};

}  // namespace lanmora::teacher
