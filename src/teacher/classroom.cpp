#include "teacher/classroom.h"

#include <algorithm>

#include "coursework/teacher_protocol.h"

namespace lanmora::teacher {

bool isMistakablePart(std::string_view part) {
  // A student takes a datagram as text up to its first zero byte.
  std::string_view text = part.substr(0, part.find('\0'));
  return text == protocol::kSendFile || text == protocol::kSendEnd ||
         text.substr(0, protocol::kPrefix.size()) == protocol::kPrefix;
}

std::vector<std::string_view> splitExam(std::string_view content, std::size_t size) {
  size = std::clamp<std::size_t>(size, protocol::kPrefix.size() + 2, protocol::kDatagramBuffer);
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

StudentIndex::StudentIndex(const std::vector<Endpoint>& students) {
  for (std::size_t i = 0; i < students.size(); ++i) {
    byEndpoint_.emplace(students[i].text(), i);
    auto [at, added] = byAddress_.emplace(students[i].address, i);
    if (!added) at->second.reset();  // several students there: the port must say which
  }
}

std::optional<std::size_t> StudentIndex::find(const Endpoint& from) const {
  if (auto exact = byEndpoint_.find(from.text()); exact != byEndpoint_.end()) return exact->second;
  if (auto address = byAddress_.find(from.address); address != byAddress_.end()) {
    return address->second;
  }
  return std::nullopt;
}

}  // namespace lanmora::teacher
