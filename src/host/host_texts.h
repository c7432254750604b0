// Everything the host console and the remote-login dialogue show, exactly as they show it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/console_counts.h"

namespace lanmora::host_texts {

// The screen of a host whose transcript is empty: the banner, then the login prompt.
inline constexpr std::array<std::string_view, 3> kBanner = {"Red Hat Linux release 7.3 (Valhalla)",
                                                            "Kernel 2.4.18-3 on an i686", ""};

inline std::string loginPrompt(std::string_view host) {
  return std::string(host) + " login: ";
}
inline constexpr std::string_view kPasswordPrompt = "password: ";
inline std::string rootPrompt(std::string_view host) {
  return "[root@" + std::string(host) + " root]# ";
}
inline constexpr std::string_view kRootUser = " login: root";

// Window caption: after activation, and after every key.
inline constexpr std::string_view kTitle = " Terminal ";
inline constexpr CaptionTexts kCaption{"       击键总数 fl:", "    相对次数 kn:", "    键值:", ""};

inline constexpr std::string_view kUnknown = "?";
inline constexpr std::string_view kLoginHelp = "user is root and password is ";
inline constexpr std::array<std::string_view, 10> kCommandList = {
    "ifconfig eth0 <ip address> netmask <netmask>",
    "ifconfig eth0 <ip address> netmask <netmask> down",
    "ifconfig",
    "route add default gw <ip address>",
    "route del default gw",
    "route",
    "ping <ip address>",
    "telnet <ip address>",
    "shutdown -h now",
    "init 0"};

// Address display.
inline constexpr std::string_view kAddressLine = " eth0      inet addr: ";
inline constexpr std::string_view kMaskPart = "   mask: ";
inline constexpr std::string_view kLoopbackLine = "loopback inet addr: 127.0.0.1   mask: 255.0.0.0";

// Gateway display and the gateway errors.
inline constexpr std::string_view kGatewayLine = "default gateway: ";
inline constexpr std::string_view kNoAddress = "please set eth0 ip address!";
inline constexpr std::string_view kNetmaskError = "netmask error!";
inline constexpr std::string_view kNetidError = "netid error!";

// Ping output; the address in it is the pinging host's own.
inline constexpr std::string_view kReplyFrom = "64 bytes from ";
inline constexpr std::array<std::string_view, 4> kReplyTimes = {
    ": icmp_seq=1 ttl=128 time=0.207 ms", ": icmp_seq=1 ttl=128 time=0.100 ms",
    ": icmp_seq=1 ttl=128 time=0.96 ms", ": icmp_seq=1 ttl=128 time=0.96 ms"};
inline constexpr std::string_view kReplySummary =
    "4packets transmitted, 4 received, 0% loss, time 2000ms";
inline constexpr std::string_view kUnreachableFrom = "From ";
inline constexpr std::string_view kUnreachable = " icmp_seq=1 Destination Host Unreachable";
inline constexpr std::string_view kUnreachableSummary =
    "4packets transmitted, 0 received, 100% loss, time 2000ms";

// Remote login, in every console.
inline constexpr std::string_view kConnectError = "connect error!";
inline constexpr std::string_view kDenied = "telnet is denied!";
inline constexpr std::string_view kPasswordError = "password error!";
inline std::string vtyPasswordPrompt(std::string_view device) {
  return std::string(device) + " vty password: ";
}

}  // namespace lanmora::host_texts
