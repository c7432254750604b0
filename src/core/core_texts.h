// The texts the core itself shows: the router-style ping lines, the address check's messages
// and the remote-login answer of a console without a dialogue.
#pragma once

#include <array>
#include <string_view>

namespace lanmora::core_texts {

// The lines of a ping from a router or switch console, as they have always stood; the target
// follows "PING", "Reply from " and "--- " directly.
inline constexpr std::string_view kPingStart = "PING";
inline constexpr std::string_view kPingStartEnd = ": 56 data bytes, press CTRL_C to break";
inline constexpr std::string_view kReplyFrom = "Reply from ";
inline constexpr std::string_view kReplyTime = "bytes 56 Sequence=0 ttl=255 time = ";
inline constexpr std::string_view kMilliseconds = " ms";
inline constexpr std::array<std::string_view, 5> kReplyTimes = {"31", "31", "32", "32", "31"};
inline constexpr std::string_view kStatistics = "--- ";
inline constexpr std::string_view kStatisticsEnd = " ping statistics ---";
inline constexpr std::string_view kTransmitted = "5 packets transmitted";
inline constexpr std::string_view kAllReceived = "5 packets received";
inline constexpr std::string_view kNoLoss = "0.00% packet loss";
inline constexpr std::string_view kRoundTrip = "round-trip min/avg/max = 31/31/32 ms";
inline constexpr std::string_view kUnreachable = "From icmp Sequence=";
inline constexpr std::string_view kUnreachableEnd = " Destination Host Unreachable";
inline constexpr int kUnreachableLines = 5;
inline constexpr std::string_view kNoneReceived = "0 packets received";
inline constexpr std::string_view kAllLost = "100% packet loss";

// The address check of an interface address.
inline constexpr std::string_view kAddressInputError = "ip address input error!";
inline constexpr std::string_view kOverlapsStart = "% ";
inline constexpr std::string_view kOverlaps = " overlaps with ";

inline constexpr std::string_view kConnectError = "connect error!";

// The program folder cannot be used (its name and the reason between), or another program holds
// it (its name between).
inline constexpr std::string_view kFolderUnusable = "无法使用程序文件夹 ";
inline constexpr std::string_view kFolderUnusableReason = "：";
inline constexpr std::string_view kFolderUnusableMiddle = "\nCannot use the program folder ";
inline constexpr std::string_view kFolderUnusableEnd =
    ". Choose a writable folder with --folder DIR.";
inline constexpr std::string_view kFolderHeld = "另一个 Lanmora 正在使用程序文件夹 ";
inline constexpr std::string_view kFolderHeldMiddle =
    "，请先关闭它，或用 --folder 指定其他文件夹。\nAnother Lanmora is running on the program "
    "folder ";
inline constexpr std::string_view kFolderHeldEnd =
    ". Close it first, or start this one with --folder DIR.";
// The store file could not be written (its name and the reason between).
inline constexpr std::string_view kCannotWrite = "无法写入 ";
inline constexpr std::string_view kCannotWriteReason = "：";

}  // namespace lanmora::core_texts
