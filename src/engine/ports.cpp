/*
 * Turns port references into store keys and reads their values, with the device part of the
 * reference naming the section and the text helpers cutting the values apart.
 */
#include "engine/ports.h"

#include "core/device.h"
#include "core/store_keys.h"

namespace lanmora {

// The result is a view into `value`, so the caller must keep that text alive.
std::string_view addressPart(std::string_view value) {
  std::size_t blank = value.find(' ');
  return blank == std::string_view::npos ? std::string_view{} : value.substr(0, blank);
}

std::string word(std::string_view text, int n) {
  std::size_t i = 0;
  for (int count = 1;; ++count) {
    // A run of blanks separates like a single one: word 2 of "a  b" is "b".
    while (i < text.size() && text[i] == ' ')
      ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ')
      ++i;
    if (i == start) return {};
    if (count == n) return std::string(text.substr(start, i - start));
  }
}

std::string stateKey(std::string_view port) {
  // Two characters from position 3 drop a sub-interface letter, so "ROAs0a" shares the key of
  // "ROAs0". The size test keeps substr from throwing on shorter text.
  return keys::shutdownState(port.size() > 3 ? port.substr(3, 2) : std::string_view{});
}

bool isUp(const Store& store, std::string_view port) {
  return store.readString(deviceOf(port), stateKey(port)) == "up";
}

std::string cableEnd(const Store& store, std::string_view port) {
  return stripFirstEndMark(store.readString(deviceOf(port), keys::cable(port)));
}

std::string accessVlan(const Store& store, std::string_view port) {
  return store.readString(deviceOf(port), keys::accessVlan(port), "1");
}

std::string walkVlan(const Store& store, std::string_view port) {
  std::string vlan = accessVlan(store, port);
  return vlan.empty() ? "1" : vlan;
}

std::string switchPort(std::string_view switchTag, int number) {
  return std::string(switchTag) + "f" + std::to_string(number);
}

std::string routerAddress(const Store& store, std::string_view router, const AddressKey& key) {
  return store.readString(router, keys::address(portOf(router, key.interface)));
}

}  // namespace lanmora
