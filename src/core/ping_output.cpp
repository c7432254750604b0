#include "core/ping_output.h"

#include <array>
#include <string_view>

namespace lanmora {

namespace ping_text {

// The lines of a ping from a router or switch console, as they have always stood; the target
// follows "PING", "Reply from " and "--- " directly.
constexpr std::string_view kStart = "PING";
constexpr std::string_view kStartEnd = ": 56 data bytes, press CTRL_C to break";
constexpr std::string_view kReplyFrom = "Reply from ";
constexpr std::string_view kReplyTime = "bytes 56 Sequence=0 ttl=255 time = ";
constexpr std::string_view kMilliseconds = " ms";
constexpr std::array<std::string_view, 5> kReplyTimes = {"31", "31", "32", "32", "31"};
constexpr std::string_view kStatistics = "--- ";
constexpr std::string_view kStatisticsEnd = " ping statistics ---";
constexpr std::string_view kTransmitted = "5 packets transmitted";
constexpr std::string_view kAllReceived = "5 packets received";
constexpr std::string_view kNoLoss = "0.00% packet loss";
constexpr std::string_view kRoundTrip = "round-trip min/avg/max = 31/31/32 ms";
constexpr std::string_view kUnreachable = "From icmp Sequence=";
constexpr std::string_view kUnreachableEnd = " Destination Host Unreachable";
constexpr int kUnreachableLines = 5;
constexpr std::string_view kNoneReceived = "0 packets received";
constexpr std::string_view kAllLost = "100% packet loss";

}  // namespace ping_text

void yesno(const Lab& lab, Terminal& console, bool reachable) {
  namespace text = ping_text;
  const std::string& target = lab.pingTarget;
  auto line = [](std::string_view a, std::string_view b, std::string_view c = {},
                 std::string_view d = {}) {
    std::string result(a);
    result.append(b).append(c).append(d);
    return result;
  };
  console.addLine(line(text::kStart, target, text::kStartEnd));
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
