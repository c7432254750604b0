// What the engine's checks read about ports, in one place. The engine walks the topology by
// reading the store at the moment of each question; these helpers name the readings it makes
// over and over (cable ends, states, VLANs, addresses) so that every check reads them alike.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/store.h"

namespace lanmora {

// The engine tells a port reference's kind by its first letter, as every check of the walk
// does: "R" a router port, "S" a switch or its port, "P" a host or the cloud.
inline bool isRouterPort(std::string_view port) {
  return !port.empty() && port.front() == 'R';
}
inline bool isSwitchPort(std::string_view port) {
  return !port.empty() && port.front() == 'S';
}
inline bool isHostPort(std::string_view port) {
  return !port.empty() && port.front() == 'P';
}

// The character at a 0-based position, or '\0' beyond the end.
inline char charAt(std::string_view text, std::size_t index) {
  return index < text.size() ? text[index] : '\0';
}

// The address of an address value: the text before its first blank. A value without a blank
// has no address (the empty text), and so never equals a real one.
std::string_view addressPart(std::string_view value);

// The n-th word (1-based) of a blank-separated text such as a route item; empty when missing.
std::string word(std::string_view text, int n);

// The administrative state key of a router port, named by its fourth and fifth characters
// ("ROAs0" -> "s0-shutdown").
std::string stateKey(std::string_view port);
// Whether the state key of `port`, read in the port's device, is exactly "up".
bool isUp(const Store& store, std::string_view port);

// The far end of a port's cable, without the first-end mark; empty when there is no cable.
std::string cableEnd(const Store& store, std::string_view port);

// The access VLAN of a port: the key named by the port in its device's section, "1" when
// absent. The layer-2 walks also take an empty value as "1"; the delivery check does not.
std::string accessVlan(const Store& store, std::string_view port);
std::string walkVlan(const Store& store, std::string_view port);

// The switch port `number` (1..8) of a switch ("SWA", 3 -> "SWAf3").
std::string switchPort(std::string_view switchTag, int number);

// A router's twelve address keys in the order every reader tries them: the four interfaces,
// then their sub-interfaces a, then b. `parent` is the interface whose state and cable count.
struct AddressKey {
  std::string_view interface;  // with "a" or "b" for a sub-interface: the key is its address
  std::string_view parent;
};
inline constexpr std::array<AddressKey, 12> kAddressKeys = {{{"f0", "f0"},
                                                             {"f1", "f1"},
                                                             {"s0", "s0"},
                                                             {"s1", "s1"},
                                                             {"f0a", "f0"},
                                                             {"f1a", "f1"},
                                                             {"s0a", "s0"},
                                                             {"s1a", "s1"},
                                                             {"f0b", "f0"},
                                                             {"f1b", "f1"},
                                                             {"s0b", "s0"},
                                                             {"s1b", "s1"}}};

// The value of one of a router's address keys.
std::string routerAddress(const Store& store, std::string_view router, const AddressKey& key);

}  // namespace lanmora
