#include "engine/delivery.h"

#include <utility>

#include "core/address.h"
#include "core/device.h"
#include "core/errors.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "engine/filters.h"
#include "engine/lookup.h"
#include "engine/ports.h"
#include "engine/reach_trace.h"
#include "engine/texts.h"

namespace lanmora {

namespace {

namespace tt = engine_texts::trace;

// The address part of key `key` in section `device` (an absent key has none).
std::string_view addressIn(const Store& store, std::string_view device, std::string_view key,
                           std::string& buffer) {
  buffer = store.readString(device, key, "1");
  return addressPart(buffer);
}

std::string trunkFlag(const Store& store, std::string_view port) {
  return store.readString(deviceOf(port), keys::trunk(port));
}

}  // namespace

bool trunkPermits(std::string_view allowed, std::string_view vlan) {
  return allowed == "all" || (vlan.size() == 1 && contains(allowed, vlan));
}

Link walkLink(const Store& store, std::string_view nearPort, std::string_view farPort,
              std::string_view vlan) {
  std::string near(nearPort);
  std::string far(farPort);
  Link link{walkVlan(store, nearPort), walkVlan(store, farPort), trunkFlag(store, nearPort),
            trunkFlag(store, farPort)};
  if (!trunkPermits(store.readString(deviceOf(nearPort), keys::trunkAllowed(near)), vlan) ||
      store.readString(deviceOf(nearPort), keys::trunkEncapsulation(near)).empty()) {
    link.nearTrunk = "no";
  }
  if (!trunkPermits(store.readString(deviceOf(farPort), keys::trunkAllowed(far)), vlan) ||
      link.farTrunk.empty()) {
    link.farTrunk = "no";
  }
  return link;
}

Link deliveryLink(const Store& store, std::string_view nearPort, std::string_view farPort) {
  return {accessVlan(store, nearPort), accessVlan(store, farPort), trunkFlag(store, nearPort),
          trunkFlag(store, farPort)};
}

bool wk(const Store& store, std::string_view router, std::string_view interfaceTag) {
  std::string port = portOf(router, interfaceTag);
  return isUp(store, port) && !store.readString(router, keys::cable(port)).empty();
}

bool pccompip(const Store& store, std::string_view address, std::string_view device) {
  std::string_view tag = deviceOf(device);
  for (std::string_view host : tags::kHosts) {
    std::string value = store.readString(host, keys::address(host));
    std::string cable = store.readString(host, keys::cable(host));
    if (!cable.empty() && addressPart(value) == address && startsWith(cable, tag)) return true;
  }
  return false;
}

namespace {

// The trace of one delivery search: its steps, and whether a step already named why the target
// was not found.
class DeliveryTrace {
 public:
  explicit DeliveryTrace(ReachTrace* trace) : trace_(trace) {}
  bool kept() const { return trace_ != nullptr; }
  template <typename Make>
  void step(Make&& make) {
    if (trace_ != nullptr) trace_->step(make());
  }
  template <typename Make>
  void suspect(Make&& make, bool weak = false) {
    if (trace_ == nullptr) return;
    trace_->suspect(make(), weak);
    named_ = true;
  }
  bool named() const { return named_; }

 private:
  ReachTrace* trace_;
  bool named_ = false;
};

// The search for the target across the switches behind one router port, at most three switches
// deep, with the VLAN and trunk rule of each level.
class DeliverySearch {
 public:
  DeliverySearch(const Store& store, std::string_view target, const std::string& vlan,
                 const std::string& port, DeliveryTrace& why)
      : store_(store), target_(target), vd_(vlan), port_(port), why_(why) {}

  bool run() {
    // Level 0: the port or device at the other end of the interface's cable, no VLAN rule.
    std::string first = cableEnd(store_, port_);
    if (first.empty()) {
      why_.suspect([&] { return say(tt::kNotCabled, {portName(port_)}); });
      return false;
    }
    if (std::string where = holder(first, true); !where.empty()) return found(where);
    const std::string vlan0 = accessVlan(store_, first);
    const bool trunk0 = trunkFlag(store_, first) == "yes";

    std::string_view n1 = deviceOf(first);
    for (int i = 1; i <= 8; ++i) {
      std::string port1 = switchPort(n1, i);
      std::string second = cableEnd(store_, port1);
      if (second.empty()) continue;
      Link link1 = deliveryLink(store_, port1, second);
      // Level 1: one switch further; its two ports share a VLAN unless the router side is a
      // trunk.
      if (reached(second, true, vlan0 == link1.nearVlan || trunk0, [&] {
            return say(tt::kVlanApart, {portName(first), vlan0, portName(port1), link1.nearVlan});
          })) {
        return true;
      }
      // Further levels lead towards the destination VLAN only.
      std::string_view n2 = deviceOf(second);
      if (isHostPort(n2)) continue;
      if (!(vlan0 == vd_ || trunk0)) {
        why_.step([&] {
          return say(tt::kVlanApart, {portName(first), vlan0, tt::kTheTarget, vd_});
        });
        continue;
      }
      if (furtherOn(port1, second, link1)) return true;
    }
    if (!why_.named())
      why_.suspect([&] { return say(tt::kNotBehind, {portName(port_), target_}); }, true);
    return false;
  }

 private:
  // Who at the far end of a cable holds the target: the port by its own address (when
  // `portToo`), else its device; "" when neither does.
  std::string holder(const std::string& far, bool portToo) {
    std::string_view device = deviceOf(far);
    if (portToo && addressIn(store_, device, keys::address(far), buffer_) == target_) {
      return portName(far);
    }
    if (addressIn(store_, device, keys::address(device), buffer_) == target_) {
      return std::string(device);
    }
    return {};
  }

  // The search ends at a far end that holds the target when the way there is `open`. A closed
  // way is looked at only to explain the answer: `closed` says what closes it.
  template <typename Closed>
  bool reached(const std::string& far, bool portToo, bool open, Closed&& closed) {
    if (!open && !why_.kept()) return false;
    std::string where = holder(far, portToo);
    if (where.empty()) return false;
    if (open) return found(where);
    why_.suspect(std::forward<Closed>(closed));
    return false;
  }

  // Levels 2 and 3: the devices on the switch at the far end of `link1` (from `port1` to
  // `second`), and the hosts on the switches cabled to it.
  bool furtherOn(const std::string& port1, const std::string& second, const Link& link1) {
    std::string_view n2 = deviceOf(second);
    for (int m = 1; m <= 8; ++m) {
      std::string port2 = switchPort(n2, m);
      std::string third = cableEnd(store_, port2);
      if (third.empty()) continue;
      // Level 2: a device two switches further.
      if (reached(third, false, link1.reaches(vd_), [&] {
            return say(tt::kLinkNotCarrying, {portName(port1), portName(second), vd_});
          })) {
        return true;
      }
      // Level 3: a host cabled to the third switch.
      if (!pccompip(store_, target_, deviceOf(third))) continue;
      Link link2 = deliveryLink(store_, port2, third);
      if (link1.reaches(vd_) && link2.reaches(vd_)) return found(portName(third));
      why_.suspect([&] {
        if (!link1.reaches(vd_)) {
          return say(tt::kLinkNotCarrying, {portName(port1), portName(second), vd_});
        }
        return say(tt::kLinkNotCarrying, {portName(port2), portName(third), vd_});
      });
    }
    return false;
  }

  bool found(std::string_view where) {
    why_.step([&] { return say(tt::kFoundBehind, {portName(port_), where}); });
    return true;
  }

  const Store& store_;
  std::string_view target_;
  const std::string& vd_;  // the destination VLAN
  const std::string& port_;
  DeliveryTrace& why_;
  std::string buffer_;
};

}  // namespace

bool ipcomp(Lab& lab, std::string_view interfaceValue, std::string_view target, ReachTrace* trace) {
  const Store& store = lab.store();
  const ReachabilityValues& reach = lab.reach;
  if (interfaceValue.empty() || netid(interfaceValue) != reach.destinationNetwork) return false;
  std::string_view own = addressPart(interfaceValue);
  DeliveryTrace why(trace);
  if (own == target) {
    why.step([&] { return say(tt::kInterfaceIsTarget, {interfaceValue}); });
    return true;  // the target is this interface itself
  }

  // The port of the interface (a sub-interface's parent) and its router.
  std::string port = searchjk(lab, own);
  std::string_view router = deviceOf(port);
  std::string binding = store.readString(router, keys::outboundFilter(port));
  std::string rule;
  if (!fullCheckPasses(lab, reach.sourceAddress, target, binding,
                       trace != nullptr ? &rule : nullptr)) {
    why.suspect([&] {
      std::string number = binding.substr(0, binding.find('@'));
      std::string decided = rule.empty() ? std::string(tt::kDefaultAction) : say(tt::kRule, {rule});
      return say(tt::kFilterDenies,
                 {portName(port), tt::kOut, number, reach.sourceAddress, target, decided});
    });
    return false;
  }
  // A router console pings from the router itself, which needs no routing to answer.
  if (store.readString(router, keys::kIpRouting) != "yes" &&
      reach.sourceConsole != ConsoleKind::Router) {
    why.suspect([&] { return say(tt::kNoRouting, {router}); });
    return false;
  }
  return DeliverySearch(store, target, reach.destinationVlan, port, why).run();
}

bool findip(Lab& lab, std::string_view router, ReachTrace* trace) {
  const Store& store = lab.store();
  for (const AddressKey& key : kAddressKeys) {
    if (!interfaceUsable(store, router, key.parent)) {
      // An interface in the target's network that cannot be used is worth naming.
      std::string value = trace != nullptr ? routerAddress(store, router, key) : std::string();
      if (!value.empty()) {
        try {
          if (netid(value) == lab.reach.destinationNetwork) {
            std::string port = portOf(router, key.parent);
            trace->suspect(isUp(store, port)
                               ? say(tt::kNotCabled, {portName(port)})
                               : say(tt::kPortShut, {router, portName(port).substr(4)}));
          }
        } catch (const InvalidIntegerError&) {
        }
      }
      continue;
    }
    if (ipcomp(lab, routerAddress(store, router, key), lab.reach.target, trace)) return true;
  }
  return false;
}

}  // namespace lanmora
