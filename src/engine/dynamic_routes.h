// Dynamic routes. Routers running RIP or OSPF (not told apart) learn routes from their
// neighbours; no protocol messages are modelled. After any change that may affect routing the
// whole set is computed again from scratch and each router's list stored under "route": items
// "address mask next-hop", each followed by "|".
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/lab.h"

namespace lanmora {

// The dynamic-route pass: five passes over the routers ROA..ROF, each router learning over its
// usable cables from the lists its neighbours hold at that moment.
void computeRoutes(Lab& lab);

// Working values of one computation while a router learns.
struct RouteLearning {
  int pass = 1;              // 1..5
  std::string ownAddresses;  // the learning router's address values, each followed by "|"
  std::string nextHop;       // address of the neighbour port learnt from
  std::string networks;      // the neighbour's "network" list (first pass)
  // Each router's list as the computation has left it so far (empty before the router's first
  // turn); a router not listed here reads its "route" key.
  std::map<std::string, std::string, std::less<>> lists;
  // The network prefix of every text met so far (the same addresses come up in every pass).
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> prefixes;
};

// A cable of a learning router that leads to a router it learns from: one with routing and RIP
// or OSPF on, its port up and addressed in the link's network.
struct Neighbour {
  std::string router;   // device tag
  std::string nextHop;  // address of the neighbour's port on the link
};

// The neighbour over one cable of the learning router: `ownPort` is the router's port,
// `farEnd` the value of its cable key (a router port, or a switch port behind which the
// neighbour is looked for). None when the cable teaches nothing.
std::optional<Neighbour> neighbourOver(const Store& store, std::string_view farEnd,
                                       std::string_view ownPort);

// Extends `list` by what is learnt from `neighbour` in the current pass: the neighbour's own
// networks in the first pass, what it has learnt itself (now through it) in the later ones.
// Items are only ever appended.
void readip(const Store& store, RouteLearning& learning, std::string& list,
            const Neighbour& neighbour);

// Whether the neighbour's network statements cover the address value `value`.
bool netwk(RouteLearning& learning, std::string_view value);

// `list` with the route to `value` ("address mask") through the current next hop, unless the
// route is known already: one of the router's own addresses or of the listed routes begins with
// the network's prefix.
std::string routeadd(RouteLearning& learning, std::string list, std::string_view value);

}  // namespace lanmora
