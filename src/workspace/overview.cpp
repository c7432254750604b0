#include "workspace/overview.h"

#include <array>

#include "core/device.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "workspace/texts.h"

namespace lanmora {

namespace {

constexpr std::string_view kYes = "yes";

struct RouterInterfaceLabel {
  std::string_view interfaceTag;
  std::string_view label;
};
constexpr std::array<RouterInterfaceLabel, 4> kRouterLabels = {{
    {"f0", " E0: "},
    {"f1", " E1: "},
    {"s0", " S0: "},
    {"s1", " S1: "},
}};

// "SWAf1|SWAf2|" -> "F0/1,F0/2,". Each member holding a lower-case "f" (the device tag before
// it, one port digit after it, the ending bar) becomes "F0/" + digit + ","; whatever stands
// before the member stays.
std::string rewriteMembers(std::string members) {
  // Every round removes a lower-case "f"; only a port digit that is itself an "f" can bring one
  // back, and that one is removed in turn. The bound only guards against malformed lists.
  for (std::size_t round = 0; round <= members.size(); ++round) {
    std::size_t f = members.find('f');
    if (f == std::string::npos) break;
    std::size_t start = f >= 3 ? f - 3 : 0;
    std::string digit = members.substr(f + 1, 1);
    std::size_t end = std::min(members.size(), f + 3);
    members.replace(start, end - start, "F0/" + digit + ",");
  }
  return members;
}

void addSwitch(const Store& store, std::string_view tag, std::vector<std::string>& lines) {
  std::string sw(tag);
  for (std::string_view interfaceTag : tags::kSwitchInterfaces) {
    std::string port = portOf(tag, interfaceTag);
    // The switch commands mark a trunk by the port's link-type key and delete its own key;
    // older files hold the word "trunk" in the port's own key instead.
    if (store.readString(sw, keys::accessVlan(port)) == "trunk" ||
        store.readString(sw, keys::trunk(port)) == kYes) {
      lines.push_back(port + "=trunk");
    }
  }
  for (int number = 1; number <= 8; ++number) {
    std::string value = store.readString(sw, keys::address(sw + "v" + std::to_string(number)));
    if (!value.empty()) lines.push_back(sw + "vlan" + std::to_string(number) + " ip " + value);
  }
  if (store.readString(sw, keys::kIpRouting) == kYes) lines.push_back(sw + " ip routing: yes");
  for (const std::string& item : listItems(store.readString(sw, keys::kVlanList))) {
    if (item == "1") continue;
    std::string id = contains(item, " ") ? std::string(before(item, " ")) : item;
    lines.push_back(sw + " vlan" + id + ": " +
                    rewriteMembers(store.readString(sw, keys::vlanMembers(id))));
  }
}

void addRouter(const Store& store, std::string_view tag, std::vector<std::string>& lines) {
  std::string router(tag);
  for (const RouterInterfaceLabel& interface : kRouterLabels) {
    std::string port = portOf(tag, interface.interfaceTag);
    std::string head = router + std::string(interface.label);
    // "*" marks an interface that was never brought up.
    bool up = store.readString(router, keys::shutdownState(interface.interfaceTag)) == "up";
    std::string primary = store.readString(router, keys::address(port));
    if (!primary.empty()) lines.push_back(head + primary + " " + (up ? "" : "*"));
    for (auto key : {keys::firstSubAddress, keys::secondSubAddress}) {
      std::string value = store.readString(router, key(port));
      if (!value.empty()) lines.push_back(head + value);
    }
  }
  std::string routes = store.readString(router, keys::kStaticRoutes);
  if (!routes.empty()) {
    lines.push_back(router + " Static-route:");
    for (const std::string& route : listItems(routes))
      lines.push_back(route);
  }
  if (store.readString(router, keys::kRip) == kYes) lines.push_back(router + " rip: yes");
  if (store.readString(router, keys::kIpRouting) == kYes)
    lines.push_back(router + " ip routing: yes");
  std::string networks = store.readString(router, keys::kRoutingNetworks);
  if (!networks.empty()) lines.push_back(" network=" + networks.substr(0, networks.size() - 1));
}

}  // namespace

std::string_view ConfigurationOverview::caption() {
  return workspace_texts::kOverviewCaption;
}

std::vector<std::string> ConfigurationOverview::build(const Store& store,
                                                      const ReachabilityValues& reach) {
  std::vector<std::string> lines;
  for (std::string_view host : tags::kHosts) {
    std::string value = store.readString(host, keys::address(host));
    if (!value.empty()) lines.push_back(std::string(host) + ": " + value);
  }
  lines.emplace_back();
  for (std::size_t letter = 0; letter < tags::kSwitches.size(); ++letter) {
    addSwitch(store, tags::kSwitches[letter], lines);
    addRouter(store, tags::kRouters[letter], lines);
  }
  lines.push_back(std::string(workspace_texts::kSourceVlan) + reach.sourceVlan +
                  std::string(workspace_texts::kDestinationVlan) + reach.destinationVlan);
  return lines;
}

void ConfigurationOverview::show() {
  lines_.clear();
  shown_ = true;
  lab_.shell().showWindow(WindowId::Overview);
  lines_ = build(lab_.store(), lab_.reach);
}

void ConfigurationOverview::refreshIfShown() {
  // The text follows the store while the window stays where it is: bringing it to the front
  // would take the activation from the console being typed into, whose caption would start
  // again from its title.
  if (shown_) lines_ = build(lab_.store(), lab_.reach);
}

void ConfigurationOverview::close() {
  if (!shown_) return;
  shown_ = false;
  lab_.shell().closeWindow(WindowId::Overview);
}

std::string ConfigurationOverview::text() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines_[i];
  }
  return text;
}

}  // namespace lanmora
