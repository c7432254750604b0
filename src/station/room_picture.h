// A picture of the room after an exam: the class's totals in the five bands of the score
// summaries (90 and above, 80–89, 70–79, 60–69, below 60), and for each requirement of the
// exam how many students met it, the requirement most missed first.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "coursework/rescore.h"

namespace lanmora::station {

struct RequirementCount {
  std::string requirement;  // the line before its points
  std::size_t met = 0;
  std::size_t of = 0;
};

struct RoomPicture {
  std::array<std::size_t, 5> bands{};  // 90+, 80–89, 70–79, 60–69, <60
  std::size_t students = 0;            // with a total
  long long average = 0;               // of the totals, in whole points as the summaries take it
  bool rescored = false;  // the totals were scored again, and the requirements are known
  std::vector<RequirementCount> requirements;  // most missed first
};

inline constexpr std::array<std::string_view, 5> kBandNames = {"90+", "80–89", "70–79", "60–69",
                                                               "<60"};
// The band of a total, 0 for 90 and above … 4 below 60.
std::size_t bandOf(int total);

// The picture of stored totals (before any re-scoring).
RoomPicture pictureOfTotals(const std::vector<int>& totals);
// The picture of the files scored again against `requirements`: their totals, and each
// requirement line with points, how many of the files hold it.
RoomPicture pictureOfRescoring(const std::vector<RescoredSubmission>& scored,
                               const std::vector<std::string>& requirements);

// The picture as text lines (the script's "picture").
std::vector<std::string> pictureLines(const RoomPicture& picture);

}  // namespace lanmora::station
