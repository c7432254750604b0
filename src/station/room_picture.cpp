/*
 * Condenses exam totals into a count per score band and an average and, after a rescoring, how
 * many submissions met each requirement. pictureOfRescoring() leaves the bands and the average to
 * pictureOfTotals() and adds the requirement counts; pictureLines() turns either result into text.
 */
#include "station/room_picture.h"

#include <algorithm>

namespace lanmora::station {

// The result indexes the bands, best first: 85 gives 1, and everything below 60 gives 4.
std::size_t bandOf(int total) {
  if (total >= 90) return 0;
  if (total >= 80) return 1;
  if (total >= 70) return 2;
  if (total >= 60) return 3;
  return 4;
}

RoomPicture pictureOfTotals(const std::vector<int>& totals) {
  RoomPicture picture;
  long long sum = 0;
  for (int total : totals) {
    ++picture.bands[bandOf(total)];
    sum += total;
  }
  picture.students = totals.size();
  // Whole-number division drops the fraction: 85, 90 and 90 average 88. The cast keeps the
  // division signed.
  picture.average = totals.empty() ? 0 : sum / static_cast<long long>(totals.size());
  return picture;
}

RoomPicture pictureOfRescoring(const std::vector<RescoredSubmission>& scored,
                               const std::vector<std::string>& requirements) {
  std::vector<int> totals;
  std::vector<const RescoredSubmission*> readable;
  for (const RescoredSubmission& entry : scored) {
    if (!entry.readable) continue;
    totals.push_back(entry.total);
    readable.push_back(&entry);
  }
  RoomPicture picture = pictureOfTotals(totals);
  picture.rescored = true;
  for (std::size_t line = 0; line < requirements.size(); ++line) {
    const std::string& text = requirements[line];
    // Nothing after the "end" line is counted.
    if (text == "end") break;
    std::size_t semicolon = text.find(';');
    // A skipped line still advances the index, which keeps held[line] in step with requirements.
    if (semicolon == std::string::npos) continue;
    RequirementCount count{text.substr(0, semicolon), 0, readable.size()};
    for (const RescoredSubmission* entry : readable) {
      // A submission with fewer results than lines counts as not meeting the rest.
      if (line < entry->held.size() && entry->held[line]) ++count.met;
    }
    picture.requirements.push_back(std::move(count));
  }
  // Least often met first; equal counts keep the order of the requirements.
  std::stable_sort(
      picture.requirements.begin(), picture.requirements.end(),
      [](const RequirementCount& a, const RequirementCount& b) { return a.met < b.met; });
  return picture;
}

std::vector<std::string> pictureLines(const RoomPicture& picture) {
  std::vector<std::string> lines;
  std::string bands;
  for (std::size_t i = 0; i < kBandNames.size(); ++i)
    bands +=
        (i == 0 ? "" : "  ") + std::string(kBandNames[i]) + ": " + std::to_string(picture.bands[i]);
  lines.push_back(bands);
  lines.push_back(std::to_string(picture.students) + " 人，平均 " +
                  std::to_string(picture.average) + " 分");
  for (const RequirementCount& count : picture.requirements) {
    lines.push_back(std::to_string(count.met) + "/" + std::to_string(count.of) + "  " +
                    count.requirement);
  }
  return lines;
}

}  // namespace lanmora::station
