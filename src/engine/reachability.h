// The reachability engine: whether a ping from the device whose console is active would be
// answered, decided by walking the cabled topology as it stands in the store. It models no
// packets and prints nothing; the consoles, the remote login, the ROM monitor and the self-test
// print their own replies.
#pragma once

#include <string_view>

#include "core/lab.h"

namespace lanmora {

// True when `target` answers. The source is lab.activeConsole with the current router, switch
// or host; the values of the run are left in lab.reach. Every missing key, unusable link or
// unreadable address is simply "not reachable" at the step where it is met.
bool pcping(Lab& lab, std::string_view target);

}  // namespace lanmora
