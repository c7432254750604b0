// How an exam file travels: the parts it is cut into, the header that announces them, and who
// among the students an answer came from.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/udp_socket.h"

namespace lanmora::teacher {

// A part the students would take for something else: one of the transfer's own words, or a
// datagram of this project's prefix (recognised before any part).
bool isMistakablePart(std::string_view part);

// The parts a file of at least two bytes is sent in: at least two (a student answers every part
// but the last, so the first one tells the teacher that the student is there), each at most
// `size` bytes (the students read 2,048), none mistakable when a cut can avoid it.
std::vector<std::string_view> splitExam(std::string_view content, std::size_t size);

// The header of a transfer of `parts` parts: the number of digits of parts - 1, then that
// number.
std::string transferHeader(std::size_t parts);

// Who among the students an answer came from: the one at that address and port, else the only
// one at that address (its program may answer from another port); nullopt when it matches none.
class StudentIndex {
 public:
  explicit StudentIndex(const std::vector<Endpoint>& students);
  std::optional<std::size_t> find(const Endpoint& from) const;

 private:
  std::unordered_map<std::string, std::size_t> byEndpoint_;
  std::unordered_map<std::string, std::optional<std::size_t>> byAddress_;  // none: several
};

}  // namespace lanmora::teacher
