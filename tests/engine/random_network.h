// Random topologies for the engine's property tests: a few networks, devices addressed in them
// (or not), cables between random ports, VLANs, trunks, gateways, static routes and filters, all
// written as the consoles and the cabling write them. The same seed gives the same store.
#pragma once

#include <array>
#include <random>
#include <string>
#include <vector>

#include "core/device.h"
#include "engine/dynamic_routes.h"
#include "network.h"

namespace lanmora::testing {

// Every random choice comes from the single generator random_, so adding, removing or reordering a
// draw changes the topology behind every seed. Call build() before targets(), since building is
// what collects the addresses given out. The Network is held by reference and must outlive this
// object.
class RandomNetwork {
 public:
  explicit RandomNetwork(Network& net, unsigned seed) : net_(net), random_(seed) {}

  // Writes a whole random topology into the network's store.
  void build() {
    Store::Batch batch(net_.store());  // one file write for the whole topology
    for (std::string_view router : tags::kRouters)
      router_(router);
    for (std::string_view sw : tags::kSwitches)
      switch_(sw);
    for (std::string_view host : tags::kHosts)
      host_(host);
    cables();
    // The pool address comes from address() directly, so it is not recorded as a target of its
    // own.
    net_.set("vlan", "pool", chance(10) ? address() : std::string());
    // Routes are computed last, from the finished topology, and for about half of the seeds.
    if (chance(50)) computeRoutes(net_.lab());
  }

  // Addresses worth pinging: every address given out, a few nobody has, and the loopback.
  std::vector<std::string> targets() const {
    std::vector<std::string> all = given_;
    all.push_back("99.0.0.9");
    all.push_back("127.0.0.1");
    all.push_back("");
    return all;
  }

  // n must be at least 1, because the distribution needs a range that is not empty. Calls made
  // after build() continue the same random sequence.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  // below(100) gives 0 to 99, so chance(80) is true for 0 to 79.
  bool chance(int percent) { return below(100) < percent; }
  // The list must not be empty. The element is returned by value, so it stays valid when the list
  // changes.
  template <typename List>
  auto pick(const List& list) {
    return list[static_cast<std::size_t>(below(static_cast<int>(std::size(list))))];
  }

 private:
  // The trailing dot lets callers append the last part: "10.0.0." with "3" is a host address, with
  // "0" a network.
  static constexpr std::array<const char*, 4> kNetworks = {"10.0.0.", "20.0.0.", "30.0.0.",
                                                           "40.0.0."};
  static constexpr std::array<const char*, 3> kMasks = {"255.0.0.0", "255.255.255.0",
                                                        "255.255.0.0"};

  std::string address() {
    // Four networks with last parts 1 to 6 give 24 possible addresses, few enough for next hops
    // and gateways to hit real devices and for duplicates to occur.
    std::string a = std::string(pick(kNetworks)) + std::to_string(1 + below(6));
    return a;
  }
  std::string addressValue() {
    std::string a = address();
    given_.push_back(a);
    // The first mask is taken outright in 80% of cases and by a third of the rest, about 87% in
    // all, so most devices share the mask the static routes use.
    return a + " " + (chance(80) ? kMasks[0] : pick(kMasks));
  }
  std::string vlan() { return std::to_string(1 + below(3)); }

  std::string filter() {
    static constexpr std::array<const char*, 5> kRules = {
        "permit ip any any|", "deny icmp 10.0.0.0 0.255.255.255 any|",
        "deny 20.0.0.0 0.255.255.255|", "permit 30.0.0.0 0.255.255.255|deny any|",
        "deny ip any 40.0.0.0 0.255.255.255|"};
    std::string number = chance(50) ? "2000" : (chance(50) ? "3000" : "10");
    // The stored form is the list number, "@", then rules that each end in "|". Number and rule
    // are drawn independently of each other.
    return number + "@" + pick(kRules);
  }

  void router_(std::string_view router) {
    std::string tag(router);
    for (std::string_view interfaceTag : tags::kRouterAddressed) {
      std::string port = tag + std::string(interfaceTag);
      if (chance(60)) net_.address(port, addressValue());
      if (chance(80)) net_.set(tag, std::string(interfaceTag) + "-shutdown", "up");
      if (chance(15)) net_.set(tag, port + " in", filter());
      if (chance(15)) net_.set(tag, port + " out", filter());
      // The sub-interface gets its address whether or not the parent port has one.
      if (chance(10)) net_.address(port + "a", addressValue());
      if (chance(10)) {
        net_.set(tag, port + " isl1", "2");
        net_.set(tag, port + " isl2", "3");
      }
    }
    if (chance(70)) net_.routing(tag);
    if (chance(30)) net_.set(tag, "firewall default", "permit");
    if (chance(50)) {
      std::string routes;
      // Counting down to 0 inclusive gives one to three routes: below(3) returning 2 runs for 2, 1
      // and 0.
      for (int i = below(3); i >= 0; --i) {
        routes += std::string(pick(kNetworks)) + "0 255.0.0.0 " + address() + "|";
      }
      if (chance(20)) routes += "0.0.0.0 0.0.0.0 " + address() + "|";
      net_.set(tag, "ip route", routes);
    }
    if (chance(40)) {
      std::string networks;
      for (int i = below(3); i >= 0; --i)
        networks += std::string(pick(kNetworks)) + "0|";
      net_.set(tag, "network", networks);
      net_.set(tag, "rip", "yes");
    }
  }

  void switch_(std::string_view sw) {
    std::string tag(sw);
    for (int i = 1; i <= 8; ++i) {
      std::string port = tag + "f" + std::to_string(i);
      if (chance(50)) net_.set(tag, port, vlan());
      if (chance(20)) {
        net_.set(tag, port + " trunk", "yes");
        // The two VLANs are drawn separately and may be equal, as in "2 2".
        net_.set(tag, port + " trunk allowed", chance(50) ? "all" : vlan() + " " + vlan());
        if (chance(70)) net_.set(tag, port + " dot1q", "yes");
      }
    }
    if (chance(40)) net_.address(tag, addressValue());
    if (chance(40)) net_.set(tag, tag + " gw", address());
    if (chance(30)) net_.set(tag, "sw-vlan", vlan());
    if (chance(10)) net_.set(tag, "pvlan", vlan());
    if ((tag == "SWE" || tag == "SWF") && chance(60)) {
      net_.set(tag, "ip routing", "yes");
      // The VLAN interfaces 1 to 3 cover the same range as vlan().
      for (int v = 1; v <= 3; ++v) {
        if (chance(60)) net_.address(tag + "v" + std::to_string(v), addressValue());
      }
    }
  }

  void host_(std::string_view host) {
    if (chance(80)) net_.address(host, addressValue());
    if (chance(70)) net_.set(host, std::string(host) + " gw", chance(80) ? address() : "router");
  }

  // Ports get at most one cable; hosts cable to a router or switch port.
  void cables() {
    std::vector<std::string> free;
    for (std::string_view router : tags::kRouters) {
      for (std::string_view interfaceTag : tags::kRouterAddressed)
        free.push_back(std::string(router) + std::string(interfaceTag));
    }
    for (std::string_view sw : tags::kSwitches) {
      for (int i = 1; i <= 8; ++i)
        free.push_back(std::string(sw) + "f" + std::to_string(i));
    }
    // Taking a port removes it from the list, which is what keeps it from getting a second cable.
    // The list must not be empty here.
    auto takeFree = [&]() {
      std::size_t at = static_cast<std::size_t>(below(static_cast<int>(free.size())));
      std::string port = free[at];
      free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
      return port;
    };
    for (std::string_view host : tags::kHosts) {
      if (chance(85) && !free.empty()) net_.cable(takeFree(), host);
    }
    for (int i = below(14); i >= 0 && free.size() >= 2; --i) {
      std::string a = takeFree();
      std::string b = takeFree();
      // A pair on one device is dropped, but both ports stay taken, so fewer cables than attempts
      // may result.
      if (deviceOf(a) != deviceOf(b)) net_.cable(a, b);
    }
  }

  Network& net_;
  std::mt19937 random_;
  std::vector<std::string> given_;
};

}  // namespace lanmora::testing
