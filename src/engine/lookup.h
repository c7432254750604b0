// Which port owns an address, which router lies behind a switch port, and whether a direct link
// between two router ports is usable. The engine holds no graph: each question reads the store
// as it is at the moment it is asked.
#pragma once

#include <string>
#include <string_view>

#include "core/lab.h"

namespace lanmora {

// The port owning `address` (exact comparison with the address part of each stored address
// value), empty when none does. Hosts, switches (own, VLAN-interface and port addresses) and
// routers (interfaces, then sub-interfaces a and b, found as their parent port) are tried letter
// by letter, A to H. Leaves the full address value of the matching key in
// lab.reach.matchedAddress (a sub-interface's own mask, not its parent's).
std::string searchjk(Lab& lab, std::string_view address);

// The router port cabled to the switch fabric behind `switchPort` (with or without the
// first-end mark), looking through at most one further switch; the port the search came in by
// is not taken. Empty when there is none. VLANs and interface states are not consulted.
std::string findro(const Store& store, std::string_view switchPort);

// What keeps the direct link between router ports `a` and `b` from being usable: the first of
// the two that is not "up", else the first without an address, else the two addresses in
// different networks.
struct LinkFault {
  enum class Kind { None, PortDown, NoAddress, OtherNetworks };
  Kind kind = Kind::None;
  std::string_view port;  // the port at fault (PortDown, NoAddress)
};
LinkFault linkFault(const Store& store, std::string_view a, std::string_view b);

// True when the direct link between router ports `a` and `b` is NOT usable.
bool ckjk(const Store& store, std::string_view a, std::string_view b);
// Whether that direct link is usable, as callers ask it.
inline bool linkUsable(const Store& store, std::string_view a, std::string_view b) {
  return !ckjk(store, a, b);
}

}  // namespace lanmora
