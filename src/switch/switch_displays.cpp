#include "switch/switch_displays.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/device.h"
#include "core/line_cut.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "engine/delivery.h"
#include "switch/switch_texts.h"
#include "switch/vlan_membership.h"

namespace lanmora {

namespace {

// The line of the current configuration that starts the NULL0 interface, after the Ethernet
// ports.
constexpr std::size_t kNullInterfaceLine = 50;

// Ports f1..f8 as their numbers.
constexpr std::string_view kPortNumbers[] = {"1", "2", "3", "4", "5", "6", "7", "8"};

void addLines(Terminal& screen, const auto& lines) {
  for (std::string_view line : lines)
    screen.addLine(line);
}

// Restores the store's own file when the saved configuration has been shown, whatever happens.
class StoreFileSwap {
 public:
  StoreFileSwap(Store& store, const std::filesystem::path& other)
      : store_(store), own_(store.file()) {
    store_.reopen(other);
  }
  ~StoreFileSwap() { store_.reopen(own_); }
  StoreFileSwap(const StoreFileSwap&) = delete;
  StoreFileSwap& operator=(const StoreFileSwap&) = delete;

 private:
  Store& store_;
  std::filesystem::path own_;
};

// A trunk leaving `port`: both ends are trunks with 802.1Q encapsulation.
struct Trunk {
  std::string farPort;
  std::string allowedHere;
  std::string allowedThere;
};

bool isTaggedTrunk(const Store& store, std::string_view port) {
  std::string_view device = deviceOf(port);
  return !store.readString(device, keys::trunk(port)).empty() &&
         !store.readString(device, keys::trunkEncapsulation(port)).empty();
}

std::optional<Trunk> trunkFrom(const Store& store, std::string_view port) {
  std::string cable = stripFirstEndMark(store.readString(deviceOf(port), keys::cable(port)));
  if (cable.empty() || !isTaggedTrunk(store, port) || !isTaggedTrunk(store, cable)) {
    return std::nullopt;
  }
  return Trunk{cable, store.readString(deviceOf(port), keys::trunkAllowed(port)),
               store.readString(deviceOf(cable), keys::trunkAllowed(cable))};
}

struct VtpServer {
  std::string device;
  // The permitted lists of the trunk ports on the way; a hop not taken permits everything.
  std::array<std::string, 4> allowed{"all", "all", "all", "all"};
};

// Whether `device` serves the VTP domain of `sw`. A switch that was never given a VTP mode
// serves when it is the direct neighbour (`unsetServes`), not one hop further.
bool servesDomainOf(const Store& store, std::string_view device, std::string_view sw,
                    bool unsetServes) {
  return store.readString(device, keys::kVtpMode, unsetServes ? "server" : "") == "server" &&
         store.readString(device, keys::kVtpDomain) == store.readString(sw, keys::kVtpDomain) &&
         store.readString(device, keys::kVtpPassword) == store.readString(sw, keys::kVtpPassword);
}

// The VTP server a client reaches over its trunks, directly or one switch further.
std::optional<VtpServer> findVtpServer(const Store& store, std::string_view sw) {
  for (std::string_view n : kPortNumbers) {
    std::optional<Trunk> first = trunkFrom(store, std::string(sw) + "f" + std::string(n));
    if (!first) continue;
    std::string neighbour(deviceOf(first->farPort));
    if (servesDomainOf(store, neighbour, sw, true)) {
      return VtpServer{neighbour, {first->allowedHere, first->allowedThere, "all", "all"}};
    }
    for (std::string_view m : kPortNumbers) {
      std::optional<Trunk> second = trunkFrom(store, neighbour + "f" + std::string(m));
      if (!second) continue;
      std::string further(deviceOf(second->farPort));
      if (servesDomainOf(store, further, sw, false)) {
        return VtpServer{
            further,
            {first->allowedHere, first->allowedThere, second->allowedHere, second->allowedThere}};
      }
    }
  }
  return std::nullopt;
}

bool permittedEverywhere(const VtpServer& server, std::string_view id) {
  for (const std::string& allowed : server.allowed) {
    if (!trunkPermits(allowed, id)) return false;
  }
  return true;
}

// One row of the VLAN table for a list item ("10", or "2 name sales").
std::string vlanRow(const Store& store, std::string_view sw, std::string_view item) {
  std::string id = cut::firstWord(item);
  std::string name;
  if (contains(item, " ")) {
    name = cut::afterWordAndBlank(item, "name");
  } else {
    name = id == "1" ? "default" : "Vlan0" + id;
  }
  std::vector<std::string> members = listItems(store.readString(sw, keys::vlanMembers(id)));
  if (id == "1") {
    // A port that names no VLAN (its VLAN was deleted, or it left an access VLAN) is in VLAN 1,
    // as the reachability engine treats it; trunks are shown as they are listed.
    for (std::string_view n : kPortNumbers) {
      std::string port = std::string(sw) + "f" + std::string(n);
      if (store.readString(sw, keys::accessVlan(port)).empty() &&
          store.readString(sw, keys::trunk(port)).empty() &&
          std::find(members.begin(), members.end(), port) == members.end()) {
        members.push_back(port);
      }
    }
  }
  std::string ports;
  for (const std::string& port : members) {
    if (!ports.empty()) ports += ", ";
    ports += "F0/" + cut::copy(port, 5);
  }
  return id + "      " + name + "  " + "Active" + "  " + ports;
}

void showLinkAggregation(Lab& lab, Terminal& screen) {
  screen.addLine(std::string(switch_texts::kLinkAggregation) +
                 lab.store().readString(lab.currentSwitch, keys::kLinkAggregation));
  screen.addLine("");
}

struct Display {
  std::string_view word;  // besides "dis"
  void (*show)(Lab&, Terminal&);
};

// Tried in this order: " save" must not be taken for anything else.
const Display kDisplays[] = {
    {" cur", shrun},
    {" save", shsta},
    {" vlan", shvln},
    {" vtp", shvtp},
    {" link", showLinkAggregation},
};

}  // namespace

bool runSwitchDisplay(Lab& lab, Terminal& screen, std::string_view line) {
  if (!contains(line, "dis")) return false;
  for (const Display& display : kDisplays) {
    if (contains(line, display.word)) {
      display.show(lab, screen);
      return true;
    }
  }
  return false;
}

void shrun(Lab& lab, Terminal& screen) {
  const Store& store = lab.store();
  const std::string& sw = lab.currentSwitch;
  auto read = [&](std::string_view key) { return store.readString(sw, key); };

  std::vector<std::string> text(switch_texts::kConfigurationTemplate.begin(),
                                switch_texts::kConfigurationTemplate.end());
  text[18] += lab.settings().radiusKey();
  text[1] = "hostname   " + read(keys::kHostname);
  text[2] = "super password " + read(keys::kSuperPassword);
  // VLAN interfaces 2..6 take the place of parts of the RADIUS block.
  for (std::size_t k = 2; k <= 6; ++k) {
    std::string address = read(keys::address(sw + "v" + std::to_string(k)));
    if (address.empty()) continue;
    text[3 * k - 2] = "vlan " + std::to_string(k);
    text[3 * k - 1] = " ip address " + address;
    text[3 * k] = "";
  }
  text[21] = " ip address " + read(keys::address(sw));
  text[22] = " ip route-static (default gateway) " + read(keys::gateway(sw));
  text[54] = "password " + read(keys::kConsolePassword);
  text[56] = "password " + read(keys::kVtyPassword);
  text[57] = read(keys::kVtyLogin);

  for (std::size_t n = 1; n <= 8; ++n) {
    std::string port = sw + "f" + std::to_string(n);
    std::string& first = text[27 + 3 * (n - 1)];   // "#" unless the port is in a VLAN or a trunk
    std::string& second = text[28 + 3 * (n - 1)];  // "#" followed by the port's settings
    if (std::string value = read(keys::flowControl(port)); !value.empty()) {
      second = "flow-control: " + value;
    }
    if (std::string value = read(keys::duplex(port)); !value.empty())
      second += "  duplex: " + value;
    if (std::string value = read(keys::speed(port)); !value.empty()) second += "   speed: " + value;
    if (std::string value = read(keys::crossover(port)); !value.empty())
      second += "   mdi: " + value;
    if (std::string value = read(keys::accessVlan(port)); !value.empty()) first = "vlan :" + value;
    if (read(keys::trunk(port)) == "yes") first = "port link-type trunk";
    if (std::string value = read(keys::trunkAllowed(port)); !value.empty()) {
      second = "port trunk permit vlan: " + value;
    }
    if (!read(keys::trunkEncapsulation(port)).empty()) second += "  dot1q: yes";
  }
  // The mirroring settings stand after the Ethernet ports, as they were typed.
  std::vector<std::string> mirroring;
  if (std::string value = read(keys::kMonitorPort); !value.empty()) {
    mirroring.push_back("monitor-port " + value);
  }
  if (std::string value = read(keys::kPortMirror); !value.empty()) {
    mirroring.push_back("port mirror " + value);
  }
  if (!mirroring.empty()) {
    mirroring.emplace_back("#");
    text.insert(text.begin() + kNullInterfaceLine, mirroring.begin(), mirroring.end());
  }
  addLines(screen, text);
}

void shsta(Lab& lab, Terminal& screen) {
  StoreFileSwap saved(lab.store(), lab.pathOf(Lab::kSavedFile));
  shrun(lab, screen);
}

void shvln(Lab& lab, Terminal& screen) {
  const Store& store = lab.store();
  const std::string& sw = lab.currentSwitch;
  std::string list = store.readString(sw, keys::kVlanList);
  if (store.readString(sw, keys::kVtpMode) == "client") {
    if (std::optional<VtpServer> server = findVtpServer(store, sw)) {
      for (const std::string& item : listItems(store.readString(server->device, keys::kVlanList))) {
        std::string id = cut::firstWord(item);
        if (!vlanListed(list, id) && permittedEverywhere(*server, id)) list += id + "|";
      }
    }
  }
  addLines(screen, switch_texts::kVlanTableHead);
  for (const std::string& item : listItems(list))
    screen.addLine(vlanRow(store, sw, item));
  addLines(screen, switch_texts::kVlanTableTail);
}

void shvtp(Lab& lab, Terminal& screen) {
  const Store& store = lab.store();
  const std::string& sw = lab.currentSwitch;
  screen.addLine("");
  screen.addLine(std::string(switch_texts::kVtpDomain) + store.readString(sw, keys::kVtpDomain));
  screen.addLine(std::string(switch_texts::kVtpMode) + store.readString(sw, keys::kVtpMode));
  screen.addLine(std::string(switch_texts::kVtpPassword) +
                 store.readString(sw, keys::kVtpPassword));
  screen.addLine("");
}

}  // namespace lanmora
