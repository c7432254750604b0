// Layer-2 and subnet questions of the reachability engine: whether a switch link carries a VLAN
// as a trunk, whether a router interface is usable, whether a host hangs on a device, and
// whether a router can deliver the ping to the target across the switches behind one of its
// interfaces. Switch fabrics are never searched in general: delivery looks at most three
// switches deep from a router interface, with fixed VLAN and trunk rules at each level.
#pragma once

#include <string>
#include <string_view>

#include "core/lab.h"

namespace lanmora {

class ReachTrace;

// One cable between a switch port (the near end) and the port at the far end, as the walks
// read it: the access VLAN of each end and each end's " trunk" flag.
struct Link {
  std::string nearVlan = "1";
  std::string farVlan = "1";
  std::string nearTrunk;
  std::string farTrunk;

  // Both ends are access ports of `vlan`.
  bool inVlan(std::string_view vlan) const { return nearVlan == vlan && farVlan == vlan; }
  // Both ends are trunks.
  bool trunk() const { return nearTrunk == "yes" && farTrunk == "yes"; }
  // The link leads into `vlan`: it is in it, or it is a trunk.
  bool reaches(std::string_view vlan) const { return inVlan(vlan) || trunk(); }
};

// Whether a trunk's permitted list carries `vlan`. The list is "all" or the permitted VLANs'
// digits run together ("23" permits VLAN 2 and VLAN 3), so only VLANs 1 to 9 can be in it: a
// VLAN of more digits is carried by "all" alone, never because its digits stand in the list.
bool trunkPermits(std::string_view allowed, std::string_view vlan);

// The link as the reachability walks read it for `vlan`: an empty access VLAN reads as "1", and
// each trunk flag goes through the carries test, forced to "no" where its end does not carry
// the VLAN. The near end carries it when its allowed list permits the VLAN and it has the dot1q
// mark; the far end when its allowed list permits it and it is a trunk (its encapsulation is
// not consulted).
Link walkLink(const Store& store, std::string_view nearPort, std::string_view farPort,
              std::string_view vlan);

// The link as delivery behind a router interface reads it: the access VLANs as stored (an
// empty one stays empty) and the plain trunk flags.
Link deliveryLink(const Store& store, std::string_view nearPort, std::string_view farPort);

// `wk`: whether interface `interfaceTag` of `router` is usable: "up" and cabled.
bool wk(const Store& store, std::string_view router, std::string_view interfaceTag);
inline bool interfaceUsable(const Store& store, std::string_view router,
                            std::string_view interfaceTag) {
  return wk(store, router, interfaceTag);
}

// Whether a host with `address` is cabled to `device`.
bool pccompip(const Store& store, std::string_view address, std::string_view device);

// Whether the router interface with address value `interfaceValue` delivers `target` of the
// running evaluation (its destination network and VLAN, source address and console kind are
// read from lab.reach).
// With a trace, the steps of the search go into it.
bool ipcomp(Lab& lab, std::string_view interfaceValue, std::string_view target,
            ReachTrace* trace = nullptr);

// Whether some usable interface of `router` delivers lab.reach.target.
bool findip(Lab& lab, std::string_view router, ReachTrace* trace = nullptr);

}  // namespace lanmora
