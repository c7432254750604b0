#include "engine/dynamic_routes.h"

#include <algorithm>
#include <vector>

#include "core/address.h"
#include "core/device.h"
#include "core/errors.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "engine/delivery.h"
#include "engine/lookup.h"
#include "engine/ports.h"

namespace lanmora {

namespace {

constexpr int kPasses = 5;  // how far a route travels

bool runsRouting(const Store& store, std::string_view router) {
  return store.readString(router, keys::kRip) == "yes" ||
         store.readString(router, keys::kOspf) == "yes";
}

// The text a network is recognised by: its network address up to and including the dot of its
// first ".0" (10.0.0.0 -> "10.", 192.168.1.0 -> "192.168.1."). A network without ".0", such as
// 192.168.1.128, has none.
std::string networkPrefixOf(std::string_view value) {
  std::string network = netid(value);
  std::size_t zero = network.find(".0");
  if (zero == std::string::npos) return {};
  std::string prefix = network.substr(0, zero + 1);
  std::size_t blank = prefix.find(' ');
  if (blank != std::string::npos) prefix.erase(blank);
  return prefix;
}

// Whether an item of a "|"-terminated list begins with `text`. A network is known by the start
// of an address: the same text inside one (an inner octet, a mask, a next hop) says nothing, as
// "10." in 192.168.10.1 or "55." in every mask 255.x.
bool beginsAnItem(std::string_view list, std::string_view text) {
  for (std::size_t at = list.find(text); at != std::string_view::npos;
       at = list.find(text, at + 1)) {
    if (at == 0 || list[at - 1] == '|') return true;
  }
  return false;
}

const std::string& networkPrefix(RouteLearning& learning, std::string_view value) {
  auto known = learning.prefixes.find(value);
  if (known == learning.prefixes.end()) {
    known = learning.prefixes.emplace(std::string(value), networkPrefixOf(value)).first;
  }
  return known->second;
}

}  // namespace

bool netwk(RouteLearning& learning, std::string_view value) {
  if (contains(learning.networks, "all")) return true;
  for (const std::string& item : listItems(learning.networks)) {
    const std::string& prefix = networkPrefix(learning, item);
    if (!prefix.empty() && startsWith(value, prefix)) return true;
  }
  return false;
}

std::string routeadd(RouteLearning& learning, std::string list, std::string_view value) {
  // Without a prefix the address value itself tells a known route, so that a subnet such as a
  // /30 serial link is not added again on every pass.
  const std::string& prefix = networkPrefix(learning, value);
  std::string_view known = prefix.empty() ? value : std::string_view(prefix);
  if (beginsAnItem(learning.ownAddresses, known) || beginsAnItem(list, known)) return list;
  list += value;
  list += " ";
  list += learning.nextHop;
  list += "|";
  return list;
}

std::optional<Neighbour> neighbourOver(const Store& store, std::string_view farEnd,
                                       std::string_view ownPort) {
  if (isHostPort(farEnd)) return std::nullopt;
  std::string neighbourPort(farEnd);
  bool throughSwitch = isSwitchPort(farEnd);
  if (throughSwitch) {
    neighbourPort = findro(store, farEnd);
    if (neighbourPort.empty()) return std::nullopt;
  }
  std::string neighbour(deviceOf(neighbourPort));
  neighbourPort = stripFirstEndMark(neighbourPort);
  std::string back = cableEnd(store, neighbourPort);
  if (back.empty() || store.readString(neighbour, keys::kIpRouting) != "yes") return std::nullopt;

  // The link is in one network: the learning router's port and the neighbour's. (Through a
  // switch the neighbour's cable ends on the switch, so the learning router's own port is the
  // one to compare with.)
  std::string_view linkPort = throughSwitch ? ownPort : std::string_view(back);
  std::string ours = store.readString(deviceOf(linkPort), keys::address(linkPort));
  std::string theirs = store.readString(neighbour, keys::address(neighbourPort));
  if (ours.empty() || theirs.empty() || netid(ours) != netid(theirs)) return std::nullopt;
  if (!isUp(store, neighbourPort)) return std::nullopt;
  std::string_view nextHop = addressPart(theirs);
  if (nextHop.empty() || !runsRouting(store, neighbour)) return std::nullopt;
  return Neighbour{std::move(neighbour), std::string(nextHop)};
}

void readip(const Store& store, RouteLearning& learning, std::string& list,
            const Neighbour& neighbour) {
  learning.nextHop = neighbour.nextHop;
  if (learning.pass == 1) {
    // The neighbour's own networks, as far as its network statements give them.
    learning.networks = store.readString(neighbour.router, keys::kRoutingNetworks);
    if (learning.networks.empty()) return;
    for (const AddressKey& key : kAddressKeys) {
      std::string value = routerAddress(store, neighbour.router, key);
      if (!value.empty() && interfaceUsable(store, neighbour.router, key.parent) &&
          netwk(learning, value)) {
        list = routeadd(learning, std::move(list), value);
      }
    }
    return;
  }
  auto known = learning.lists.find(neighbour.router);
  std::string stored;
  if (known == learning.lists.end())
    stored = store.readString(neighbour.router, keys::kComputedRoutes);
  const std::string& learnt = known != learning.lists.end() ? known->second : stored;
  for (const std::string& item : listItems(learnt)) {
    list = routeadd(learning, std::move(list), word(item, 1) + " " + word(item, 2));
  }
}

namespace {

// A router taking part in the computation, with what does not change while it runs.
struct Learner {
  struct Link {
    Neighbour neighbour;
    int seen = -1;  // version of the neighbour's list learnt from last (later passes)
  };
  std::string router;
  std::string ownAddresses;
  std::vector<Link> links;
};

std::vector<Learner> learners(const Store& store) {
  std::vector<Learner> result;
  for (std::string_view router : tags::kRouters) {
    if (store.readString(router, keys::kRoutingNetworks).empty() || !runsRouting(store, router) ||
        store.readString(router, keys::kIpRouting) != "yes") {
      continue;
    }
    Learner learner{std::string(router), {}, {}};
    for (const AddressKey& key : kAddressKeys) {
      std::string value = routerAddress(store, router, key);
      if (!value.empty()) learner.ownAddresses += value + "|";
    }
    for (std::string_view interfaceTag : tags::kRouterAddressed) {
      std::string port = portOf(router, interfaceTag);
      std::string cable = store.readString(router, keys::cable(port));
      if (!isUp(store, port) || cable.empty()) continue;
      try {
        if (auto neighbour = neighbourOver(store, cable, port)) {
          learner.links.push_back({std::move(*neighbour)});
        }
      } catch (const InvalidIntegerError&) {
        // A link whose addresses cannot be read teaches nothing.
      }
    }
    result.push_back(std::move(learner));
  }
  return result;
}

}  // namespace

void computeRoutes(Lab& lab) {
  Store& store = lab.store();
  // Every list is built afresh, each router's taken up before the next router learns, so later
  // routers of a pass already see what earlier ones learnt in it. Nothing else changes while
  // the passes run: the links are judged once, and a neighbour whose list is the same as when
  // it was last learnt from has nothing new to teach. The lists are written at the end, only
  // where they changed: the pass follows every drawing pass, and mostly nothing changes.
  std::vector<Learner> taking = learners(store);
  RouteLearning learning;
  std::map<std::string, int, std::less<>> versions;
  for (std::string_view router : tags::kRouters) {
    learning.lists.emplace(router, std::string());
    versions.emplace(router, 0);
  }
  auto versionOf = [&](const std::string& router) {
    auto found = versions.find(router);
    return found == versions.end() ? 0 : found->second;
  };
  for (learning.pass = 1; learning.pass <= kPasses; ++learning.pass) {
    for (Learner& learner : taking) {
      std::string& list = learning.lists.find(learner.router)->second;
      learning.ownAddresses = learner.ownAddresses;
      for (Learner::Link& link : learner.links) {
        if (learning.pass > 1) {
          int version = versionOf(link.neighbour.router);
          if (version == link.seen) continue;
          link.seen = version;
        }
        std::size_t before = list.size();
        try {
          readip(store, learning, list, link.neighbour);
        } catch (const InvalidIntegerError&) {
          list.resize(before);  // a neighbour whose addresses cannot be read teaches nothing
        }
        if (list.size() != before) ++versions.find(learner.router)->second;
      }
    }
  }

  Store::Batch batch(store);
  for (std::string_view router : tags::kRouters) {
    auto learner = std::find_if(taking.begin(), taking.end(),
                                [&](const Learner& l) { return l.router == router; });
    if (learner == taking.end()) {
      store.deleteKey(router, keys::kComputedRoutes);
      continue;
    }
    const std::string& list = learning.lists.find(router)->second;
    if (store.hasKey(router, keys::kComputedRoutes) &&
        store.readString(router, keys::kComputedRoutes) == list)
      continue;
    // A new list goes to the end of the router's section, as a key written afresh does.
    store.deleteKey(router, keys::kComputedRoutes);
    store.writeString(router, keys::kComputedRoutes, list);
  }
}

}  // namespace lanmora
