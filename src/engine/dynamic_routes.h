// Dynamic routes. Routers running RIP or OSPF (not told apart) learn routes from their
// neighbours; no protocol messages are modelled. After any change that may affect routing the
// whole set is computed again from scratch and each router's list stored under "route": items
// "address mask next-hop", each followed by "|".
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/lab.h"

namespace lanmora {

// The dynamic-route pass: five passes over the routers ROA..ROF, each router learning over its
// usable cables from the lists its neighbours hold at that moment.
void computeRoutes(Lab& lab);

// Starts the dynamic-route timer. Starting it while it runs changes nothing, so every trigger
// within its interval leads to one computation.
void scheduleRoutes(Lab& lab);
inline constexpr int kRoutesIntervalMs = 100;

// Deletes the computed routes of every router (the start of a pass; a press on the workspace).
void deleteRoutes(Store& store);

// Working values of one computation while a router learns.
struct RouteLearning {
  int pass = 1;              // 1..5
  std::string ownAddresses;  // the learning router's twelve address values, run together
  std::string nextHop;       // address of the neighbour port learnt from
  std::string networks;      // the neighbour's "network" list (first pass)
  // Each router's list as the computation has left it so far (empty before the router's first
  // turn); a router not listed here reads its "route" key.
  std::map<std::string, std::string, std::less<>> lists;
};

// `list` extended by what is learnt over one cable of the learning router: `ownPort` is the
// router's port, `farEnd` the value of its cable key (a router port, or a switch port behind
// which the neighbour is looked for).
std::string readip(const Store& store, RouteLearning& learning, std::string list,
                   std::string_view farEnd, std::string_view ownPort);

// Whether the neighbour's network statements cover the address value `value`.
bool netwk(const RouteLearning& learning, std::string_view value);

// `list` with the route to `value` ("address mask") through the current next hop, unless the
// route is known already (its network is the router's own, or in the list).
std::string routeadd(const RouteLearning& learning, std::string list, std::string_view value);

}  // namespace lanmora
