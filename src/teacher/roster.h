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

}  // namespace lanmora::teacher
