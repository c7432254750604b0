/*
 * Answers questions about the lab's topology from the store's current contents: who owns an
 * address, which router lies behind a switch port, and whether two router ports can talk directly.
 * The owner search walks a fixed key list, whose order settles which port wins when an address is
 * stored twice. The router search follows cables port by port, from the lowest number up. The link
 * check tests states before addresses, and its yes-or-no form wraps it.
 */
#include "engine/lookup.h"

#include <vector>

#include "core/address.h"
#include "core/device.h"
#include "core/store_keys.h"
#include "engine/ports.h"

namespace lanmora {

namespace {

// One address key searchjk tries, with the port it names when it matches.
struct OwnerKey {
  std::string section;
  std::string key;
  std::string port;
};

// Every letter A..H is searched completely (host, switch, router) before the next letter; the
// workspace only has A..F, the letters beyond simply read nothing.
const std::vector<OwnerKey>& ownerKeys() {
  static const std::vector<OwnerKey> keys = [] {
    std::vector<OwnerKey> list;
    for (char letter = 'A'; letter <= 'H'; ++letter) {
      std::string host = std::string("PC") + letter;
      std::string sw = std::string("SW") + letter;
      std::string router = std::string("RO") + letter;
      list.push_back({host, keys::address(host), host});
      list.push_back({sw, keys::address(sw), sw});
      for (int n = 1; n <= 8; ++n) {
        std::string vlanInterface = sw + "v" + std::to_string(n);
        list.push_back({sw, keys::address(vlanInterface), vlanInterface});
      }
      for (int n = 1; n <= 8; ++n) {
        std::string port = switchPort(sw, n);
        list.push_back({sw, keys::address(port), port});
      }
      for (const AddressKey& key : kAddressKeys) {
        // A sub-interface is read under its own key but reported as its parent: a match on ROAf0a
        // returns ROAf0.
        list.push_back(
            {router, keys::address(portOf(router, key.interface)), portOf(router, key.parent)});
      }
    }
    return list;
  }();
  return keys;
}

}  // namespace

std::string searchjk(Lab& lab, std::string_view address) {
  // Only an address can be owned; a name (anything sorting after the digits) is not looked up.
  if (address.empty() || static_cast<unsigned char>(address.front()) > '9') return {};
  const Store& store = lab.store();
  std::string value;
  for (const OwnerKey& owner : ownerKeys()) {
    value = store.readString(owner.section, owner.key);
    if (addressPart(value) == address) {
      lab.reach.matchedAddress = std::move(value);
      return owner.port;
    }
  }
  // Without a match, matchedAddress is still overwritten, by the value of the last key tried (s1b
  // of ROH).
  lab.reach.matchedAddress = std::move(value);
  return {};
}

std::string findro(const Store& store, std::string_view switchPortRef) {
  std::string_view sw = deviceOf(switchPortRef);
  std::string incoming = stripFirstEndMark(switchPortRef);
  for (int n = 1; n <= 8; ++n) {
    std::string port = switchPort(sw, n);
    std::string end = cableEnd(store, port);
    if (end.empty() || isHostPort(end) || port == incoming) continue;
    if (isSwitchPort(end)) {
      std::string_view next = deviceOf(end);
      for (int m = 1; m <= 8; ++m) {
        std::string nextPort = switchPort(next, m);
        std::string beyond = cableEnd(store, nextPort);
        if (beyond.empty() || isHostPort(beyond) || isSwitchPort(beyond) || nextPort == end) {
          continue;
        }
        if (isRouterPort(beyond)) {
          // The router port replaces the switch port in `end`, so the test after this loop returns
          // it. Without a hit `end` stays a switch port and the outer loop goes on.
          end = beyond;
          break;
        }
      }
    }
    if (isRouterPort(end)) return end;
  }
  return {};
}

LinkFault linkFault(const Store& store, std::string_view a, std::string_view b) {
  using Kind = LinkFault::Kind;
  // Both states are tested before either address: if `a` has no address and `b` is down, the
  // result is PortDown at `b`. The port returned is a view of the caller's text, which must
  // outlive it.
  for (std::string_view port : {a, b}) {
    if (!isUp(store, port)) return {Kind::PortDown, port};
  }
  std::string addressA = store.readString(deviceOf(a), keys::address(a));
  if (addressA.empty()) return {Kind::NoAddress, a};
  std::string addressB = store.readString(deviceOf(b), keys::address(b));
  if (addressB.empty()) return {Kind::NoAddress, b};
  if (netid(addressA) != netid(addressB)) return {Kind::OtherNetworks, {}};
  return {};
}

bool ckjk(const Store& store, std::string_view a, std::string_view b) {
  return linkFault(store, a, b).kind != LinkFault::Kind::None;
}

}  // namespace lanmora
