#include "teacher/classroom.h"

#include <algorithm>

#include "coursework/teacher_protocol.h"
#include "teacher/protocol_words.h"

namespace lanmora::teacher {

bool isMistakablePart(std::string_view part) {
  // A student takes a datagram as text up to its first zero byte.
  std::string_view text = part.substr(0, part.find('\0'));
  return text == protocol::kSendFile || text == protocol::kSendEnd ||
         text.substr(0, words::kPrefix.size()) == words::kPrefix;
}

std::vector<std::string_view> splitExam(std::string_view content, std::size_t size) {
  size = std::clamp<std::size_t>(size, words::kPrefix.size() + 2, protocol::kDatagramBuffer);
  std::size_t n = content.size();
  std::size_t count = std::max<std::size_t>(2, (n + size - 1) / size);
  std::vector<std::size_t> cuts;  // where each part begins, then the end
  for (std::size_t i = 0; i <= count; ++i)
    cuts.push_back(i * n / count);
  auto length = [&](std::size_t part) { return cuts[part + 1] - cuts[part]; };
  auto part = [&](std::size_t i) { return content.substr(cuts[i], length(i)); };
  // A mistakable part begins one byte earlier (its text then begins with another byte) or one
  // later, or is cut after its first byte where its neighbour cannot give or take one; a part
  // that was mended stays so, and only the part before it can be spoilt by the move.
  for (std::size_t round = 0; round < 4 * cuts.size(); ++round) {
    std::size_t bad = 0;
    while (bad + 1 < cuts.size() && !isMistakablePart(part(bad)))
      ++bad;
    if (bad + 1 == cuts.size()) break;
    if (bad > 0 && length(bad - 1) > 1 && length(bad) < size) {
      --cuts[bad];
    } else if (bad > 0 && length(bad) > 1 && length(bad - 1) < size) {
      ++cuts[bad];
    } else {
      // A mistakable part has at least the eight bytes of a word.
      cuts.insert(cuts.begin() + static_cast<std::ptrdiff_t>(bad) + 1, cuts[bad] + 1);
    }
  }
  std::vector<std::string_view> parts;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
    parts.push_back(part(i));
  return parts;
}

std::string transferHeader(std::size_t parts) {
  std::string number = std::to_string(parts == 0 ? 0 : parts - 1);
  return std::to_string(number.size()) + number;
}

std::optional<std::size_t> studentOf(const std::vector<Endpoint>& students, const Endpoint& from) {
  for (std::size_t i = 0; i < students.size(); ++i) {
    if (students[i] == from) return i;
  }
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < students.size(); ++i) {
    if (students[i].address != from.address) continue;
    if (found) return std::nullopt;  // several students there: the port must say which
    found = i;
  }
  return found;
}

}  // namespace lanmora::teacher
