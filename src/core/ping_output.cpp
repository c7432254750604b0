#include "core/ping_output.h"


namespace lanmora {

void yesno(const Lab& lab, Terminal& console, bool reachable) {
  const std::string& target = lab.pingTarget;
  console.addLine("PING" + target + ": 56 data bytes, press CTRL_C to break");
  if (reachable) {
    for (const char* time : {"31", "31", "32", "32", "31"}) {
      console.addLine("Reply from " + target + "bytes 56 Sequence=0 ttl=255 time = " + time +
                      " ms");
    }
    console.addLine("--- " + target + " ping statistics ---");
    console.addLine("5 packets transmitted");
    console.addLine("5 packets received");
    console.addLine("0.00% packet loss");
    console.addLine("round-trip min/avg/max = 31/31/32 ms");
  } else {
    for (int sequence = 0; sequence < 5; ++sequence) {
      console.addLine("From icmp Sequence=" + std::to_string(sequence) +
                      " Destination Host Unreachable");
    }
    console.addLine("--- " + target + " ping statistics ---");
    console.addLine("5 packets transmitted");
    console.addLine("0 packets received");
    console.addLine("100% packet loss");
  }
  console.addLine("");
}

}  // namespace lanmora
