// What the share holds after an exam, against the room's roster: who submitted (file, time,
// stored total), who is missing, the files that match no roster name, two names sent from one
// machine, the files that are no submission, and the submissions made after the exam's end.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "teacher/delivery.h"

namespace lanmora::teacher {

// One table of the report: its name (also the ending of its CSV file), the header row, then a
// row for each entry.
struct CollectTable {
  std::string name;
  std::string title;
  std::vector<std::vector<std::string>> rows;
  std::size_t entries() const { return rows.empty() ? 0 : rows.size() - 1; }
};

struct Collection {
  std::vector<CollectTable> tables;  // submitted, missing, unmatched, shared, not-submissions, late
  std::size_t students = 0;          // on the roster
  std::string examEnd;               // the end the late ones are measured by; empty: none known
  const CollectTable& table(std::string_view name) const;
  // "40 on the roster: 38 submitted, 2 missing; …".
  std::string summary() const;
};

// A local time "YYYY-MM-DDTHH:MM:SS" as seconds of a day count (no time zone), and back.
std::optional<long long> secondsOfLocalTime(std::string_view text);
std::string localTimeOfSeconds(long long seconds);

// Reads every ".txt" file of `folder` (the summaries' own files and `passOver`, such as the
// roster itself, aside) and sorts it against the roster's names. `end` is when the exam ended
// ("YYYY-MM-DDTHH:MM:SS"); without it, the latest end (start and duration) that the
// submissions carry.
Collection collectSubmissions(const std::filesystem::path& folder,
                              const std::vector<Student>& roster,
                              const std::optional<std::string>& end,
                              const std::vector<std::filesystem::path>& passOver = {});

}  // namespace lanmora::teacher
