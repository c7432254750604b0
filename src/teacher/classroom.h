// The teacher's side of the classroom protocol: the exam file sent to every student at once,
// the server announcement and the exam start, with what each student answered.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "teacher/udp_socket.h"

namespace lanmora::teacher {

// The parts a file is sent in: at most `size` bytes each (the students read 2,048), at least
// one. No part is exactly one of the protocol's own words, which a student would take as one.
std::vector<std::string_view> splitExam(std::string_view content, std::size_t size);

// The header of a transfer of `parts` parts: the number of digits of parts - 1, then that
// number.
std::string transferHeader(std::size_t parts);

struct TransferResult {
  Endpoint student;
  bool finished = false;
  std::size_t sent = 0;   // parts sent
  std::size_t total = 0;  // parts of the file
};

// Sends `content` to every student in parallel: "sendfile", the header and the first part, then
// each further part when that student answers "sendnext". A student silent for `timeout` gets
// "sendfend" (its sim.txt keeps what came) and counts as timed out.
std::vector<TransferResult> sendExam(UdpSocket& socket, const std::vector<Endpoint>& students,
                                     std::string_view content, std::chrono::milliseconds timeout,
                                     std::size_t partSize);

struct AnnounceResult {
  Endpoint student;
  bool acknowledged = false;
};

// Sends SERVER + marker to every student and waits up to `timeout` for the acknowledgements.
std::vector<AnnounceResult> announce(UdpSocket& socket, const std::vector<Endpoint>& students,
                                     std::string_view server, std::string_view marker,
                                     std::string_view acknowledgement,
                                     std::chrono::milliseconds timeout);

// Sends "kstime:MINUTES" to every student (the protocol has no answer to it).
void startExam(UdpSocket& socket, const std::vector<Endpoint>& students, int minutes);

// The student an answer came from: the one at that address and port, else the only one at that
// address; nullopt when it matches no student.
std::optional<std::size_t> studentOf(const std::vector<Endpoint>& students, const Endpoint& from);

}  // namespace lanmora::teacher
