// Every section and key name of the configuration store, in one place. A device's section is
// its tag (ROA, SWC, PCA); the other sections are named below. Many keys are composed from a
// port reference (ROAf0, SWAf3, SWAv2), an interface tag (f0, vty) or a device tag (PCA) and a
// fixed ending: the builders compose them, so that every reader and writer spells them alike.
// The names are the file format's own; a few are misspelt or cut short, and stay so because
// older files and the teacher's tools use them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lanmora::keys {

// --- Sections besides the device tags ---

// The VLANs and VLAN members of all switches together, and the router NAT pool.
inline constexpr std::string_view kSharedSection = "vlan";
// The workspace layout by element index ("0" to "155"), written when a topology is saved.
inline constexpr std::string_view kLayoutSection = "device";
// The annotations: "edit0" to "editF", and their widths under the same names with "w".
inline constexpr std::string_view kAnnotationSection = "Edit";
// The machine a topology file was first saved on, and the machine that submitted it.
inline constexpr std::string_view kComputerSection = "computer";
// The last self-test score.
inline constexpr std::string_view kScoreSection = "成绩";
// What a submission records of itself: when, why, under which name, in which exam.
inline constexpr std::string_view kSubmissionSection = "submission";

// --- Keys of the global sections ---

inline constexpr std::string_view kVlanList = "vlan";  // also the key of a switch's own list
inline constexpr std::string_view kNatPool = "pool";
inline constexpr std::string_view kMachine = "id";
inline constexpr std::string_view kSubmitterAddress = "ip";
inline constexpr std::string_view kScoreSum = "sum";
// In place of "sum" when the self-test could not compute a total: why not.
inline constexpr std::string_view kScoreUnscored = "unscored";
inline constexpr std::string_view kSubmissionTime = "time";
inline constexpr std::string_view kSubmissionTrigger = "trigger";
inline constexpr std::string_view kSubmissionExam = "exam";
inline constexpr std::string_view kSubmissionExamStarted = "exam started";
inline constexpr std::string_view kSubmissionExamDuration = "exam duration";
inline constexpr std::string_view kSubmissionRoster = "roster";
inline constexpr std::string_view kSubmissionName = "name";

// The place of workspace element `index` in the layout section.
inline std::string elementPlace(std::size_t index) {
  return std::to_string(index);
}
// An annotation's text and width, by the annotation's name: "Edit0" -> "edit0" and "edit0w".
inline std::string annotationText(std::string_view annotation) {
  std::string key = "edit";
  key += annotation.substr(4);
  return key;
}
inline std::string annotationWidth(std::string_view annotation) {
  return annotationText(annotation) + "w";
}

// --- Keys of a router or switch ---

inline constexpr std::string_view kHostname = "hostname:";  // absent: "Quidway"
inline constexpr std::string_view kDefaultHostname = "Quidway";
inline constexpr std::string_view kSuperPassword = "s-password:";
// Consulted only when the super password is empty; no command writes it, a loaded file can.
inline constexpr std::string_view kSecondSuperPassword = "password:";
inline constexpr std::string_view kBootPassword = "BootRom password";
// The software image in flash after an upgrade; the file format spells it "falsh".
inline constexpr std::string_view kFlashImage = "falsh";
inline constexpr std::string_view kConfigRegister = "confreg";
inline constexpr std::string_view kIpRouting = "ip routing";
inline constexpr std::string_view kStaticRoutes = "ip route";
inline constexpr std::string_view kRoutingNetworks = "network";  // RIP and OSPF share it
inline constexpr std::string_view kRip = "rip";
inline constexpr std::string_view kOspf = "ospf";
inline constexpr std::string_view kComputedRoutes = "route";
inline constexpr std::string_view kFirewallDefault = "firewall default";
inline constexpr std::string_view kFtpServer = "ftp server";
inline constexpr std::string_view kFtpPassword = "ftp";
inline constexpr std::string_view kPppAuthenticationMode = "ppp authentication-mode";
inline constexpr std::string_view kPppChapUser = "ppp chap user";
// Keys of the remote-login and console lines (see linePassword and lineLogin below).
inline constexpr std::string_view kVtyPassword = "vty-passwd";
inline constexpr std::string_view kVtyLogin = "vty-login";
inline constexpr std::string_view kConsolePassword = "console-passwd";
inline constexpr std::string_view kConsoleLogin = "console-login";

// Switch settings.
inline constexpr std::string_view kManagementVlan = "sw-vlan";  // VLAN interface entered last
inline constexpr std::string_view kIsolateUserVlan = "pvlan";
inline constexpr std::string_view kMonitorPort = "monitor-port";
inline constexpr std::string_view kPortMirror = "port mirror";
inline constexpr std::string_view kSpanningTree = "stp";
inline constexpr std::string_view kLinkAggregation = "link-a";
inline constexpr std::string_view kVtpDomain = "vtp domain";
inline constexpr std::string_view kVtpPassword = "vtp password";
inline constexpr std::string_view kVtpMode = "vtp mode";

// Names that clearing a configuration has always deleted although no console writes them: the
// system name and super passwords as older files named them ("s-spassword" misspelt so).
inline constexpr std::string_view kOldHostname = "hostname";
inline constexpr std::string_view kOldSuperPassword = "s-spassword";
inline constexpr std::string_view kOldSecondSuperPassword = "password";

// --- Keys composed from a port reference or a device tag ---

// Sub-interfaces are keys of their parent: its port reference with "a" (sub-interface 1) or
// "b" (sub-interface 2, or the secondary address) after it, as in ROAf0a ip.
inline constexpr std::string_view kFirstSubInterface = "a";
inline constexpr std::string_view kSecondSubInterface = "b";

inline std::string composed(std::string_view name, std::string_view ending) {
  std::string key(name);
  key += ending;
  return key;
}

// An address value: router ports and their sub-interfaces (ROAf0 ip, ROAf0a ip), switch VLAN
// interfaces (SWAv2 ip) and routed ports, a switch's management address (SWA ip), a host's
// address (PCA ip).
inline constexpr std::string_view kAddressEnding = " ip";
inline std::string address(std::string_view portOrDevice) {
  return composed(portOrDevice, kAddressEnding);
}
inline std::string firstSubAddress(std::string_view port) {
  return composed(port, "a ip");
}
inline std::string secondSubAddress(std::string_view port) {
  return composed(port, "b ip");
}
// The dot1q VLAN of a router's sub-interface 1 or 2.
inline std::string firstSubVlan(std::string_view port) {
  return composed(port, " isl1");
}
inline std::string secondSubVlan(std::string_view port) {
  return composed(port, " isl2");
}
// The cable attached to a port (a host's or the cloud's: its device tag): the far end's port
// reference, with the first-end mark "f" on the end chosen first.
inline std::string cable(std::string_view portOrDevice) {
  return composed(portOrDevice, " to");
}
// The anchor point of a port's cable on the workspace.
inline std::string anchorX(std::string_view portOrDevice) {
  return composed(portOrDevice, "x");
}
inline std::string anchorY(std::string_view portOrDevice) {
  return composed(portOrDevice, "y");
}
// The packet filter bound to a router port for packets coming in, or going out.
inline std::string inboundFilter(std::string_view port) {
  return composed(port, " in");
}
inline std::string outboundFilter(std::string_view port) {
  return composed(port, " out");
}
// The default gateway of a host or a switch.
inline std::string gateway(std::string_view device) {
  return composed(device, " gw");
}
// The access VLAN of a switch port is the key named by the port reference alone (SWAf3=10);
// the members of a VLAN are the key named by the VLAN id ("10").
inline std::string_view accessVlan(std::string_view port) {
  return port;
}
inline std::string_view vlanMembers(std::string_view vlan) {
  return vlan;
}
// The link type of a switch port: the port reference and the six characters after "link-type"
// in the command (" trunk", " acces", " hybri").
inline std::string linkType(std::string_view port, std::string_view sixCharacters) {
  return composed(port, sixCharacters);
}
inline constexpr std::string_view kTrunkLinkType = " trunk";
inline std::string trunk(std::string_view port) {
  return composed(port, kTrunkLinkType);
}
inline std::string trunkEncapsulation(std::string_view port) {
  return composed(port, " dot1q");
}
inline std::string trunkAllowed(std::string_view port) {
  return composed(port, " trunk allowed");
}
inline std::string duplex(std::string_view port) {
  return composed(port, " duplex");
}
inline std::string speed(std::string_view port) {
  return composed(port, " speed");
}
inline std::string crossover(std::string_view port) {
  return composed(port, " mdi");
}
inline std::string flowControl(std::string_view port) {
  return composed(port, " flow-control");
}

// --- Keys composed from an interface tag alone (f0, s1, v2, vty) ---

// A router interface's administrative state: "up", or anything else for shut down.
inline std::string shutdownState(std::string_view interfaceTag) {
  return composed(interfaceTag, "-shutdown");
}
// A serial interface's clock rate (the DCE side).
inline std::string clockRate(std::string_view interfaceTag) {
  return composed(interfaceTag, " clock");
}
// "no" when a switch port or VLAN interface is shut down.
inline std::string switchShutdown(std::string_view interfaceTag) {
  return composed(interfaceTag, " wk");
}
// The password and the login switch of a line, by its interface tag ("vty", "console").
inline std::string linePassword(std::string_view lineTag) {
  return composed(lineTag, "-passwd");
}
inline std::string lineLogin(std::string_view lineTag) {
  return composed(lineTag, "-login");
}

// A PPP local-user setting: "ppp " and the command as typed up to its "password".
inline std::string pppSetting(std::string_view command) {
  return composed("ppp ", command);
}

}  // namespace lanmora::keys
