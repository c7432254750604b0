#include "core/console_text.h"

#include <initializer_list>

namespace lanmora {

namespace {

struct HelpEntry {
  std::string_view key;
  std::initializer_list<std::string_view> lines;
};

// Help entries in text order. The spellings are the consoles' own ("loal-user", "sourec").
const HelpEntry kRouterHelp[] = {
    {"?>", {"User view command:", " system", " boot", " reboot", " clock", " debugging", "", ""}},
    {"??>sys", {"system"}},
    {"?]",
     {"acl <number>",
      "display",
      "super password <word>",
      "sysname <name>",
      "interface <interface>",
      "interface vlan <n>",
      "local-user ftp password {simple|cipher} aaa service-type ftp",
      "ftp server enable",
      "ip route-static",
      "user-interface vty 0 4",
      "debugging",
      "loal-user",
      "vtp",
      "nat",
      "ppp",
      "copy",
      "save",
      "rip",
      "ospf enable",
      "firewall default permit|deny",
      "firewall enable",
      "rule normal permit|deny <source_ip swild>",
      "rule permit|deny <protocol> <s_ip swild> <d_ip dwild>",
      "reset",
      "router id <1.1.1.1>",
      "reboot",
      "quit"}},
    {"?]vtp", {"domain <name>", "password <word>", "mode {server|client}"}},
    {"?]nat", {"address-group"}},
    {"?address-group", {"<ip> <ip>"}},
    {"?]ip", {"route-static"}},
    {"?rip]", {"network <netid>", "peer <ip>", "summary"}},
    {"?ospf]", {"network <netid>", "import-route direct", "summary"}},
    {"?x]",
     {"link-protocol <hdlc|ppp|fr>", "ip address <IP> <mask|mask_len>", "encapsulation dot1q <n>",
      "undo shutdown", "firewall packet-filter <n> {inbound|outbound}", "nat", "quit"}},
    {"?x.x]", {"ip address <ip> <mask>", "encapsulation dot1q <n>", "shutdown", "quit"}},
    {"?x]nat",
     {"inbound <n> address-group pool1", "outbound <n> address-group pool1",
      "server global <ip> inside <ip>"}},
    {"?x]rip", {"split-horizon"}},
    {"?]ospf", {"enable area 1", "disable"}},
    {"?]rip", {"version", "input", "output", "work"}},
    {"?]display",
     {"version", "current-configuration", "saved-configuration", "interface",
      "interface ethernet0/1", "ip route", "cdp nei", "vtp"}},
    {"?]user-interface", {"vty 0 4"}},
    {"?]interface", {"ethernet0 or e0", "ethernet1 or e1", "serial0   or s0", "serial1   or s1"}},
    {"?]firewall", {" enable", " default permit|deny"}},
    {"?x]ip", {"address <IP> <mask>"}},
    {"?rommon>",
     {"confreg", "copy xmodem:<sname> flash:<dname>", "reset", "ip_address=", "ip_subnet_mask=",
      "tftp_server=", "tftp_file=", "tftpdnld", "dir flash:", "boot"}},
    {"?rommon>confreg", {"2142 :no config", "2102 :use config"}},
    {"?#copy",
     {"copy tftp flash:", "copy running-config startup-config", "copy running-config tftp"}},
    {"?interface",
     {"ethernet0  or e0", "ethernet1  or e1", "serial0    or s0", "serial1    or s1", ""}},
    {"?-ui-vty0-4]",
     {"authentication-mode password", "set authentication-mode password simple <123>",
      "user privilege level 3   (cisco login)", "quit"}},
    {"?]user-interface", {"vty 0 4", "console 0"}},
    {"?-acl-x]", {"rule"}},
    {"?]rule", {"normal", "special", "permit", "deny"}},
    {"?normal", {"permit", "deny"}},
    {"?permit",
     {"", "source_ip       (base acl)", "protocol:       (extend acl)", " ip", " tcp", " udp",
      " icmp", " ospf"}},
    {"?deny", {"source", "ip", "tcp", "udp", "icmp", "ospf"}},
    {"?tcp", {"sourec"}},
    {"?udp", {"sourec"}},
    {"?icmp", {"sourec"}},
    {"?source", {"<ip><mask>"}},
    {"?destination", {"<ip><mask>"}},
    {"?icmp-type", {"echo", "echo-reply"}},
    {"?x]firewall", {"packet-filter", "default"}},
    {"?packet-filter", {"  <1~99>  {inbound|outbound}", "<101~199> {inbound|outbound}"}},
};

const HelpEntry kSwitchHelp[] = {
    {"??>", {"User view commands:", "  system", "  boot", "  clock"}},
    {"??>equal", {"www", "ftp", "telnet"}},
    {"??]",
     {"display", "super password", "sysname <name>", "interface ethernet 0/1", "interface vlan 2",
      "ip route-static", "user-interface vty 0 4", "vlan 3",
      "monitor-port <interface_type interface_num>", "port", "description  string", "stp",
      "isolate-user-vlan <x> secondary <list>", "copy", "save", "reset", "reboot", "quit"}},
    {"??]port",
     {"mirror <interface_type interface_ num>", "mirror int_list observing-port int_type int_num"}},
    {"??]duplex", {"half", "full", "auto"}},
    {"??]speed", {"10", "100", "auto"}},
    {"??]ip", {"route-static", "address"}},
    {"??]mdi", {"across", "auto", "normal"}},
    {"??link-type", {"trunk", "access", "hybrid"}},
    {"??]stp", {"enable", "priority xxx", "root primary"}},
    {"??]display",
     {"version", "current-configuration", "saved-configuration", "interface",
      "interface ethernet0/1", "ip route", "cdp nei"}},
    {"??]user-interface", {"vty 0 4"}},
    {"??]interface",
     {"vlan x", "ethernet 0/1", "ethernet 0/2", "ethernet 0/3", "ethernet 0/4", "ethernet 0/5",
      "ethernet 0/6", "ethernet 0/7", "ethernet 0/8"}},
    {"??-Vlan-interfacex]", {"ip address <IP> <mask>"}},
    {"??Ethernet0/x]",
     {"duplex {half|full|auto}", "speed {10|100|auto}",
      "flow-control                              (流量控制)", "mdi {across|auto|normal}",
      "port link-type {trunk|access|hybrid}", "port trunk permit vlan {id|all}",
      "port trunk encap dot1q", "port hybrid pvid vlan <id>", "port hybrid vlan <1,2,...> untagged",
      "set cost <number>", "shutdown|undo shutdown", "quit"}},
    {"??x]port",
     {"link-type {trunk|access|hybrid}", "trunk permit vlan {id|all}", "trunk encap dot1q",
      "hybrid pvid vlan <id>", "hybrid vlan <1,2,...> untagged"}},
    {"??vlanx]",
     {"port ethernet 0/x", "port ethernet 0/x to ethernet 0/y", "example:", "port e0/1",
      "port e0/1 to e0/4"}},
    {"??vlanx]port",
     {"ethernet 0/x", "ethernet 0/x to ethernet 0/y", "example:", "e0/1", "e0/1 to e0/4"}},
    {"??-ui-vty0-4]",
     {"authentication-mode password", "set authentication-mode password simple 123",
      "user privilege level 3", "quit"}},
    {"??user-interface", {"vty 0 4", "console 0"}},
};

constexpr std::string_view kRouterWords[] = {"0x2142",
                                             "area",
                                             "access",
                                             "address",
                                             "address-group",
                                             "authentication-mode",
                                             "blackhole",
                                             "config",
                                             "console",
                                             "confreg",
                                             "configure",
                                             "cipher",
                                             "clock",
                                             "clear",
                                             "current-configuration",
                                             "default",
                                             "disconnetc",
                                             "disable",
                                             "dead-interval",
                                             "debuging",
                                             "destination",
                                             "equal",
                                             "deny",
                                             "direct",
                                             "display",
                                             "echo",
                                             "echo-reply",
                                             "ethernet",
                                             "erase",
                                             "enable",
                                             "encapsulation",
                                             "event",
                                             "frame-relay",
                                             "firewall",
                                             "global",
                                             "greater-than",
                                             "less-than",
                                             "normal",
                                             "not-equal",
                                             "range",
                                             "hello-interval",
                                             "hostname",
                                             "icmp",
                                             "icmp-type",
                                             "import-route",
                                             "ip-address",
                                             "interface",
                                             "input",
                                             "inbound",
                                             "inside",
                                             "interval",
                                             "intf-type",
                                             "login",
                                             "logout",
                                             "local-dlci",
                                             "local-user",
                                             "link-protocol",
                                             "multicast",
                                             "network",
                                             "neighbor",
                                             "normal",
                                             "ospf",
                                             "output",
                                             "outside",
                                             "outbound",
                                             "password",
                                             "packet",
                                             "packet-filter",
                                             "premit",
                                             "priority",
                                             "protocol",
                                             "running-config",
                                             "retransmit-interval",
                                             "reload",
                                             "route",
                                             "route-static",
                                             "reject",
                                             "range",
                                             "rule",
                                             "server",
                                             "secret",
                                             "simple",
                                             "source",
                                             "shutdown",
                                             "secondary",
                                             "switching",
                                             "startup-config",
                                             "stub",
                                             "sysname",
                                             "serial",
                                             "summary",
                                             "split-horizon",
                                             "terminal",
                                             "telnet",
                                             "version",
                                             "write"};

constexpr std::string_view kSwitchWords[] = {"access",
                                             "across",
                                             "address",
                                             "authentication-mode password",
                                             "clock",
                                             "configure",
                                             "console",
                                             "confreg",
                                             "currect-configuration",
                                             "default-gateway",
                                             "debugging",
                                             "database",
                                             "display",
                                             "disconnetc",
                                             "disable",
                                             "delete",
                                             "description",
                                             "duplex",
                                             "erase",
                                             "enable",
                                             "ethernet0/",
                                             "flow-control",
                                             "gateway",
                                             "hostname",
                                             "hybrid",
                                             "link-type",
                                             "link-aggregation",
                                             "interface",
                                             "isolate-user-vlan",
                                             "login",
                                             "logout",
                                             "mode",
                                             "multi",
                                             "mirror",
                                             "monitor-port",
                                             "normal",
                                             "observing-port",
                                             "password",
                                             "privilege",
                                             "priority",
                                             "permit",
                                             "pvid",
                                             "quit",
                                             "reload",
                                             "remove",
                                             "route-static",
                                             "running-config",
                                             "secondary",
                                             "secret",
                                             "set authentication-mode password",
                                             "simple",
                                             "show",
                                             "shutdown",
                                             "terminal",
                                             "trunk",
                                             "telnet",
                                             "untagged",
                                             "user privilege level 3",
                                             "user-interface",
                                             "saved-configuration",
                                             "speed",
                                             "super",
                                             "system",
                                             "vlan",
                                             "write"};

constexpr std::string_view kHostWords[] = {"ifconfig", "default", "gateway",         "route",
                                           "netmask",  "eth0",    "shutdown -h now", "init 0",
                                           "logout",   "telnet"};

std::string buildCompletionList() {
  std::string text = ".路由器tab帮助\n";
  for (std::string_view word : kRouterWords)
    text += "/" + std::string(word) + ".\n";
  text += "?\n?交换机tab帮助\n";
  for (std::string_view word : kSwitchWords)
    text += "?" + std::string(word) + ".\n";
  text += "#\n#计算机tab帮助\n";
  for (std::string_view word : kHostWords)
    text += "#" + std::string(word) + ".\n";
  return text;
}

void appendEntries(std::string& text, const HelpEntry* begin, const HelpEntry* end) {
  for (const HelpEntry* entry = begin; entry != end; ++entry) {
    text += std::string(entry->key) + "\n=\n";
    for (std::string_view line : entry->lines)
      text += std::string(line) + "\n";
    text += "\n";
  }
}

std::string buildHelpTree() {
  std::string text = "*****下面是路由器的帮助*****\n";
  appendEntries(text, std::begin(kRouterHelp), std::end(kRouterHelp));
  // A line "??" parts the router entries from the switch entries and ends the switch part, so
  // that the last entry of each part ends at a "?".
  text += "??\n";
  appendEntries(text, std::begin(kSwitchHelp), std::end(kSwitchHelp));
  text += "??\n";
  return text;
}

}  // namespace

const std::string& completionList() {
  static const std::string text = buildCompletionList();
  return text;
}

std::string help(ConsoleKind kind, std::string_view word) {
  const char* marker = kind == ConsoleKind::Switch ? "?" : kind == ConsoleKind::Router ? "/" : "#";
  const std::string& list = completionList();
  std::size_t at = list.find(std::string(marker) + std::string(word));
  if (at == std::string::npos) return {};
  std::size_t start = at + 1;
  std::size_t dot = list.find('.', start);
  return list.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
}

const std::string& helpTree() {
  static const std::string text = buildHelpTree();
  return text;
}

std::string helpEntry(std::string_view key) {
  const std::string& tree = helpTree();
  std::size_t at = tree.find(key);
  if (key.empty() || at == std::string::npos) return {};
  std::size_t afterKey = at + key.size();
  std::size_t equals = tree.find('=', afterKey);
  std::size_t question = tree.find('?', afterKey);
  if (equals == std::string::npos || question == std::string::npos || question < equals) {
    return {};
  }
  return tree.substr(equals + 1, question - equals - 1);
}

std::vector<std::string> helpEntryLines(std::string_view key) {
  std::string entry = helpEntry(key);
  std::vector<std::string> lines;
  if (entry.empty()) return lines;
  if (entry.front() == '\n') entry.erase(0, 1);
  std::size_t start = 0;
  for (std::size_t end = entry.find('\n'); end != std::string::npos;
       end = entry.find('\n', start)) {
    lines.push_back(entry.substr(start, end - start));
    start = end + 1;
  }
  if (start < entry.size()) lines.push_back(entry.substr(start));
  return lines;
}

}  // namespace lanmora
