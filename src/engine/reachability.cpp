#include "engine/reachability.h"

#include <string>

#include "core/address.h"
#include "core/device.h"
#include "core/errors.h"
#include "core/text.h"
#include "engine/delivery.h"
#include "engine/filters.h"
#include "engine/lookup.h"
#include "engine/ports.h"

namespace lanmora {

namespace {

constexpr std::string_view kRouter = "router";  // gateway value: no gateway check
constexpr std::string_view kLoopback = "127.0.0.1";
// Route lists open at once: the first-hop router's and five next hops', so a path visits at
// most six routers.
constexpr int kRouteDepth = 5;

enum class Verdict { Open, Reachable, Unreachable };

// One run of the engine. The values the filter and delivery checks read live in lab.reach; the
// rest are the run's own.
class Run {
 public:
  Run(Lab& lab, std::string_view target)
      : lab_(lab), store_(lab.store()), reach_(lab.reach), target_(target) {}

  bool decide();

 private:
  void takeSource();
  bool findDestination();
  bool sameDevice() const;
  bool layer2Walk();
  bool gatewaysHold();
  bool sameRouter();
  Verdict routingSwitch() const;
  bool firstHopSearch();
  Verdict atFirstHop(const std::string& port, const Link& fromSource);
  Verdict routeSearch(const std::string& router, int depth);

  Link hop(std::string_view nearPort, std::string_view farPort) const;
  bool hostConsole() const { return lab_.activeConsole == ConsoleKind::Host; }
  std::string read(std::string_view section, std::string_view key,
                   std::string_view fallback = {}) const {
    return store_.readString(section, key, fallback);
  }
  // Whether a binding, when there is one, blocks the pair (source address, target).
  bool fullCheckBlocks(std::string_view device, const std::string& key) {
    std::string binding = read(device, key);
    return !binding.empty() && access(lab_, reach_.sourceAddress, target_, binding);
  }
  bool basicCheckBlocks(std::string_view device, const std::string& key) const {
    std::string binding = read(device, key);
    return !binding.empty() && bacl(target_, binding);
  }

  Lab& lab_;
  const Store& store_;
  ReachabilityValues& reach_;
  std::string target_;
  std::string sourceValue_;  // the source's address value
};

bool Run::decide() {
  reach_.target = target_;
  reach_.isolateVlan = read(lab_.currentSwitch, "pvlan");
  takeSource();

  if (target_ == kLoopback) return true;
  reach_.sourceNetwork = netid(sourceValue_);
  const std::string& port = reach_.sourcePort;
  if (sourceValue_.empty() || port.empty() || port == "1" || charAt(port, 3) == 'c') return false;
  std::size_t blank = sourceValue_.find(' ');
  reach_.sourceAddress = sourceValue_.substr(0, blank);
  reach_.sourceMask = blank == std::string::npos ? std::string() : sourceValue_.substr(blank);
  if (hostConsole() && target_ == reach_.sourceAddress) return true;
  // A host cabled straight to a router port leaves through that port.
  if (hostConsole() && isRouterPort(reach_.sourceDevice) && !isUp(store_, port)) return false;
  // An address inside the NAT pool text stands for the outside world and always answers.
  std::string pool = read("vlan", "pool");
  if (!pool.empty() && !target_.empty() && contains(pool, target_)) return true;

  if (!findDestination()) return false;
  bool sameNetwork = reach_.sourceNetwork == reach_.destinationNetwork;
  bool sameDev = reach_.sourceDevice == reach_.destinationDevice;
  if (sameNetwork && sameDev) return sameDevice();
  if (sameNetwork && isSwitchPort(reach_.sourceDevice)) return layer2Walk();

  if (!gatewaysHold()) return false;
  if (sameDev && isRouterPort(reach_.sourceDevice)) return sameRouter();
  if (sameDev) {
    Verdict routed = routingSwitch();
    if (routed != Verdict::Open) return routed == Verdict::Reachable;
  }
  return firstHopSearch();
}

void Run::takeSource() {
  switch (lab_.activeConsole) {
    case ConsoleKind::Router: {
      // The first addressed of the router's interfaces, sub-interfaces of Ethernet last.
      static constexpr std::pair<std::string_view, std::string_view> kSources[] = {
          {"f0 ip", "f0"}, {"f1 ip", "f1"},  {"s0 ip", "s0"},
          {"s1 ip", "s1"}, {"f0a ip", "f0"}, {"f1a ip", "f1"}};
      const std::string& router = lab_.currentRouter;
      sourceValue_.clear();
      reach_.sourcePort = router + "f1";
      for (const auto& [suffix, interfaceTag] : kSources) {
        sourceValue_ = read(router, router + std::string(suffix));
        if (!sourceValue_.empty()) {
          reach_.sourcePort = portOf(router, interfaceTag);
          break;
        }
      }
      reach_.sourceGateway = kRouter;
      reach_.sourceVlan = "1";
      break;
    }
    case ConsoleKind::Switch: {
      const std::string& sw = lab_.currentSwitch;
      sourceValue_ = read(sw, sw + " ip");
      reach_.sourceGateway = read(sw, sw + " gw", "1");
      reach_.sourcePort = sw;
      reach_.sourceVlan = read(sw, "sw-vlan");
      break;
    }
    case ConsoleKind::Host: {
      const std::string& host = lab_.currentHost;
      sourceValue_ = read(host, host + " ip");
      reach_.sourceGateway = read(host, host + " gw", "1");
      // A host is never the end chosen first, so its cable key carries no mark.
      reach_.sourcePort = read(host, cableKey(host), "1");
      reach_.sourceVlan = read(deviceOf(reach_.sourcePort), reach_.sourcePort);
      break;
    }
  }
  reach_.sourceDevice = std::string(deviceOf(reach_.sourcePort));
}

bool Run::findDestination() {
  std::string port = searchjk(lab_, target_);
  if (port.empty()) return false;
  reach_.destinationPort = port;
  reach_.destinationNetwork = netid(reach_.matchedAddress);
  reach_.destinationGateway = kRouter;
  reach_.destinationDevice = std::string(deviceOf(port));
  const std::string& device = reach_.destinationDevice;
  if (isSwitchPort(port)) {
    // The routing switches SWE and SWF route for themselves.
    char letter = charAt(device, 2);
    reach_.destinationGateway =
        letter == 'E' || letter == 'F' ? std::string(kRouter) : read(device, device + " gw", "1");
    reach_.destinationVlan = read(device, "sw-vlan", "1");
  } else if (isHostPort(port)) {
    // A host is reached through the port its cable goes to.
    reach_.destinationGateway = read(device, device + " gw", "1");
    std::string cable = read(device, cableKey(device));
    if (cable.empty()) return false;
    reach_.destinationPort = stripFirstEndMark(cable);
    reach_.destinationDevice = std::string(deviceOf(reach_.destinationPort));
    reach_.destinationVlan = read(reach_.destinationDevice, reach_.destinationPort, "1");
  }
  // A router interface leaves the destination VLAN as the previous run set it: only the
  // layer-2 rules compare it, and they never apply to a router's own address.
  if (reach_.destinationDevice.empty() || charAt(reach_.destinationPort, 3) == 'c') return false;
  if (reach_.sourceVlan.empty()) reach_.sourceVlan = "1";
  if (reach_.destinationVlan.empty()) reach_.destinationVlan = "1";
  return true;
}

bool Run::sameDevice() const {
  if (isRouterPort(reach_.sourceDevice)) {
    // A router's own network: its port must be up and the target's port cabled.
    return isUp(store_, reach_.sourcePort) &&
           !read(reach_.destinationDevice, cableKey(reach_.destinationPort)).empty();
  }
  const std::string& vs = reach_.sourceVlan;
  const std::string& vd = reach_.destinationVlan;
  return vs == vd || vs == reach_.isolateVlan || vd == reach_.isolateVlan;
}

Link Run::hop(std::string_view nearPort, std::string_view farPort) const {
  return walkLink(store_, nearPort, farPort, reach_.sourceVlan);
}

bool Run::layer2Walk() {
  const std::string& s = reach_.sourceDevice;
  const std::string& d = reach_.destinationDevice;
  std::string& vs = reach_.sourceVlan;
  const std::string& vd = reach_.destinationVlan;
  for (int i = 1; i <= 8; ++i) {
    std::string port = switchPort(s, i);
    std::string next = cableEnd(store_, port);
    if (next.empty()) continue;
    Link first = hop(port, next);
    bool trunk = first.trunk();
    // The isolate-user VLAN reaches every VLAN.
    if (vs == reach_.isolateVlan || vd == reach_.isolateVlan) {
      vs = vd;
      trunk = true;
    }
    std::string_view nextDevice = deviceOf(next);
    if (nextDevice == d) {
      if (isRouterPort(next)) {
        if (vs != first.nearVlan && first.nearTrunk != "yes") return false;
        return isUp(store_, next);
      }
      if (vs != vd) return false;
      return first.inVlan(vd) || trunk;
    }
    // One switch between source and destination.
    for (int j = 1; j <= 8; ++j) {
      std::string middle = switchPort(nextDevice, j);
      std::string last = cableEnd(store_, middle);
      if (last.empty() || deviceOf(last) != d) continue;
      Link second = hop(middle, last);
      if (isRouterPort(last)) {
        if (vs != second.nearVlan && second.nearTrunk != "yes") return false;
        if (first.inVlan(vs) || trunk) return isUp(store_, last);
        return false;
      }
      if (vs != vd) return false;
      return (first.inVlan(vd) || trunk) && second.reaches(vd);
    }
  }
  return false;
}

bool Run::gatewaysHold() {
  const std::string& mask = reach_.sourceMask;
  const std::string& source = reach_.sourceGateway;
  if (source != kRouter) {
    if (source.empty() || searchjk(lab_, source).empty() ||
        netid(reach_.sourceAddress + mask) != netid(source + mask)) {
      return false;
    }
  }
  // The destination's gateway is judged with the source's mask, as the source sees it.
  const std::string& destination = reach_.destinationGateway;
  if (destination != kRouter && lab_.activeConsole != ConsoleKind::Router) {
    if (destination.empty() || searchjk(lab_, destination).empty() ||
        netid(target_ + mask) != netid(destination + mask)) {
      return false;
    }
  }
  return true;
}

bool Run::sameRouter() {
  // A host on one router port pinging a host or address on the same router. No hop router has
  // been chosen yet in this run: the router itself is the one whose default action applies.
  const std::string& router = reach_.destinationDevice;
  reach_.hopRouter = router;
  if (hostConsole() && fullCheckBlocks(router, reach_.destinationPort + " in")) return false;
  return findip(lab_, router);
}

Verdict Run::routingSwitch() const {
  const std::string& sw = reach_.sourceDevice;
  char letter = charAt(sw, 2);
  const std::string& vs = reach_.sourceVlan;
  const std::string& vd = reach_.destinationVlan;
  if (!isSwitchPort(sw) || (letter != 'E' && letter != 'F') || read(sw, "ip routing") != "yes" ||
      vs == vd) {
    return Verdict::Open;
  }
  std::string sourceInterface = read(sw, sw + "v" + vs + " ip");
  std::string targetInterface = read(sw, sw + "v" + vd + " ip");
  if (sourceInterface.empty() || targetInterface.empty()) return Verdict::Unreachable;
  const std::string& mask = reach_.sourceMask;
  if (netid(reach_.sourceAddress + mask) == netid(sourceInterface) &&
      netid(target_ + mask) == netid(targetInterface)) {
    return Verdict::Reachable;
  }
  return Verdict::Open;
}

bool Run::firstHopSearch() {
  const std::string& s = reach_.sourceDevice;
  const std::string& vs = reach_.sourceVlan;
  bool fromSwitch = isSwitchPort(s);
  for (int i = 1; i <= (fromSwitch ? 8 : 1); ++i) {
    Link fromSource;
    std::string current = reach_.sourcePort;
    if (fromSwitch) {
      std::string port = switchPort(s, i);
      current = stripFirstEndMark(read(s, cableKey(port), "1"));
      fromSource = hop(port, current);
    }
    if (isRouterPort(current)) {
      Verdict verdict = atFirstHop(current, fromSource);
      if (verdict != Verdict::Open) return verdict == Verdict::Reachable;
      continue;
    }
    if (!isSwitchPort(current)) continue;
    // A router behind a neighbouring switch, when the link to that switch carries the VLAN.
    bool linkCarries = fromSource.reaches(vs);
    std::string_view sw = deviceOf(current);
    for (int j = 1; j <= 8; ++j) {
      std::string beyond = cableEnd(store_, switchPort(sw, j));
      if (beyond.empty() || !isRouterPort(beyond) || !linkCarries) continue;
      Verdict verdict = atFirstHop(beyond, fromSource);
      if (verdict != Verdict::Open) return verdict == Verdict::Reachable;
    }
  }
  return false;
}

Verdict Run::atFirstHop(const std::string& port, const Link& fromSource) {
  std::string router(deviceOf(port));
  reach_.hopRouter = router;
  if (fullCheckBlocks(router, port + " in")) return Verdict::Unreachable;

  // Source and destination on one switch reach each other through the router only when it
  // routes between their VLANs: a plain port for one VLAN, or a dot1q trunk to sub-interfaces.
  const std::string& vs = reach_.sourceVlan;
  const std::string& vd = reach_.destinationVlan;
  bool subInterface = !read(router, port + "a ip").empty();
  bool encapsulated =
      !read(router, port + " isl1").empty() && !read(router, port + " isl2").empty();
  bool nearTrunk = fromSource.nearTrunk == "yes";
  bool direct = reach_.sourceDevice != reach_.destinationDevice ||
                (vs == vd && (fromSource.nearVlan == vs || nearTrunk) && !subInterface) ||
                (vs != vd && subInterface && nearTrunk && encapsulated);
  if (direct && findip(lab_, router)) return Verdict::Reachable;
  return routeSearch(router, 1);
}

Verdict Run::routeSearch(const std::string& router, int depth) {
  // Learnt routes first, then the static ones.
  std::string list = read(router, "route") + read(router, "ip route");
  for (const std::string& item : listItems(list)) {
    reach_.hopRouter = router;
    std::string network = netid(item);
    if (network != reach_.destinationNetwork && network != "0.0.0.0") continue;
    std::string nextHopPort = searchjk(lab_, word(item, 3));
    if (nextHopPort.empty()) continue;
    std::string nextRouter(deviceOf(nextHopPort));
    reach_.hopRouter = nextRouter;
    std::string near = cableEnd(store_, nextHopPort);
    if (near.empty()) continue;
    if (isSwitchPort(near)) {
      near = findro(store_, near);
      if (near.empty()) continue;
    } else if (deviceOf(near) != router) {
      return Verdict::Unreachable;  // the next hop's cable leads to another router
    }
    if (!linkUsable(store_, nextHopPort, near)) return Verdict::Unreachable;
    // The way there is checked in full, the way back for the target only.
    std::string_view nearDevice = deviceOf(near);
    if (fullCheckBlocks(nearDevice, near + " out") || basicCheckBlocks(nearDevice, near + " in") ||
        fullCheckBlocks(nextRouter, nextHopPort + " in") ||
        basicCheckBlocks(nextRouter, nextHopPort + " out")) {
      return Verdict::Unreachable;
    }
    if (read(nextRouter, "ip routing").empty()) return Verdict::Unreachable;
    if (findip(lab_, nextRouter)) return Verdict::Reachable;
    if (depth < kRouteDepth) {
      Verdict deeper = routeSearch(nextRouter, depth + 1);
      if (deeper != Verdict::Open) return deeper;
    }
  }
  return Verdict::Open;
}

}  // namespace

bool pcping(Lab& lab, std::string_view target) {
  try {
    return Run(lab, target).decide();
  } catch (const InvalidIntegerError&) {
    // An address whose classful mask cannot be formed leads nowhere.
    return false;
  }
}

}  // namespace lanmora
