/*
 * Writes a complete ping result to a console, line by line. The caller has already decided whether
 * the target answers and has set the shared ping target, which is only read here. Both outcomes
 * open with the same header and close with statistics and an empty line; they differ in the lines
 * between and in the loss figures.
 */
#include "core/ping_output.h"

#include <string_view>

#include "core/core_texts.h"

namespace lanmora {

void yesno(const Lab& lab, Terminal& console, bool reachable) {
  namespace text = core_texts;
  const std::string& target = lab.pingTarget;
  // Joins up to four pieces into one line; c and d default to empty, so shorter lines use the same
  // helper.
  auto line = [](std::string_view a, std::string_view b, std::string_view c = {},
                 std::string_view d = {}) {
    std::string result(a);
    result.append(b).append(c).append(d);
    return result;
  };
  console.addLine(line(text::kPingStart, target, text::kPingStartEnd));
  if (reachable) {
    for (std::string_view time : text::kReplyTimes) {
      console.addLine(line(text::kReplyFrom, target, text::kReplyTime, time) +
                      std::string(text::kMilliseconds));
    }
    console.addLine(line(text::kStatistics, target, text::kStatisticsEnd));
    console.addLine(text::kTransmitted);
    console.addLine(text::kAllReceived);
    console.addLine(text::kNoLoss);
    console.addLine(text::kRoundTrip);
  } else {
    // The sequence number shown in each line counts from 0.
    for (int sequence = 0; sequence < text::kUnreachableLines; ++sequence) {
      console.addLine(line(text::kUnreachable, std::to_string(sequence), text::kUnreachableEnd));
    }
    console.addLine(line(text::kStatistics, target, text::kStatisticsEnd));
    console.addLine(text::kTransmitted);
    console.addLine(text::kNoneReceived);
    console.addLine(text::kAllLost);
  }
  console.addLine("");
}

}  // namespace lanmora
