#include "teacher/classroom.h"

#include <algorithm>

#include "coursework/teacher_protocol.h"

namespace lanmora::teacher {

namespace {

using Clock = std::chrono::steady_clock;

// What a student would take as text: the bytes before the first zero byte.
std::string_view asText(std::string_view bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

bool isProtocolWord(std::string_view part) {
  std::string_view text = asText(part);
  return text == protocol::kSendFile || text == protocol::kSendEnd;
}

}  // namespace

std::vector<std::string_view> splitExam(std::string_view content, std::size_t size) {
  size = std::clamp<std::size_t>(size, 2, protocol::kDatagramBuffer);
  std::vector<std::string_view> parts;
  for (std::size_t at = 0; at < content.size(); at += size)
    parts.push_back(content.substr(at, size));
  if (parts.empty()) parts.emplace_back();
  // Only the last part can be as short as a protocol word: one byte of the part before it (or
  // its own first byte, alone) moves so that it is not.
  std::string_view& last = parts.back();
  if (isProtocolWord(last)) {
    std::size_t lastStart = content.size() - last.size();
    if (parts.size() == 1) {
      parts = {content.substr(0, 1), content.substr(1)};
    } else {
      std::string_view& previous = parts[parts.size() - 2];
      previous = content.substr(lastStart - previous.size(), previous.size() - 1);
      last = content.substr(lastStart - 1);
    }
  }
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

std::vector<TransferResult> sendExam(UdpSocket& socket, const std::vector<Endpoint>& students,
                                     std::string_view content, std::chrono::milliseconds timeout,
                                     std::size_t partSize) {
  std::vector<std::string_view> parts = splitExam(content, partSize);
  std::string header = transferHeader(parts.size());
  std::vector<TransferResult> results;
  std::vector<Clock::time_point> deadlines;
  std::vector<bool> open;  // still waiting for this student's "sendnext"
  std::size_t waiting = 0;
  for (const Endpoint& student : students) {
    socket.send(student, protocol::kSendFile);
    socket.send(student, header);
    socket.send(student, parts[0]);
    bool finished = parts.size() == 1;
    results.push_back({student, finished, 1, parts.size()});
    deadlines.push_back(Clock::now() + timeout);
    open.push_back(!finished);
    if (!finished) ++waiting;
  }

  while (waiting > 0) {
    Clock::time_point now = Clock::now();
    Clock::time_point first = Clock::time_point::max();
    for (std::size_t i = 0; i < results.size(); ++i) {
      if (!open[i]) continue;
      if (deadlines[i] <= now) {
        // Silent for too long: its transfer ends with what it has.
        socket.send(results[i].student, protocol::kSendEnd);
        open[i] = false;
        --waiting;
        continue;
      }
      first = std::min(first, deadlines[i]);
    }
    if (waiting == 0) break;
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(first - now) +
                std::chrono::milliseconds(1);
    std::optional<Datagram> answer = socket.receive(wait);
    if (!answer || asText(answer->bytes) != protocol::kSendNext) continue;
    std::optional<std::size_t> index = studentOf(students, answer->from);
    if (!index || !open[*index]) continue;
    TransferResult& result = results[*index];
    socket.send(result.student, parts[result.sent]);
    ++result.sent;
    deadlines[*index] = Clock::now() + timeout;
    if (result.sent == result.total) {
      result.finished = true;
      open[*index] = false;
      --waiting;
    }
  }
  return results;
}

std::vector<AnnounceResult> announce(UdpSocket& socket, const std::vector<Endpoint>& students,
                                     std::string_view server, std::string_view marker,
                                     std::string_view acknowledgement,
                                     std::chrono::milliseconds timeout) {
  std::vector<AnnounceResult> results;
  std::string text = std::string(server) + std::string(marker);
  for (const Endpoint& student : students) {
    socket.send(student, text);
    results.push_back({student, false});
  }
  std::size_t waiting = results.size();
  Clock::time_point deadline = Clock::now() + timeout;
  while (waiting > 0) {
    Clock::time_point now = Clock::now();
    if (now >= deadline) break;
    std::optional<Datagram> answer =
        socket.receive(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                       std::chrono::milliseconds(1));
    if (!answer || asText(answer->bytes) != acknowledgement) continue;
    std::optional<std::size_t> index = studentOf(students, answer->from);
    if (!index || results[*index].acknowledged) continue;
    results[*index].acknowledged = true;
    --waiting;
  }
  return results;
}

void startExam(UdpSocket& socket, const std::vector<Endpoint>& students, int minutes) {
  std::string text = std::string(protocol::kExamStart) + ":" + std::to_string(minutes);
  for (const Endpoint& student : students)
    socket.send(student, text);
}

}  // namespace lanmora::teacher
