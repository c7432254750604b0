// The room's roster: one student a line, "ADDRESS[:PORT] NAME" (the name optional, several
// addresses without names may share a line separated by commas), "#" begins a comment, GBK or
// UTF-8. A line that names no address is reported and skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "teacher/delivery.h"

namespace lanmora::teacher {

struct RosterProblem {
  std::size_t line = 0;  // from 1
  std::string text;      // what is wrong, and what became of the line
};

struct Roster {
  std::vector<Student> students;
  std::vector<RosterProblem> problems;
};

// The students of a roster file's bytes; an address without a port listens at `defaultPort`.
Roster parseRoster(std::string_view bytes, int defaultPort);

// Adds the students of a list given on the command line ("ADDRESS[:PORT],…"), without names;
// a bad item is a problem of line 0.
void addAddresses(Roster& roster, std::string_view list, int defaultPort);

// The roster file of `students`, as parseRoster reads it back: "ADDRESS[:PORT] NAME" a line
// (the port only where it is not `defaultPort`), UTF-8.
std::string rosterText(const std::vector<Student>& students, int defaultPort);

// The addresses of a range the teacher types to find the room's machines:
// "192.168.3.11-192.168.3.50" (also with "–", "—" or "~", blanks around it allowed, or with only
// the last number after the dash: "192.168.3.11-50"), in order. A range holds at most
// kMaxRange addresses and none of 0.0.0.0/8 or of 224.0.0.0 and above (multicast, the
// broadcast address); the addresses whose last number is 0 or 255 are left out, being a
// network's own or its broadcast address in a classroom's networks.
inline constexpr std::size_t kMaxRange = 1024;
struct AddressRange {
  std::vector<std::string> addresses;
  std::string problem;  // why the text is no range; empty when it is one
};
AddressRange addressRange(std::string_view text);

}  // namespace lanmora::teacher
