// What a student program says of itself when asked the status (its exam file, its transfer, its
// exam clock, its server and roster name, its last submission), read from its one-line answer.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lanmora::teacher {

enum class Transfer { kNone, kHeader, kParts, kUnknown };

// One student's answer, its values decoded. A key the answer lacks is unknown.
class StudentStatus {
 public:
  // nullopt when the bytes are no answer: not "lanmora:state" first, or no version.
  static std::optional<StudentStatus> parse(std::string_view bytes);

  std::optional<std::string> value(std::string_view key) const;
  // The value, or `fallback` when the key is missing.
  std::string text(std::string_view key, std::string_view fallback = {}) const;

  // The token of the query it answers; empty when none.
  std::string token() const;
  Transfer transfer() const;
  // The parts still expected; nullopt when missing or no number.
  std::optional<long long> expected() const;
  // The exam clock in seconds; nullopt when missing or unreadable.
  std::optional<long long> clockSeconds() const;
  bool ended() const;

 private:
  std::map<std::string, std::string, std::less<>> fields_;
};

}  // namespace lanmora::teacher
