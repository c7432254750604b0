// How an exam file travels: the parts it is cut into, the header that announces them, and who
// among the students an answer came from.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "teacher/udp_socket.h"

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

// The student an answer came from: the one at that address and port, else the only one at that
// address; nullopt when it matches no student.
std::optional<std::size_t> studentOf(const std::vector<Endpoint>& students, const Endpoint& from);

}  // namespace lanmora::teacher
