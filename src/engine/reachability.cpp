#include "engine/reachability.h"

#include <string>
#include <utility>

#include "core/address.h"
#include "core/device.h"
#include "core/errors.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "engine/delivery.h"
#include "engine/filters.h"
#include "engine/lookup.h"
#include "engine/ports.h"
#include "engine/reach_trace.h"
#include "engine/texts.h"

namespace lanmora {

namespace {

namespace tt = engine_texts::trace;

constexpr std::string_view kRouter = "router";  // gateway value: no gateway check
constexpr std::string_view kLoopback = "127.0.0.1";
// Route lists open at once: the first-hop router's and five next hops', so a path visits at
// most six routers.
constexpr int kRouteDepth = 5;

enum class Verdict { Open, Reachable, Unreachable };

// One cable of a layer-2 walk: from a switch port to the port at its far end.
struct WalkLink {
  const std::string& near;
  const std::string& far;
  Link link;
};

// How a layer-2 walk ends at the destination device: over a link that reaches it, at a link
// that does not carry the VLAN, at a router port that is shut, or between two VLANs.
struct WalkEnd {
  enum class Kind { Reaches, NotCarrying, PortShut, OtherVlan };
  Kind kind;
  const WalkLink* link;  // the link that decided (its far end for a shut port)
  std::string_view vlan;
};

// One run of the engine. The values the filter and delivery checks read live in lab.reach; the
// rest are the run's own.
class Run {
 public:
  Run(Lab& lab, const PingSource& source, std::string_view target, ReachTrace* trace)
      : lab_(lab),
        store_(lab.store()),
        reach_(lab.reach),
        source_(source),
        target_(target),
        trace_(trace) {}

  bool decide();

 private:
  void takeSource();
  bool findDestination();
  bool sameDevice() const;
  bool layer2Walk();
  // The end of a walk to the destination device over one link or two.
  WalkEnd walkEnd(const WalkLink& first, const WalkLink* second, bool firstIsTrunk) const;
  bool answer(const WalkEnd& end) const;
  bool gatewaysHold();
  bool sameRouter();
  Verdict routingSwitch() const;
  bool firstHopSearch();
  Verdict atFirstHop(const std::string& port, const Link& fromSource);
  Verdict routeSearch(const std::string& router, int depth);
  // One route item of `router` towards the destination network.
  Verdict followRoute(const std::string& router, const std::string& item, int depth);
  void traceSource() const;
  void traceLink(const std::string& near, const std::string& far, const Link& link) const;

  // Trace lines are made only when a trace is kept: `make` builds the sentence.
  template <typename Make>
  void step(Make&& make) const {
    if (trace_ != nullptr) trace_->step(make());
  }
  template <typename Make>
  void suspect(Make&& make, bool weak = false) const {
    if (trace_ != nullptr) trace_->suspect(make(), weak);
  }
  // The answer, with the step that decided it.
  template <typename Make>
  bool answer(bool reachable, Make&& make) const {
    if (trace_ != nullptr) trace_->decide(make());
    return reachable;
  }
  template <typename Make>
  Verdict verdict(Verdict verdict, Make&& make) const {
    if (trace_ != nullptr) trace_->decide(make());
    return verdict;
  }
  // A way that leads nowhere: the search goes on, and this may be why it fails.
  template <typename Make>
  Verdict passOver(Make&& make) const {
    suspect(std::forward<Make>(make));
    return Verdict::Open;
  }
  // The sentence of a filter that blocks: which binding of which port, in which direction,
  // and the rule that matched.
  std::string filterLine(std::string_view pattern, std::string_view device, const std::string& key,
                         std::string_view rule, std::string_view defaultText) const;

  Link hop(std::string_view nearPort, std::string_view farPort) const;
  bool hostConsole() const { return source_.console == ConsoleKind::Host; }
  // The source device as the trace names it.
  std::string_view sourceName() const { return source_.device(); }
  std::string read(std::string_view section, std::string_view key,
                   std::string_view fallback = {}) const {
    return store_.readString(section, key, fallback);
  }
  // Whether a binding, when there is one, blocks the pair (source address, target).
  bool fullCheckBlocks(std::string_view device, const std::string& key) {
    std::string binding = read(device, key);
    std::string rule;
    if (fullCheckPasses(lab_, reach_.sourceAddress, target_, binding,
                        trace_ != nullptr ? &rule : nullptr)) {
      return false;
    }
    if (trace_ != nullptr) {
      trace_->decide(filterLine(tt::kFilterDenies, device, key, rule, tt::kDefaultAction));
    }
    return true;
  }
  bool basicCheckBlocks(std::string_view device, const std::string& key) const {
    std::string binding = read(device, key);
    std::string rule;
    if (basicCheckPasses(target_, binding, trace_ != nullptr ? &rule : nullptr)) return false;
    if (trace_ != nullptr) {
      trace_->decide(filterLine(tt::kBasicDenies, device, key, rule, tt::kDefaultAction));
    }
    return true;
  }

  Lab& lab_;
  const Store& store_;
  ReachabilityValues& reach_;
  const PingSource& source_;
  std::string target_;
  std::string sourceValue_;  // the source's address value
  ReachTrace* trace_;        // null: nobody asked why
  bool routerMet_ = false;   // a first-hop router was found
};

// The interface name of a port as the workspace writes it ("S0", "E0/3").
std::string interfaceName(std::string_view port) {
  std::string name = portName(port);
  std::size_t blank = name.find(' ');
  return blank == std::string::npos ? name : name.substr(blank + 1);
}

std::string Run::filterLine(std::string_view pattern, std::string_view device,
                            const std::string& key, std::string_view rule,
                            std::string_view defaultText) const {
  std::string binding = read(device, key);
  std::string number = binding.substr(0, binding.find('@'));
  std::size_t blank = key.rfind(' ');
  std::string port = key.substr(0, blank);
  std::string_view direction = key.substr(blank + 1) == "in" ? tt::kIn : tt::kOut;
  std::string why = rule.empty() ? std::string(defaultText) : say(tt::kRule, {rule});
  if (pattern == tt::kBasicDenies) {
    return say(pattern, {portName(port), direction, number, target_, why});
  }
  return say(pattern, {portName(port), direction, number, reach_.sourceAddress, target_, why});
}

void Run::traceSource() const {
  switch (source_.console) {
    case ConsoleKind::Router:
      step([&] {
        if (sourceValue_.empty()) return say(tt::kSourceRouterNone, {source_.router});
        return say(tt::kSourceRouter,
                   {source_.router, interfaceName(reach_.sourcePort), sourceValue_});
      });
      break;
    case ConsoleKind::Switch:
      step([&] {
        return say(tt::kSourceSwitch, {source_.switchTag, sourceValue_,
                                       reach_.sourceGateway == "1" ? "" : reach_.sourceGateway,
                                       reach_.sourceVlan.empty() ? "1" : reach_.sourceVlan});
      });
      break;
    case ConsoleKind::Host:
      step([&] {
        const std::string& port = reach_.sourcePort;
        std::string gateway = reach_.sourceGateway == "1" ? "" : reach_.sourceGateway;
        if (port == "1")
          return say(tt::kSourceHostNotCabled, {source_.host, sourceValue_, gateway});
        if (isRouterPort(port)) {
          return say(tt::kSourceHostOnRouter,
                     {source_.host, sourceValue_, gateway, portName(port)});
        }
        // A switch port without a VLAN of its own is in VLAN 1, as the walk takes it.
        return say(tt::kSourceHost, {source_.host, sourceValue_, gateway, portName(port),
                                     reach_.sourceVlan.empty() ? "1" : reach_.sourceVlan});
      });
      break;
  }
}

void Run::traceLink(const std::string& near, const std::string& far, const Link& link) const {
  step([&] { return linkSentence(store_, near, far, link, reach_.sourceVlan); });
}

bool Run::decide() {
  reach_.target = target_;
  reach_.sourceConsole = source_.console;
  reach_.isolateVlan = read(source_.switchTag, keys::kIsolateUserVlan);
  takeSource();
  traceSource();

  if (target_ == kLoopback) return answer(true, [&] { return say(tt::kLoopback, {target_}); });
  reach_.sourceNetwork = netid(sourceValue_);
  const std::string& port = reach_.sourcePort;
  std::string_view source = sourceName();
  if (sourceValue_.empty()) return answer(false, [&] { return say(tt::kNoAddress, {source}); });
  if (port.empty() || port == "1") {
    return answer(false, [&] { return say(tt::kNotCabled, {source}); });
  }
  if (charAt(port, 3) == 'c') return answer(false, [&] { return say(tt::kConsolePort, {source}); });
  std::size_t blank = sourceValue_.find(' ');
  reach_.sourceAddress = sourceValue_.substr(0, blank);
  reach_.sourceMask = blank == std::string::npos ? std::string() : sourceValue_.substr(blank);
  if (hostConsole() && target_ == reach_.sourceAddress) {
    return answer(true, [&] { return say(tt::kOwnAddress, {source}); });
  }
  // A host cabled straight to a router port leaves through that port.
  if (hostConsole() && isRouterPort(reach_.sourceDevice) && !isUp(store_, port)) {
    return answer(false, [&] { return say(tt::kPortShut, {deviceOf(port), interfaceName(port)}); });
  }
  // An address inside the NAT pool text stands for the outside world and always answers.
  std::string pool = read(keys::kSharedSection, keys::kNatPool);
  if (!pool.empty() && !target_.empty() && contains(pool, target_)) {
    return answer(true, [&] { return say(tt::kPool, {target_, pool}); });
  }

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
  switch (source_.console) {
    case ConsoleKind::Router: {
      // The first addressed of the router's interfaces, sub-interfaces of Ethernet last.
      static constexpr std::pair<std::string_view, std::string_view> kSources[] = {
          {"f0", "f0"}, {"f1", "f1"}, {"s0", "s0"}, {"s1", "s1"}, {"f0a", "f0"}, {"f1a", "f1"}};
      const std::string& router = source_.router;
      sourceValue_.clear();
      reach_.sourcePort = router + "f1";
      for (const auto& [interface, interfaceTag] : kSources) {
        sourceValue_ = read(router, keys::address(portOf(router, interface)));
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
      const std::string& sw = source_.switchTag;
      sourceValue_ = read(sw, keys::address(sw));
      reach_.sourceGateway = read(sw, keys::gateway(sw), "1");
      reach_.sourcePort = sw;
      reach_.sourceVlan = read(sw, keys::kManagementVlan);
      break;
    }
    case ConsoleKind::Host: {
      const std::string& host = source_.host;
      sourceValue_ = read(host, keys::address(host));
      reach_.sourceGateway = read(host, keys::gateway(host), "1");
      // A host is never the end chosen first, so its cable key carries no mark.
      reach_.sourcePort = read(host, keys::cable(host), "1");
      reach_.sourceVlan = read(deviceOf(reach_.sourcePort), reach_.sourcePort);
      break;
    }
  }
  reach_.sourceDevice = std::string(deviceOf(reach_.sourcePort));
}

bool Run::findDestination() {
  std::string port = searchjk(lab_, target_);
  if (port.empty()) return answer(false, [&] { return say(tt::kNobodyHas, {target_}); });
  reach_.destinationPort = port;
  reach_.destinationNetwork = netid(reach_.matchedAddress);
  reach_.destinationGateway = kRouter;
  reach_.destinationDevice = std::string(deviceOf(port));
  const std::string& device = reach_.destinationDevice;
  if (isSwitchPort(port)) {
    // The routing switches SWE and SWF route for themselves.
    char letter = charAt(device, 2);
    reach_.destinationGateway = letter == 'E' || letter == 'F'
                                    ? std::string(kRouter)
                                    : read(device, keys::gateway(device), "1");
    reach_.destinationVlan = read(device, keys::kManagementVlan, "1");
  } else if (isHostPort(port)) {
    // A host is reached through the port its cable goes to.
    reach_.destinationGateway = read(device, keys::gateway(device), "1");
    std::string cable = read(device, keys::cable(device));
    if (cable.empty()) return answer(false, [&] { return say(tt::kTargetNotCabled, {device}); });
    reach_.destinationPort = stripFirstEndMark(cable);
    reach_.destinationDevice = std::string(deviceOf(reach_.destinationPort));
    reach_.destinationVlan = read(reach_.destinationDevice, reach_.destinationPort, "1");
  }
  // A router interface leaves the destination VLAN as the previous run set it: only the
  // layer-2 rules compare it, and they never apply to a router's own address.
  if (reach_.destinationDevice.empty() || charAt(reach_.destinationPort, 3) == 'c') {
    return answer(false, [&] { return std::string(tt::kTargetConsole); });
  }
  step([&] { return say(tt::kTargetOn, {target_, portName(port), reach_.destinationNetwork}); });
  if (reach_.sourceVlan.empty()) reach_.sourceVlan = "1";
  if (reach_.destinationVlan.empty()) reach_.destinationVlan = "1";
  return true;
}

bool Run::sameDevice() const {
  if (isRouterPort(reach_.sourceDevice)) {
    // A router's own network: its port must be up and the target's port cabled.
    step([&] {
      return say(tt::kSameRouterNetwork, {reach_.sourceDevice, reach_.destinationNetwork});
    });
    const std::string& port = reach_.sourcePort;
    if (!isUp(store_, port)) {
      return answer(false, [&] {
        return say(tt::kPortShut, {deviceOf(port), interfaceName(port)});
      });
    }
    if (read(reach_.destinationDevice, keys::cable(reach_.destinationPort)).empty()) {
      return answer(false, [&] { return say(tt::kNotCabled, {portName(reach_.destinationPort)}); });
    }
    return answer(true, [&] { return say(tt::kDirect, {portName(port)}); });
  }
  const std::string& vs = reach_.sourceVlan;
  const std::string& vd = reach_.destinationVlan;
  if (vs == vd) return answer(true, [&] { return say(tt::kSameVlan, {reach_.sourceDevice, vs}); });
  if (vs == reach_.isolateVlan || vd == reach_.isolateVlan) {
    return answer(true, [&] { return say(tt::kIsolate, {reach_.isolateVlan}); });
  }
  return answer(false, [&] { return say(tt::kOtherVlan, {vs, vd}); });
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
    WalkLink first{port, next, hop(port, next)};
    traceLink(port, next, first.link);
    bool trunk = first.link.trunk();
    // The isolate-user VLAN reaches every VLAN.
    if (vs == reach_.isolateVlan || vd == reach_.isolateVlan) {
      step([&] { return say(tt::kIsolate, {reach_.isolateVlan}); });
      vs = vd;
      trunk = true;
    }
    std::string_view nextDevice = deviceOf(next);
    if (nextDevice == d) return answer(walkEnd(first, nullptr, trunk));
    // One switch between source and destination.
    for (int j = 1; j <= 8; ++j) {
      std::string middle = switchPort(nextDevice, j);
      std::string last = cableEnd(store_, middle);
      if (last.empty() || deviceOf(last) != d) continue;
      WalkLink second{middle, last, hop(middle, last)};
      traceLink(middle, last, second.link);
      return answer(walkEnd(first, &second, trunk));
    }
  }
  return answer(false, [&] { return say(tt::kNoSwitchPath, {target_}); });
}

WalkEnd Run::walkEnd(const WalkLink& first, const WalkLink* second, bool firstIsTrunk) const {
  const std::string& vs = reach_.sourceVlan;
  const std::string& vd = reach_.destinationVlan;
  const WalkLink& last = second != nullptr ? *second : first;
  if (isRouterPort(last.far)) {
    // A router port takes the source VLAN: its link must carry it, and the port be up.
    if (vs != last.link.nearVlan && last.link.nearTrunk != "yes") {
      return {WalkEnd::Kind::NotCarrying, &last, vs};
    }
    if (second != nullptr && !first.link.inVlan(vs) && !firstIsTrunk) {
      return {WalkEnd::Kind::NotCarrying, &first, vs};
    }
    if (!isUp(store_, last.far)) return {WalkEnd::Kind::PortShut, &last, vs};
    return {WalkEnd::Kind::Reaches, &last, vs};
  }
  if (vs != vd) return {WalkEnd::Kind::OtherVlan, &last, vd};
  if (!first.link.inVlan(vd) && !firstIsTrunk) return {WalkEnd::Kind::NotCarrying, &first, vd};
  if (second != nullptr && !second->link.reaches(vd)) {
    return {WalkEnd::Kind::NotCarrying, second, vd};
  }
  return {WalkEnd::Kind::Reaches, &last, vd};
}

bool Run::answer(const WalkEnd& end) const {
  const WalkLink& link = *end.link;
  switch (end.kind) {
    case WalkEnd::Kind::Reaches:
      return answer(true, [&] {
        return say(tt::kLinkReaches, {portName(link.near), portName(link.far), end.vlan});
      });
    case WalkEnd::Kind::NotCarrying:
      return answer(false, [&] {
        return say(tt::kLinkNotCarrying, {portName(link.near), portName(link.far), end.vlan});
      });
    case WalkEnd::Kind::PortShut:
      return answer(false, [&] {
        return say(tt::kPortShut, {deviceOf(link.far), interfaceName(link.far)});
      });
    case WalkEnd::Kind::OtherVlan:
      break;
  }
  return answer(false, [&] {
    return say(tt::kOtherVlan, {reach_.sourceVlan, reach_.destinationVlan});
  });
}

bool Run::gatewaysHold() {
  const std::string& mask = reach_.sourceMask;
  const std::string& source = reach_.sourceGateway;
  std::string_view sourceDevice = sourceName();
  if (source != kRouter) {
    if (source.empty()) return answer(false, [&] { return say(tt::kNoGateway, {sourceDevice}); });
    if (searchjk(lab_, source).empty()) {
      return answer(false, [&] {
        if (source == "1") return say(tt::kNoGateway, {sourceDevice});
        return say(tt::kGatewayUnknown, {sourceDevice, source});
      });
    }
    if (netid(reach_.sourceAddress + mask) != netid(source + mask)) {
      return answer(false, [&] { return say(tt::kGatewayOtherNetwork, {sourceDevice, source}); });
    }
    step([&] { return say(tt::kGatewayOk, {sourceDevice, source}); });
  }
  // The destination's gateway is judged with the source's mask, as the source sees it.
  const std::string& destination = reach_.destinationGateway;
  if (destination != kRouter && source_.console != ConsoleKind::Router) {
    auto target = [&] { return std::string(tt::kTheTarget) + " " + target_; };
    if (destination.empty()) return answer(false, [&] { return say(tt::kNoGateway, {target()}); });
    if (searchjk(lab_, destination).empty()) {
      return answer(false, [&] {
        if (destination == "1") return say(tt::kNoGateway, {target()});
        return say(tt::kGatewayUnknown, {target(), destination});
      });
    }
    if (netid(target_ + mask) != netid(destination + mask)) {
      return answer(false, [&] { return say(tt::kGatewayOtherNetwork, {target(), destination}); });
    }
    step([&] { return say(tt::kGatewayOk, {target(), destination}); });
  }
  return true;
}

bool Run::sameRouter() {
  // A host on one router port pinging a host or address on the same router. No hop router has
  // been chosen yet in this run: the router itself is the one whose default action applies.
  const std::string& router = reach_.destinationDevice;
  step([&] { return say(tt::kSameRouter, {router}); });
  reach_.hopRouter = router;
  if (hostConsole() && fullCheckBlocks(router, keys::inboundFilter(reach_.destinationPort)))
    return false;
  if (findip(lab_, router, trace_)) {
    return answer(true, [&] { return say(tt::kDelivered, {router, target_}); });
  }
  return false;
}

Verdict Run::routingSwitch() const {
  const std::string& sw = reach_.sourceDevice;
  char letter = charAt(sw, 2);
  const std::string& vs = reach_.sourceVlan;
  const std::string& vd = reach_.destinationVlan;
  if (!isSwitchPort(sw) || (letter != 'E' && letter != 'F') ||
      read(sw, keys::kIpRouting) != "yes" || vs == vd) {
    return Verdict::Open;
  }
  std::string sourceInterface = read(sw, keys::address(sw + "v" + vs));
  std::string targetInterface = read(sw, keys::address(sw + "v" + vd));
  if (sourceInterface.empty() || targetInterface.empty()) {
    return verdict(Verdict::Unreachable, [&] {
      return say(tt::kRoutingSwitchNoInterface, {sw, vs, vd});
    });
  }
  const std::string& mask = reach_.sourceMask;
  if (netid(reach_.sourceAddress + mask) == netid(sourceInterface) &&
      netid(target_ + mask) == netid(targetInterface)) {
    return verdict(Verdict::Reachable, [&] { return say(tt::kRoutingSwitch, {sw, vs, vd}); });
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
      current = stripFirstEndMark(read(s, keys::cable(port), "1"));
      fromSource = hop(port, current);
      if (current != "1") traceLink(port, current, fromSource);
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
      if (beyond.empty() || !isRouterPort(beyond)) continue;
      if (!linkCarries) {
        suspect([&] {
          return say(tt::kLinkNotCarrying, {portName(switchPort(s, i)), portName(current), vs});
        });
        continue;
      }
      Verdict verdict = atFirstHop(beyond, fromSource);
      if (verdict != Verdict::Open) return verdict == Verdict::Reachable;
    }
  }
  suspect(
      [&] {
        if (!routerMet_) return say(tt::kNoRouter, {sourceName()});
        return say(tt::kNoPath, {target_});
      },
      routerMet_);
  return false;
}

Verdict Run::atFirstHop(const std::string& port, const Link& fromSource) {
  std::string router(deviceOf(port));
  step([&] {
    if (source_.console == ConsoleKind::Router) return say(tt::kOwnRouter, {router});
    return say(tt::kFirstRouter, {router, interfaceName(port)});
  });
  routerMet_ = true;
  reach_.hopRouter = router;
  if (fullCheckBlocks(router, keys::inboundFilter(port))) return Verdict::Unreachable;

  // Source and destination on one switch reach each other through the router only when it
  // routes between their VLANs: a plain port for one VLAN, or a dot1q trunk to sub-interfaces.
  const std::string& vs = reach_.sourceVlan;
  const std::string& vd = reach_.destinationVlan;
  bool subInterface = !read(router, keys::firstSubAddress(port)).empty();
  bool encapsulated = !read(router, keys::firstSubVlan(port)).empty() &&
                      !read(router, keys::secondSubVlan(port)).empty();
  bool nearTrunk = fromSource.nearTrunk == "yes";
  bool direct = reach_.sourceDevice != reach_.destinationDevice ||
                (vs == vd && (fromSource.nearVlan == vs || nearTrunk) && !subInterface) ||
                (vs != vd && subInterface && nearTrunk && encapsulated);
  if (direct && findip(lab_, router, trace_)) {
    return verdict(Verdict::Reachable, [&] { return say(tt::kDelivered, {router, target_}); });
  }
  return routeSearch(router, 1);
}

// Why the direct link between two router ports is not usable.
std::string linkTrouble(const LinkFault& fault, std::string_view a, std::string_view b) {
  switch (fault.kind) {
    case LinkFault::Kind::PortDown:
      return say(tt::kPortShut, {deviceOf(fault.port), interfaceName(fault.port)});
    case LinkFault::Kind::NoAddress:
      return say(tt::kNoAddressOn, {portName(fault.port)});
    case LinkFault::Kind::OtherNetworks:
    case LinkFault::Kind::None:
      break;
  }
  return say(tt::kLinkNetworks, {portName(a), portName(b)});
}

Verdict Run::routeSearch(const std::string& router, int depth) {
  // Learnt routes first, then the static ones.
  std::string list = read(router, keys::kComputedRoutes) + read(router, keys::kStaticRoutes);
  step([&] { return say(tt::kRoutes, {router, list}); });
  bool routeFound = false;
  for (const std::string& item : listItems(list)) {
    reach_.hopRouter = router;
    std::string network = netid(item);
    if (network != reach_.destinationNetwork && network != "0.0.0.0") {
      step([&] { return say(tt::kRouteOther, {item, reach_.destinationNetwork}); });
      continue;
    }
    routeFound = true;
    Verdict verdict = followRoute(router, item, depth);
    if (verdict != Verdict::Open) return verdict;
  }
  if (!routeFound) {
    suspect([&] { return say(tt::kNoRoute, {router, reach_.destinationNetwork}); }, depth > 1);
  }
  return Verdict::Open;
}

Verdict Run::followRoute(const std::string& router, const std::string& item, int depth) {
  std::string nextHop = word(item, 3);
  step([&] { return say(tt::kRouteTaken, {item, nextHop}); });
  std::string nextHopPort = searchjk(lab_, nextHop);
  if (nextHopPort.empty()) return passOver([&] { return say(tt::kNextHopUnknown, {nextHop}); });
  std::string nextRouter(deviceOf(nextHopPort));
  reach_.hopRouter = nextRouter;
  std::string near = cableEnd(store_, nextHopPort);
  if (near.empty()) return passOver([&] { return say(tt::kNotCabled, {portName(nextHopPort)}); });
  if (isSwitchPort(near)) {
    near = findro(store_, near);
    if (near.empty()) {
      return passOver([&] { return say(tt::kNoRouterBehind, {portName(nextHopPort)}); });
    }
  } else if (deviceOf(near) != router) {
    // The next hop's cable leads to another router.
    return verdict(Verdict::Unreachable, [&] {
      return say(tt::kWrongRouter, {nextHop, deviceOf(near), router});
    });
  }
  LinkFault fault = linkFault(store_, nextHopPort, near);
  if (fault.kind != LinkFault::Kind::None) {
    return verdict(Verdict::Unreachable, [&] { return linkTrouble(fault, nextHopPort, near); });
  }
  // The way there is checked in full, the way back for the target only.
  std::string_view nearDevice = deviceOf(near);
  if (fullCheckBlocks(nearDevice, keys::outboundFilter(near)) ||
      basicCheckBlocks(nearDevice, keys::inboundFilter(near)) ||
      fullCheckBlocks(nextRouter, keys::inboundFilter(nextHopPort)) ||
      basicCheckBlocks(nextRouter, keys::outboundFilter(nextHopPort))) {
    return Verdict::Unreachable;
  }
  if (read(nextRouter, keys::kIpRouting).empty()) {
    return verdict(Verdict::Unreachable, [&] { return say(tt::kNoRouting, {nextRouter}); });
  }
  if (findip(lab_, nextRouter, trace_)) {
    return verdict(Verdict::Reachable, [&] { return say(tt::kDelivered, {nextRouter, target_}); });
  }
  if (depth >= kRouteDepth) return passOver([&] { return std::string(tt::kTooFar); });
  step([&] { return say(tt::kGoOn, {nextRouter, target_}); });
  return routeSearch(nextRouter, depth + 1);
}

}  // namespace

bool pcping(Lab& lab, const PingSource& source, std::string_view target) {
  return pcping(lab, source, target, nullptr);
}

bool pcping(Lab& lab, const PingSource& source, std::string_view target, ReachTrace* trace) {
  PingQuestion& question = lab.lastPing;
  question.asked = true;
  question.source = source;
  question.target = target;
  question.before = lab.reach;
  bool reachable = false;
  try {
    reachable = Run(lab, source, target, trace).decide();
  } catch (const InvalidIntegerError& error) {
    // An address whose classful mask cannot be formed leads nowhere.
    if (trace != nullptr) trace->decide(error.what());
  }
  question.answer = reachable;
  if (trace != nullptr) trace->finish(reachable);
  return reachable;
}

}  // namespace lanmora
