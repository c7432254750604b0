// The routing-table display of a router, assembled on the spot from the store: the directly
// connected networks from the interface keys, the static routes ("ip route") and the learnt ones
// ("route").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lab.h"

namespace lanmora {

// The lines of the routing table of lab.currentRouter, ending with an empty line. (The router
// console appends them and then shows the system-view prompt.)
std::vector<std::string> shiprou(Lab& lab);

// The mask-length column of an address value or route item: "/" and the mask's length, "/0"
// to "/32", or "/xx" when it has no mask or one that is not a run of ones.
std::string netmk(std::string_view text);

// The metric column of a route item: "1" when the next hop's router is connected to the
// route's network, "2" when it is not, "x" when no port owns the next hop.
std::string metric(Lab& lab, std::string_view item);

}  // namespace lanmora
