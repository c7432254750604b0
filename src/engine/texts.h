// The texts the engine shows: the routing-table display, exactly as the router prints them
// (the misspelt column titles included; students compare them with their lab sheets).
#pragma once

#include <string_view>

namespace lanmora::engine_texts {

// The texts are views over string literals, which last as long as the program, so they can be
// passed on without a copy. Being inline, each has one definition however many source files
// include the header.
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
// Seven blanks, the word, four blanks, the 60 and six blanks make 25 characters. The second 0 of a
// direct row also stands at offset 25, so a metric appended here lines up with it; change the
// widths together.
inline constexpr std::string_view kStaticColumns = "       Static    60      ";
// Here the sum is 8 + 3 + 5 + 3 + 5 = 24 characters, so whatever is appended starts one column
// further left than after kStaticColumns.
inline constexpr std::string_view kDynamicColumns = "        RIP     100     ";
inline constexpr std::string_view kMetricGap = "     ";
inline constexpr std::string_view kNextHopGap = "  ";

// The next-hop column of a static route that leads nowhere.
inline constexpr std::string_view kNextHopError = "      next hop error! ";
// This text and kNextHopNoConnect have no closing blank, unlike kNextHopError, so a word joined
// straight to them needs its own gap.
inline constexpr std::string_view kNextHopShutdown = "      shutdown";
inline constexpr std::string_view kNextHopNoConnect = "     no connect";
// The interface column of a route whose next hop is not cabled to a router port.
inline constexpr std::string_view kConnectError = "connect error!";
// Ends at the slash so that a port number can follow: with "1" it gives Serial0/1, the spelling
// used in kDirectS1.
inline constexpr std::string_view kSerialInterface = "Serial0/";
inline constexpr std::string_view kEthernetInterface = "FastEthernet0/";

// Mask lengths and metrics.
inline constexpr std::string_view kMaskUnknown = "/xx";
inline constexpr std::string_view kMetricUnknown = "x";
inline constexpr std::string_view kMetricDirect = "1";
inline constexpr std::string_view kMetricFurther = "2";

}  // namespace lanmora::engine_texts

// The sentences of the "why" trace of a reachability decision. Each "{}" takes one value, in
// order: device and port names as the workspace shows them, addresses, VLANs, lists.
namespace lanmora::engine_texts::trace {

// Means "none". An empty value in a slot such as the gateway of kSourceHost would leave a hole in
// the sentence.
inline constexpr std::string_view kNone = "无";
// The source comes first, then the target. Both slots are plain text, so swapped values would
// still read as a valid question.
inline constexpr std::string_view kQuestion = "问题：从 {} ping {}";
// Says that the configuration changed after that ping and that the explanation follows the present
// one. It has no slot and brings its own brackets.
inline constexpr std::string_view kChangedSince =
    "（那次 ping 之后配置已有改动，以上按现在的配置说明）";
inline constexpr std::string_view kSourceRouter = "源：路由器 {}，从 {} 口（{}）发出";
inline constexpr std::string_view kSourceRouterNone = "源：路由器 {}，没有配置了地址的接口";
inline constexpr std::string_view kSourceSwitch = "源：交换机 {}，管理地址 {}，网关 {}，VLAN {}";
// Five values: host, address, gateway, the place it is cabled to and the VLAN. The two variants
// below drop the VLAN, and then the cabling too, so the variant chosen fixes how many values are
// needed.
inline constexpr std::string_view kSourceHost = "源：{}，地址 {}，网关 {}，接在 {}，VLAN {}";
inline constexpr std::string_view kSourceHostOnRouter = "源：{}，地址 {}，网关 {}，接在 {}";
inline constexpr std::string_view kSourceHostNotCabled = "源：{}，地址 {}，网关 {}，没有接线";
inline constexpr std::string_view kLoopback = "{} 是本机回送地址，总能应答";
inline constexpr std::string_view kNoAddress = "{} 没有设置 IP 地址";
inline constexpr std::string_view kNotCabled = "{} 没有接线";
inline constexpr std::string_view kConsolePort = "{} 接在 console 口上，console 口不转发数据";
inline constexpr std::string_view kOwnAddress = "目标就是 {} 自己的地址";
inline constexpr std::string_view kPortShut = "{} 的 {} 口已关闭";
inline constexpr std::string_view kPool = "{} 在 NAT 地址池 {} 中，代表外网，总能应答";
inline constexpr std::string_view kNobodyHas = "没有哪台设备的地址是 {}";
inline constexpr std::string_view kTargetOn = "目标 {} 在 {} 上（网络 {}）";
inline constexpr std::string_view kTargetNotCabled = "目标 {} 没有接线";
inline constexpr std::string_view kTargetConsole = "目标接在 console 口上，不能到达";
inline constexpr std::string_view kSameRouterNetwork = "源和目标在 {} 的同一网络 {} 中";
inline constexpr std::string_view kDirect = "{} 与目标直接相连，可以到达";
inline constexpr std::string_view kSameVlan = "源和目标都在 {} 的 VLAN {} 中，可以到达";
inline constexpr std::string_view kIsolate = "隔离 VLAN {} 能到达所有 VLAN";
inline constexpr std::string_view kOtherVlan = "源在 VLAN {}，目标在 VLAN {}，不在同一个 VLAN";
// A link as the walk meets it: what it is for the VLAN the walk is in.
inline constexpr std::string_view kLink = "链路 {} → {}：{}";
// A phrase without a subject, shaped for the last slot of kLink, after the two ends of the link.
inline constexpr std::string_view kAccessLink = "access 链路，属于 VLAN {}";
inline constexpr std::string_view kTrunkLink = "trunk，承载 VLAN {}";
// Joins a port name to one of the port phrases below. With the name P and kAccessPort filled with
// 10 it reads "P 是 VLAN 10 的 access 口"; kBothEnds does the same for two ports.
inline constexpr std::string_view kOneEnd = "{} {}";
inline constexpr std::string_view kBothEnds = "{} {}，{} {}";
inline constexpr std::string_view kAccessPort = "是 VLAN {} 的 access 口";
inline constexpr std::string_view kTrunkPort = "是承载 VLAN {} 的 trunk 口";
inline constexpr std::string_view kTrunkPortWithout = "是 trunk 口，但不承载 VLAN {}";
// Takes both ends and then the VLAN, the same order as kLinkReaches, which states the opposite
// outcome.
inline constexpr std::string_view kLinkNotCarrying =
    "链路 {} → {} 不在 VLAN {} 中，也不是承载它的 trunk";
inline constexpr std::string_view kLinkReaches = "链路 {} → {} 承载 VLAN {}，可以到达";
inline constexpr std::string_view kNoSwitchPath = "在交换机之间找不到通往 {} 的链路";
inline constexpr std::string_view kNoGateway = "{} 没有设置网关";
inline constexpr std::string_view kGatewayUnknown = "{} 的网关 {} 不是任何设备的地址";
inline constexpr std::string_view kGatewayOtherNetwork = "{} 的网关 {} 与它的地址不在同一网络";
inline constexpr std::string_view kGatewayOk = "{} 的网关 {} 可用";
// The noun "the target", for a slot that otherwise takes a device name, as in kNoGateway.
inline constexpr std::string_view kTheTarget = "目标";
inline constexpr std::string_view kSameRouter = "源和目标都接在路由器 {} 上";
// This word and kOut are directions for the second slot of the two access-list sentences below,
// where the word for "direction" follows the slot directly.
inline constexpr std::string_view kIn = "入";
inline constexpr std::string_view kOut = "出";
// Six values: where the list is applied, direction, list, source, destination and the reason. The
// reason goes inside the brackets, and kRule or kDefaultAction supplies a fitting phrase.
inline constexpr std::string_view kFilterDenies = "{} {}方向的访问列表 {} 拒绝 {} → {}（{}）";
// Has one address where kFilterDenies has two: the one the returning data is meant for. It
// therefore takes five values.
inline constexpr std::string_view kBasicDenies = "{} {}方向的访问列表 {} 拒绝回到 {} 的数据（{}）";
inline constexpr std::string_view kRule = "规则“{}”";
inline constexpr std::string_view kDefaultAction = "没有规则匹配，按默认动作拒绝";
inline constexpr std::string_view kRoutingSwitch =
    "三层交换机 {} 在 VLAN {} 和 VLAN {} 之间路由，可以到达";
// Names both VLANs joined by "or", so the sentence does not say which of them lacks the interface
// address.
inline constexpr std::string_view kRoutingSwitchNoInterface =
    "{} 的 VLAN {} 或 VLAN {} 没有接口地址";
inline constexpr std::string_view kFirstRouter = "第一个路由器：{}（从 {} 口进入）";
inline constexpr std::string_view kOwnRouter = "从路由器 {} 自己开始";
inline constexpr std::string_view kNoRouter = "从 {} 出发找不到路由器";
// The second slot takes the whole list of routes as one text.
inline constexpr std::string_view kRoutes = "{} 的路由：{}";
inline constexpr std::string_view kRouteOther = "路由 {} 不通往 {}，跳过";
inline constexpr std::string_view kRouteTaken = "按路由 {} 交给下一跳 {}";
inline constexpr std::string_view kNextHopUnknown = "下一跳 {} 不是任何设备的地址，跳过";
inline constexpr std::string_view kNoRouterBehind = "{} 后面的交换机上找不到路由器端口，跳过";
// The order is next hop, the router the cable really leads to, then the router that was expected.
inline constexpr std::string_view kWrongRouter = "下一跳 {} 的线路通到 {}，而不是 {}";
inline constexpr std::string_view kNoAddressOn = "{} 没有地址";
inline constexpr std::string_view kLinkNetworks = "{} 和 {} 的地址不在同一网络";
inline constexpr std::string_view kNoRouting = "{} 没有启用 ip routing";
inline constexpr std::string_view kDelivered = "{} 把数据送到了 {}";
inline constexpr std::string_view kGoOn = "{} 自己送不到 {}，继续查它的路由";
inline constexpr std::string_view kNoRoute = "{} 没有到 {} 的路由";
// The 6 is part of the sentence and not a slot, so a different limit on the walk needs this text
// edited as well.
inline constexpr std::string_view kTooFar = "已经过 6 台路由器，不再查下去";
inline constexpr std::string_view kInterfaceIsTarget = "目标就是 {} 的地址";
inline constexpr std::string_view kFoundBehind = "在 {} 后面找到了 {}";
inline constexpr std::string_view kNotBehind = "{} 后面没有找到 {}";
// Two pairs, each a name followed by its VLAN, so names and VLANs alternate.
inline constexpr std::string_view kVlanApart =
    "{} 在 VLAN {}，{} 在 VLAN {}，不在同一 VLAN，也不是 trunk";
inline constexpr std::string_view kNoPath = "找不到通往 {} 的路径";
// Wraps another finished sentence: its slot takes the step that settled the result.
inline constexpr std::string_view kDeciding = "决定结果的一步：{}";

}  // namespace lanmora::engine_texts::trace
