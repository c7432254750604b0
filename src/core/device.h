// The fixed device set of the workspace: six routers, six switches, eight hosts and the
// Internet cloud. A device tag (three characters) names a device and its store section; a port
// reference is the tag followed by the interface tag (ROAs0, SWCf3), or the tag alone for a
// host or the cloud (PCA, PCI).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lanmora {

enum class DeviceKind { Router, Switch, Host, Cloud, None };

namespace tags {
inline constexpr std::array<std::string_view, 6> kRouters = {"ROA", "ROB", "ROC",
                                                             "ROD", "ROE", "ROF"};
inline constexpr std::array<std::string_view, 6> kSwitches = {"SWA", "SWB", "SWC",
                                                              "SWD", "SWE", "SWF"};
inline constexpr std::array<std::string_view, 8> kHosts = {"PCA", "PCB", "PCC", "PCD",
                                                           "PCE", "PCF", "PCG", "PCH"};
inline constexpr std::string_view kCloud = "PCI";

// Router interfaces in the order the workspace lists them.
inline constexpr std::array<std::string_view, 6> kRouterInterfaces = {"f0", "f1",  "s0",
                                                                      "s1", "aux", "console"};
// The four interfaces that carry addresses, filters and an administrative state.
inline constexpr std::array<std::string_view, 4> kRouterAddressed = {"f0", "f1", "s0", "s1"};
inline constexpr std::array<std::string_view, 8> kSwitchInterfaces = {"f1", "f2", "f3", "f4",
                                                                      "f5", "f6", "f7", "f8"};
}  // namespace tags

// Kind of a device tag or port reference (by its first three characters, any letter case).
DeviceKind kindOf(std::string_view tagOrPort);

// The device tag of a port reference: its first three characters.
std::string_view deviceOf(std::string_view port);
// The interface tag of a port reference: the text from the fourth character on.
std::string_view interfaceOf(std::string_view port);
// Port reference of a device and an interface ("" for hosts and the cloud).
std::string portOf(std::string_view device, std::string_view interfaceTag);

// The end of a cable chosen first carries a trailing "f" in its cable key's value; readers drop
// it: "SWAf1f" -> "SWAf1", "PCAf" -> "PCA"; "SWAf1" stays "SWAf1".
std::string stripFirstEndMark(std::string_view value);
bool hasFirstEndMark(std::string_view value);

}  // namespace lanmora
