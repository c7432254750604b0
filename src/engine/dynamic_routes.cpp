#include "engine/dynamic_routes.h"

#include "core/address.h"
#include "core/device.h"
#include "core/errors.h"
#include "core/text.h"
#include "engine/delivery.h"
#include "engine/lookup.h"
#include "engine/ports.h"

namespace lanmora {

namespace {

constexpr int kPasses = 5;  // how far a route travels

bool runsRouting(const Store& store, std::string_view router) {
  return store.readString(router, "rip") == "yes" || store.readString(router, "ospf") == "yes";
}

// The text a network is recognised by: its network address up to and including the dot of its
// first ".0" (10.0.0.0 -> "10.", 192.168.1.0 -> "192.168.1."). A network without ".0", such as
// 192.168.1.128, has none.
std::string networkPrefix(std::string_view value) {
  std::string network = netid(value);
  std::size_t zero = network.find(".0");
  if (zero == std::string::npos) return {};
  std::string prefix = network.substr(0, zero + 1);
  std::size_t blank = prefix.find(' ');
  if (blank != std::string::npos) prefix.erase(blank);
  return prefix;
}

}  // namespace

void scheduleRoutes(Lab& lab) {
  lab.timers().start(TimerId::Routes, kRoutesIntervalMs);
}

void deleteRoutes(Store& store) {
  Store::Batch batch(store);
  for (std::string_view router : tags::kRouters)
    store.deleteKey(router, "route");
}

bool netwk(const RouteLearning& learning, std::string_view value) {
  if (contains(learning.networks, "all")) return true;
  for (const std::string& item : listItems(learning.networks)) {
    std::string prefix = networkPrefix(item);
    if (!prefix.empty() && startsWith(value, prefix)) return true;
  }
  return false;
}

std::string routeadd(const RouteLearning& learning, std::string list, std::string_view value) {
  // Without a prefix the address value itself tells a known route, so that a subnet such as a
  // /30 serial link is not added again on every pass.
  std::string prefix = networkPrefix(value);
  std::string_view known = prefix.empty() ? value : std::string_view(prefix);
  if (contains(learning.ownAddresses, known) || contains(list, known)) return list;
  list += value;
  list += " ";
  list += learning.nextHop;
  list += "|";
  return list;
}

std::string readip(const Store& store, RouteLearning& learning, std::string list,
                   std::string_view farEnd, std::string_view ownPort) {
  if (isHostPort(farEnd)) return list;
  std::string neighbourPort(farEnd);
  bool throughSwitch = isSwitchPort(farEnd);
  if (throughSwitch) {
    neighbourPort = findro(store, farEnd);
    if (neighbourPort.empty()) return list;
  }
  std::string neighbour(deviceOf(neighbourPort));
  neighbourPort = stripFirstEndMark(neighbourPort);
  std::string back = cableEnd(store, neighbourPort);
  if (back.empty() || store.readString(neighbour, "ip routing") != "yes") return list;

  // The link is in one network: the learning router's port and the neighbour's. (Through a
  // switch the neighbour's cable ends on the switch, so the learning router's own port is the
  // one to compare with.)
  std::string_view linkPort = throughSwitch ? ownPort : std::string_view(back);
  std::string ours = store.readString(deviceOf(linkPort), std::string(linkPort) + " ip");
  std::string theirs = store.readString(neighbour, neighbourPort + " ip");
  if (ours.empty() || theirs.empty() || netid(ours) != netid(theirs)) return list;
  if (!isUp(store, neighbourPort)) return list;
  std::string_view nextHop = addressPart(theirs);
  if (nextHop.empty() || !runsRouting(store, neighbour)) return list;
  learning.nextHop = std::string(nextHop);

  if (learning.pass == 1) {
    // The neighbour's own networks, as far as its network statements give them.
    learning.networks = store.readString(neighbour, "network");
    if (learning.networks.empty()) return list;
    for (const AddressKey& key : kAddressKeys) {
      std::string value = routerAddress(store, neighbour, key);
      if (!value.empty() && wk(store, neighbour, key.parent) && netwk(learning, value)) {
        list = routeadd(learning, std::move(list), value);
      }
    }
    return list;
  }
  // What the neighbour has learnt itself, now through the neighbour.
  auto known = learning.lists.find(neighbour);
  std::string learnt =
      known != learning.lists.end() ? known->second : store.readString(neighbour, "route");
  for (const std::string& item : listItems(learnt)) {
    list = routeadd(learning, std::move(list), word(item, 1) + " " + word(item, 2));
  }
  return list;
}

void computeRoutes(Lab& lab) {
  Store& store = lab.store();
  // The lists are built afresh, each router's stored before the next router learns, so later
  // routers of a pass already see what earlier ones learnt in it. They are kept here while the
  // passes run and written at the end, only where they changed: the pass follows every
  // drawing pass, and mostly nothing changes.
  RouteLearning learning;
  std::map<std::string, bool, std::less<>> takesPart;
  for (std::string_view router : tags::kRouters) {
    learning.lists.emplace(router, std::string());
    takesPart.emplace(router, !store.readString(router, "network").empty() &&
                                  runsRouting(store, router) &&
                                  store.readString(router, "ip routing") == "yes");
  }
  for (learning.pass = 1; learning.pass <= kPasses; ++learning.pass) {
    for (std::string_view router : tags::kRouters) {
      if (!takesPart.find(router)->second) continue;
      learning.ownAddresses.clear();
      for (const AddressKey& key : kAddressKeys) {
        learning.ownAddresses += routerAddress(store, router, key);
      }
      std::string list = learning.lists.find(router)->second;
      for (std::string_view interfaceTag : tags::kRouterAddressed) {
        std::string port = portOf(router, interfaceTag);
        std::string cable = store.readString(router, cableKey(port));
        if (!isUp(store, port) || cable.empty()) continue;
        try {
          list = readip(store, learning, list, cable, port);
        } catch (const InvalidIntegerError&) {
          // A neighbour whose address cannot be read teaches nothing.
        }
      }
      learning.lists.find(router)->second = std::move(list);
    }
  }

  Store::Batch batch(store);
  for (std::string_view router : tags::kRouters) {
    if (!takesPart.find(router)->second) {
      store.deleteKey(router, "route");
      continue;
    }
    const std::string& list = learning.lists.find(router)->second;
    if (store.hasKey(router, "route") && store.readString(router, "route") == list) continue;
    // A new list goes to the end of the router's section, as a key written afresh does.
    store.deleteKey(router, "route");
    store.writeString(router, "route", list);
  }
}

}  // namespace lanmora
