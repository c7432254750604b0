// The reachability engine: whether a ping from a device would be answered, decided by walking
// the cabled topology as it stands in the store. It models no
// packets and prints nothing; the consoles, the remote login, the ROM monitor and the self-test
// print their own replies.
#pragma once

#include <string_view>

#include "core/lab.h"

namespace lanmora {

// True when `target` answers a ping from `source`; the values of the run are left in lab.reach
// and the question in lab.lastPing. Every missing key, unusable link or unreadable address is
// simply "not reachable" at the step where it is met.
bool pcping(Lab& lab, const PingSource& source, std::string_view target);

// Questions asked on the side of the consoles (the self-test's pings, the explanation of the
// last ping) while this lives do not become the last question a console asked: lab.lastPing is
// put back when it ends, however it ends.
class LastPingKept {
 public:
  explicit LastPingKept(Lab& lab) : lab_(lab), lastPing_(lab.lastPing) {}
  ~LastPingKept() { lab_.lastPing = lastPing_; }
  LastPingKept(const LastPingKept&) = delete;
  LastPingKept& operator=(const LastPingKept&) = delete;

 private:
  Lab& lab_;
  PingQuestion lastPing_;
};

}  // namespace lanmora
