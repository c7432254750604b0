/*
 * Answers the router console's display commands from the settings in the lab's store. runDisplay
 * tests the console line against a table and calls the display of the first row that holds. The
 * configuration and interface displays copy a template and overwrite rows by index, so templates
 * and indexes must change together. Settings come from the section of lab.currentRouter, except
 * the NAT pool, which is in the shared section, and a neighbour's host name, which is in its own.
 * The saved configuration is the current-configuration display run while the store is switched to
 * the saved file.
 */
#include "router/displays.h"

#include <array>
#include <filesystem>

#include "core/device.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "engine/routing_table.h"
#include "router/router_texts.h"

namespace lanmora::router {

namespace {

std::string readKey(const Lab& lab, std::string_view key, std::string_view fallback = {}) {
  return lab.store().readString(lab.currentRouter, key, fallback);
}

template <typename Lines>
void addLines(Terminal& console, const Lines& lines) {
  for (const auto& line : lines)
    console.addLine(line);
}

// Where an interface's lines stand in the current-configuration template. The address line
// comes first, then the second address, the inbound and the outbound filter; an Ethernet block
// shows its state on the outbound line when it has no outbound filter, a serial block always
// on the line after it. Each block names its own sub-interfaces (Ethernet1's as e1.1, e1.2).
struct ConfigurationBlock {
  std::string_view tag;
  // Zero-based row in the template; the block's other rows are counted from it.
  std::size_t addressLine;
  std::string_view firstSubLabel;
  std::string_view secondSubLabel;
  bool serial;
};
// With their clock and state rows the blocks cover rows 15-19, 21-25, 27-32 and 35-40, so none
// writes into the next one's rows.
constexpr std::array<ConfigurationBlock, 4> kBlocks = {{
    {"f0", 15, "e0.1 ip: ", "e0.2 ip: ", false},
    {"f1", 21, "e1.1 ip: ", "e1.2 ip: ", false},
    {"s0", 28, "s0.1 ip: ", "s0.2 ip: ", true},
    {"s1", 36, "s1.1 ip: ", "s1.2 ip: ", true},
}};
// Zero-based rows after the interface blocks. They are used without a range check, so the template
// needs at least 52 rows, and a row inserted above them shifts these numbers and the address lines
// of the blocks.
constexpr std::size_t kRoutingLine = 42;
constexpr std::size_t kNetworkLine = 43;
constexpr std::size_t kIpRoutingLine = 46;
constexpr std::size_t kStaticRouteLine = 47;
constexpr std::size_t kConsoleLine = 48;
constexpr std::size_t kVtyPasswordLine = 50;
constexpr std::size_t kVtyLoginLine = 51;

// A filter binding holds the list number, "@" and then the rules; this takes the number.
std::string aclNumber(std::string_view binding) {
  return std::string(before(binding, "@"));
}

// Two kinds of key are used here: clock rate and shutdown state go by the bare tag ("s0"), while
// addresses, VLANs and filters go by the port name that portOf builds from router and tag. Rows
// with no setting keep the template's text, except the state row, which is written in either case.
void fillBlock(const Lab& lab, Rows& lines, const ConfigurationBlock& block) {
  std::string port = portOf(lab.currentRouter, block.tag);
  std::string tag(block.tag);
  std::size_t at = block.addressLine;
  if (block.serial) {
    std::string clock = readKey(lab, keys::clockRate(tag));
    // The clock rate stands on the row before the address, row 27 for s0.
    if (!clock.empty()) lines[at - 1] = "clock rate :" + clock;
  }
  std::string vlan1 = readKey(lab, keys::firstSubVlan(port));
  std::string vlan2 = readKey(lab, keys::secondSubVlan(port));
  std::string sub1 = vlan1.empty() ? std::string() : " 802.1q " + vlan1;
  std::string sub2 = vlan2.empty() ? std::string() : " 802.1q " + vlan2;
  std::string primary = readKey(lab, keys::address(port));
  std::string first = readKey(lab, keys::firstSubAddress(port));
  std::string second = readKey(lab, keys::secondSubAddress(port));
  // A primary address hides the first sub-interface's address, since both would take the same row.
  if (!primary.empty()) {
    lines[at] = "ip address: " + primary;
  } else if (!first.empty()) {
    lines[at] = std::string(block.firstSubLabel) + first + sub1;
  }
  if (!second.empty()) {
    // The label depends on what the address row now says, so that row must be filled first. After
    // "e0.1 ip: ..." the second address is labelled "e0.2 ip: "; after a primary address it is
    // "secondary ip ".
    std::string_view label = contains(lines[at], ".1 ip") ? block.secondSubLabel : "secondary ip ";
    lines[at + 1] = std::string(label) + second + sub2;
  }
  std::string in = readKey(lab, keys::inboundFilter(port));
  std::string out = readKey(lab, keys::outboundFilter(port));
  if (!in.empty()) lines[at + 2] = " access-list " + aclNumber(in) + " in";
  if (!out.empty()) lines[at + 3] = " access-list " + aclNumber(out) + " out";
  // For f0 (address row 15) the state goes on row 18, or on row 19 when an outbound filter has
  // taken 18. For s0 (address row 28) it is row 32 with or without a filter.
  std::size_t stateLine = block.serial || !out.empty() ? at + 4 : at + 3;
  // An unset state counts as shutdown, since only "up" gives "!".
  lines[stateLine] = readKey(lab, keys::shutdownState(tag)) == "up" ? "!" : "shutdown";
}

// Which template line says what, for display interface.
struct InterfaceDisplay {
  std::string_view tag;
  std::string_view title;  // "Ethernet0 is "
  std::string_view gap;    // the blanks before "line protocol"
  // Chooses the serial or the Ethernet template.
  bool serial;
};
constexpr std::array<InterfaceDisplay, 4> kInterfaceDisplays = {{
    {"f0", "Ethernet0 is ", "   ", false},
    {"f1", "Ethernet1 is ", "    ", false},
    {"s0", "Serial0 is ", "      ", true},
    {"s1", "Serial1 is ", "     ", true},
}};

// Local port names of the neighbour display, for f0, f1, s0, s1.
constexpr std::array<std::string_view, 4> kCdpLocalNames = {"f0/0", "f0/1", "s0/0", "s0/1"};

void showRoutingTable(Lab& lab, Terminal& console) {
  addLines(console, shiprou(lab));
}

// The pool is read from the shared section, so the display is the same whichever router is
// current.
void showPool(Lab& lab, Terminal& console) {
  console.addLine(lab.store().readString(keys::kSharedSection, keys::kNatPool));
}

void showVersion(Lab&, Terminal& console) {
  addLines(console, router_texts::kVersionBanner);
}

void showAllInterfaces(Lab& lab, Terminal& console) {
  for (std::string_view tag : tags::kRouterAddressed)
    shint(lab, console, tag);
}

// Both members are plain function pointers, so the lambdas in the table cannot capture anything;
// what they need comes in as arguments.
struct DisplayRow {
  std::string_view name;
  bool (*holds)(std::string_view line);
  void (*show)(Lab& lab, Terminal& console);
};

// The "]" ties the command to a prompt that ends in a square bracket, with "dis" directly after
// it. The words passed in start with a blank and are matched as fragments, so " ip ro" accepts
// both "dis ip ro" and "display ip routing-table".
bool dis(std::string_view line, std::string_view word) {
  return contains(line, "]dis") && contains(line, word);
}
bool disInterface(std::string_view line, std::string_view kind, std::string_view number) {
  return dis(line, " int") && contains(line, kind) && contains(line, number);
}

// Tried in order; a digit anywhere in the line counts, the prompt's included.
const DisplayRow kDisplays[] = {
    {"routing table", [](std::string_view l) { return dis(l, " ip ro"); }, showRoutingTable},
    {"access lists", [](std::string_view l) { return dis(l, " acl"); }, shaccess},
    {"CDP neighbours", [](std::string_view l) { return dis(l, " cdp"); }, shcdp},
    {"current configuration", [](std::string_view l) { return dis(l, " cur"); }, shrun},
    {"saved configuration", [](std::string_view l) { return dis(l, " sav"); }, shsta},
    {"NAT pool", [](std::string_view l) { return dis(l, " pool"); }, showPool},
    {"Ethernet0", [](std::string_view l) { return disInterface(l, " e", "0"); },
     [](Lab& lab, Terminal& console) { shint(lab, console, "f0"); }},
    {"Ethernet1", [](std::string_view l) { return disInterface(l, " e", "1"); },
     [](Lab& lab, Terminal& console) { shint(lab, console, "f1"); }},
    {"Serial0", [](std::string_view l) { return disInterface(l, " s", "0"); },
     [](Lab& lab, Terminal& console) { shint(lab, console, "s0"); }},
    {"Serial1", [](std::string_view l) { return disInterface(l, " s", "1"); },
     [](Lab& lab, Terminal& console) { shint(lab, console, "s1"); }},
    {"version", [](std::string_view l) { return dis(l, " ver"); }, showVersion},
    {"all interfaces", [](std::string_view l) { return dis(l, " int"); }, showAllInterfaces},
};

}  // namespace

// The first matching row wins, which is why the bare " int" row stands after the four
// single-interface rows: placed earlier it would take "dis int s1" as well. False means that
// nothing was written and the line is no display command known here.
bool runDisplay(Lab& lab, Terminal& console, std::string_view line) {
  for (const DisplayRow& row : kDisplays) {
    if (row.holds(line)) {
      row.show(lab, console);
      return true;
    }
  }
  return false;
}

// Works on a copy of the template, so rows filled for one router do not show up in the next
// display.
void shrun(Lab& lab, Terminal& console) {
  Rows lines(router_texts::kCurrentConfiguration.begin(),
             router_texts::kCurrentConfiguration.end());
  lines[6] = "sysname   " + readKey(lab, keys::kHostname, keys::kDefaultHostname);
  lines[7] = "super password " + readKey(lab, keys::kSuperPassword);
  for (const ConfigurationBlock& block : kBlocks)
    fillBlock(lab, lines, block);

  // This row is replaced even when no protocol is on; with both on it reads "rip ospf". The
  // network, ip routing and static route rows below are replaced only when there is something to
  // show.
  lines[kRoutingLine] = readKey(lab, keys::kRip) == "yes" ? "rip" : "";
  if (readKey(lab, keys::kOspf) == "yes") lines[kRoutingLine] += " ospf";
  std::string networks = readKey(lab, keys::kRoutingNetworks);
  if (!networks.empty()) lines[kNetworkLine] = "network " + networks;
  if (readKey(lab, keys::kIpRouting) == "yes") lines[kIpRoutingLine] = "ip routing";
  std::string routes = readKey(lab, keys::kStaticRoutes);
  if (!routes.empty()) lines[kStaticRouteLine] = "ip route-static " + routes;
  std::string consolePassword = readKey(lab, keys::kConsolePassword);
  if (!consolePassword.empty()) lines[kConsoleLine] = "console-password " + consolePassword;
  if (!readKey(lab, keys::kConsoleLogin).empty()) {
    // Puts the login note before what the row already holds, so it must come after the password
    // step, which overwrites the whole row.
    lines[kConsoleLine] = "console allow login. " + lines[kConsoleLine];
  }
  lines[kVtyPasswordLine] = "password " + readKey(lab, keys::kVtyPassword);
  lines[kVtyLoginLine] = readKey(lab, keys::kVtyLogin);
  addLines(console, lines);
}

// shrun reads through lab.store(), so switching the file is enough to make it show the saved
// settings.
void shsta(Lab& lab, Terminal& console) {
  // The display reads the saved file through the store itself, which goes back to the working
  // file afterwards whatever happens.
  struct BackToWorkingFile {
    Store& store;
    // A copy of the path, taken before the store is switched; afterwards the store would no longer
    // name the working file.
    std::filesystem::path file;
    ~BackToWorkingFile() { store.reopen(file); }
  } back{lab.store(), lab.store().file()};
  lab.store().reopen(lab.pathOf(Lab::kSavedFile));
  shrun(lab, console);
}

// A tag that is not in the table writes nothing.
void shint(Lab& lab, Terminal& console, std::string_view interfaceTag) {
  for (const InterfaceDisplay& display : kInterfaceDisplays) {
    if (display.tag != interfaceTag) continue;
    std::string tag(display.tag);
    std::string port = portOf(lab.currentRouter, tag);
    Rows lines = display.serial ? Rows(router_texts::kSerialInterface.begin(),
                                       router_texts::kSerialInterface.end())
                                : Rows(router_texts::kEthernetInterface.begin(),
                                       router_texts::kEthernetInterface.end());
    std::string state = readKey(lab, keys::shutdownState(tag)) == "up" ? "up" : "down";
    // The protocol state depends only on whether a cable is recorded, not on the shutdown state:
    // an interface that is up without a cable shows "Ethernet0 is up   line protocol is down".
    std::string protocol = readKey(lab, keys::cable(port)).empty() ? "down" : "up";
    lines[0] = std::string(display.title) + state + std::string(display.gap) + "line protocol is " +
               protocol;
    lines[3] = "Internet address is " + readKey(lab, keys::address(port));
    addLines(console, lines);
  }
}

void shcdp(Lab& lab, Terminal& console) {
  console.addLine(router_texts::kCdpHeading);
  // The index pairs each tag with its local name, so kCdpLocalNames must keep the order of
  // tags::kRouterAddressed.
  for (std::size_t i = 0; i < tags::kRouterAddressed.size(); ++i) {
    std::string far =
        readKey(lab, keys::cable(portOf(lab.currentRouter, tags::kRouterAddressed[i])));
    if (!far.empty()) console.addLine(discdp(lab, far, kCdpLocalNames[i]));
  }
  console.addLine("");
}

// Builds one neighbour row from the port at the far end of a cable; the first letter of that port
// decides the kind of device and with it the columns.
std::string discdp(const Lab& lab, std::string_view far, std::string_view localName) {
  std::string port = stripFirstEndMark(far);
  std::string device(deviceOf(port));
  // The fourth character is the port's letter and the fifth its number: "SWAf3" gives "f0/3". A
  // host's row does not use this value.
  std::string remote = port.size() > 4 ? port.substr(3, 1) + "0/" + port.substr(4, 1) : "0/";
  // Reads the neighbour's section, unlike readKey, which stays with the current router.
  auto hostname = [&](std::string_view fallback) {
    return lab.store().readString(device, keys::kHostname, fallback);
  };
  std::string local(localName);
  // The test for an empty port comes first because front() on an empty string is undefined.
  switch (port.empty() ? '\0' : port.front()) {
    case 'R':
      return "  " + hostname("router") + std::string(router_texts::kCdpNameGap) + local +
             std::string(router_texts::kCdpRouterColumns) + remote;
    case 'S':
      return "  " + hostname("switch") + std::string(router_texts::kCdpNameGap) + local +
             std::string(router_texts::kCdpSwitchColumns) + remote;
    case 'P':
      return "  " + hostname(" host ") + std::string(router_texts::kCdpHostGap) + local +
             std::string(router_texts::kCdpHostColumns);
    default:
      return {};
  }
}

// Each filter bound to an interface gets its own paragraph, inbound before outbound.
void shaccess(Lab& lab, Terminal& console) {
  // Unset, the filters stop what no rule matches: the display says so.
  console.addLine(std::string(router_texts::kFirewallDefault) +
                  readKey(lab, keys::kFirewallDefault, "deny"));
  for (std::string_view tag : tags::kRouterAddressed) {
    std::string port = portOf(lab.currentRouter, tag);
    for (const auto& [key, way] : {std::pair{keys::inboundFilter(port), " in"},
                                   std::pair{keys::outboundFilter(port), " out"}}) {
      std::string binding = readKey(lab, key);
      if (binding.empty()) continue;
      std::string number = aclNumber(binding);
      console.addLine("");
      // The tag is spread into a port name: "f1" on router ROA is headed "ROA f0/1:".
      console.addLine(lab.currentRouter + " " + std::string(1, tag[0]) + "0/" +
                      std::string(1, tag[1]) + ":");
      console.addLine("access-list " + number);
      // The rules are part of the binding itself, after the "@", and are written one to a line.
      for (const std::string& rule : listItems(after(binding, "@")))
        console.addLine(rule);
      console.addLine("ip access-group " + number + std::string(way));
    }
  }
  console.addLine("");
}

}  // namespace lanmora::router
