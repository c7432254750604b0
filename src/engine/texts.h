// The texts the engine shows: the routing-table display, exactly as the router prints them
// (the misspelt column titles included; students compare them with their lab sheets).
#pragma once

#include <string_view>

namespace lanmora::texts {

inline constexpr std::string_view kRoutingTableTitle = "Routing Table:";
inline constexpr std::string_view kRoutingTableColumns =
    "Destination/Mask  Proto  perf  Mertic  Nexthop  interface";
inline constexpr std::string_view kRoutingNotSet = "ip routing is not set";

inline constexpr std::string_view kRowIndent = "   ";
// The tail of a direct row, by interface.
inline constexpr std::string_view kDirectF0 =
    "       Direct    0       0     127.0.0.1  FastEthernet0/0";
inline constexpr std::string_view kDirectF1 =
    "       Direct    0       0     127.0.0.1  FastEthernet0/1";
inline constexpr std::string_view kDirectS0 = "       Direct    0       0     127.0.0.1  Serial0/0";
inline constexpr std::string_view kDirectS1 = "       Direct    0       0     127.0.0.1  Serial0/1";
inline constexpr std::string_view kStaticColumns = "       Static    60      ";
inline constexpr std::string_view kDynamicColumns = "        RIP     100     ";
inline constexpr std::string_view kMetricGap = "     ";
inline constexpr std::string_view kNextHopGap = "  ";

// The next-hop column of a static route that leads nowhere.
inline constexpr std::string_view kNextHopError = "      next hop error! ";
inline constexpr std::string_view kNextHopShutdown = "      shutdown";
inline constexpr std::string_view kNextHopNoConnect = "     no connect";
// The interface column of a route whose next hop is not cabled to a router port.
inline constexpr std::string_view kConnectError = "connect error!";
inline constexpr std::string_view kSerialInterface = "Serial0/";
inline constexpr std::string_view kEthernetInterface = "FastEthernet0/";

// Mask lengths and metrics.
inline constexpr std::string_view kMaskUnknown = "/xx";
inline constexpr std::string_view kMask8 = "/8";
inline constexpr std::string_view kMask16 = "/16";
inline constexpr std::string_view kMask24 = "/24";
inline constexpr std::string_view kMetricUnknown = "x";
inline constexpr std::string_view kMetricDirect = "1";
inline constexpr std::string_view kMetricFurther = "2";

}  // namespace lanmora::texts
