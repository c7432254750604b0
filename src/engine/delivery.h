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

// The trunk flags of a link from a switch's own port (the near end) to the port at the far end
// of its cable, for one VLAN. Each flag is the port's " trunk" value, forced to "no" when the
// end does not carry the VLAN.
struct TrunkFlags {
  std::string nearFlag;
  std::string farFlag;
  // The link carries the VLAN as a trunk.
  bool both() const { return nearFlag == "yes" && farFlag == "yes"; }
};

// The carries test. The near end carries `vlan` when its allowed list holds the VLAN's text
// anywhere (or is "all") and it has the dot1q mark; the far end when its allowed list holds it
// and it is a trunk (its encapsulation is not consulted).
TrunkFlags carries(const Store& store, std::string_view nearPort, std::string_view farPort,
                   std::string_view vlan);

// Whether interface `interfaceTag` of `router` is usable: "up" and cabled.
bool wk(const Store& store, std::string_view router, std::string_view interfaceTag);

// Whether a host with `address` is cabled to `device`.
bool pccompip(const Store& store, std::string_view address, std::string_view device);

// Whether the router interface with address value `interfaceValue` delivers `target` of the
// running evaluation (its destination network and VLAN, source address and console kind are
// read from lab.reach and lab.activeConsole).
bool ipcomp(Lab& lab, std::string_view interfaceValue, std::string_view target);

// Whether some usable interface of `router` delivers lab.reach.target.
bool findip(Lab& lab, std::string_view router);

}  // namespace lanmora
