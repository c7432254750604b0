// Every text the router console shows: messages, prompts, captions, the display templates, the
// version banner and the boot text. They are the router's own words, misspellings and odd
// spacing included ("connetcd", "auccessfully", "defaut"); students compare them with their
// course notes, so they stay exactly as they are.
#pragma once

#include <array>
#include <string_view>

#include "core/console_counts.h"

namespace lanmora::router_texts {

// Window captions. The counters caption follows every key; the plain one follows a command.
inline constexpr std::string_view kTitle = " Terminal ";
inline constexpr CaptionTexts kCaption{"  击键计数fl=", "  相对计数kn=", "  键值:", "  L-h="};
inline constexpr std::string_view kCountsReset = "  绝对击键次数 fl=0 ,  相对击键次数 kn=0 ";

// Prompts and questions that stand where a view prompt would.
inline constexpr std::string_view kRommon = "rommon";
inline constexpr std::string_view kRommonPrompt = "rommon>";
inline constexpr std::string_view kSuperPasswordPrompt = "password:";
inline constexpr std::string_view kBootPasswordPrompt = "BootRom password:";
inline constexpr std::string_view kSetBootPassword = "Set BootRom password: ";
inline constexpr std::string_view kTftpServerQuestion = "tftp server ip address:";
inline constexpr std::string_view kFlashNameQuestion = "flash name:";

// Answers of the interpreter that are not prompts: the console goes on with them.
inline constexpr std::string_view kReboot = "new";
inline constexpr std::string_view kNoProtocol = " protocol ?";
inline constexpr std::string_view kUpgradeAnswer = "updata IOS";
inline constexpr std::string_view kXmodemAnswer = "copying";
inline constexpr std::string_view kTftpAnswer = "download IOS from tfpt to flash now";
inline constexpr std::string_view kDownloadPrefix = "download";

// Console lines.
inline constexpr std::string_view kErrorMark = "?";
inline constexpr std::string_view kEnterSystemView =
    "Enter system view, return to user view with Ctrl+Z.";
inline constexpr std::string_view kSaved =
    "Save current configuration to flash memory successfully.";
inline constexpr std::string_view kClearedCurrent =
    "Clear the current configuration in memory successfully.";
inline constexpr std::string_view kClearedSaved =
    "Clear the configuration in flash memory successfully.";
inline constexpr std::string_view kLineProtocolDown = "line protocol is down.";
inline constexpr std::string_view kClockQuestion = "clock ?";
inline constexpr std::string_view kNetworkAddressError = "network address error !";
inline constexpr std::string_view kVlanIdError =
    "vlan id error! only vlan 1 to 9 can be used here.";
inline constexpr std::string_view kPressCtrlB = "Press Ctrl-B to enter updata IOS or BootRom ";
inline constexpr std::string_view kConsoleNotToPc =
    "error: the console of router connected not to PC.";
inline constexpr std::string_view kConnectConsoleToPc = "please connected console to PC !";
inline constexpr std::string_view kIpAddressError = "ip address error!";
inline constexpr std::string_view kUpgradeConnectError = " connetcd error!";
inline constexpr std::string_view kProgressMark = "#";
inline constexpr std::string_view kProgressDone = " OK!";

// Shown by the saved-configuration command when the configuration cannot be written.
inline constexpr std::string_view kSaveFailed =
    "配置无法保存到 sims.ini，请检查磁盘空间和文件夹权限。";

// The boot text, lines joined by line breaks. The boot menu runs up to the first "5):", the
// speed menu from there up to the first "4):", the download text from there to the end of the
// "Downloading ...CC" line.
inline constexpr std::string_view kBootText =
    "\n"
    "Boot Menu:\n"
    "1:Download application program\n"
    "2:Download Bootrom program\n"
    "3:Modify Bootrom password\n"
    "4:Exit menu\n"
    "5:Reboot\n"
    "  Enter your choice(1-5):\n"
    "Downloading application program \n"
    "from serial ... (rs232)\n"
    "please choose your download speed:\n"
    "1:9600bps\n"
    "2:19200bps\n"
    "3:38400bps\n"
    "4:Exit and reboot\n"
    "  Enter your choice(1-4):\n"
    "Download speed is 38400bps. \n"
    "Please change the terminal's speed to 38400bps. \n"
    "And select XMODEM \n"
    "protocol. Press ENTER key when ready.\n"
    "\n"
    "Downloading ...CC    (please select [File]->[Send])\n"
    "\n"
    "Download completed.\n"
    "Write flash auccessfully!";
inline constexpr std::string_view kBootMenuMark = "5):";
inline constexpr std::string_view kSpeedMenuMark = "4):";
inline constexpr std::string_view kDownloadMark = ".CC";

// display current-configuration: a copy of this template with some lines replaced.
inline constexpr std::array<std::string_view, 54> kCurrentConfiguration = {
    "Now create configuration...",
    "Current configuration",
    "!",
    "version 1.74",
    "info-center console",
    "firewall enable",
    "sysname ROA",
    "encrypt-card fast-switch",
    "!",
    "interface Aux0",
    " async mode flow",
    " phy-mru 0",
    " link-protocol ppp",
    "!",
    "interface Ethernet0",
    " no ip address",
    " no access-list in",
    "!",
    " shutdown",
    "!",
    "interface Ethernet1",
    " no ip address",
    " no access-list in",
    "!",
    " shutdown",
    "!",
    "interface Serial0",
    " clock DTE",
    " no ip address",
    " link-protocol ppp",
    " no access-list in",
    "!",
    " shutdown",
    "!",
    "interface Serial1",
    " clock DTE",
    " no ip address",
    " link-protocol ppp",
    " no access-list in",
    "!",
    " shutdown",
    "!",
    "rip",
    " network",
    " import static cost x",
    " import direct cost x",
    "!",
    "ip route-static",
    "!",
    "line vty 0 4",
    " password *",
    " login",
    "!",
    "return",
};

// display interface ethernetN: line 0 (state) and line 3 (address) are replaced.
inline constexpr std::array<std::string_view, 9> kEthernetInterface = {
    "Ethernet0 is down, line protocol is down",
    "  Half-duplex, Auto Speed, 100BaseTX/FX",
    "  Maximum Transmission Unit is 1500",
    "  Internet address is 10.0.1.2  255.255.255.0",
    "     Link-protocol is 802.3",
    "  122 packets input,  0 bytes, 0 no buffers",
    "  0 packets output, 0 bytes, 0 no buffers",
    "  0 input errors, 0 CRC, 0 frame errors",
    "  0 overrunners, 0 aborted sequences, 0 input no buffers",
};

// display interface serialN: the same two lines are replaced.
inline constexpr std::array<std::string_view, 12> kSerialInterface = {
    "Serial0 is down, line protocol is down",
    "  physical layer is synchronous, baudrate is 64000 bps",
    "  Maximum Transmission Unit is 1500",
    "  Internet address is 10.0.1.2  255.255.255.0",
    "     Link-protocol is PPP",
    "     LCP initial, IPCP initial",
    "  5 minutes input rate 0.00 bytes/sec, 0.00 packets/sec",
    "  5 minutes output rate 0.00 bytes/sec, 0.00 packets/sec",
    "  Input queue :(size/max/drops)  0/75/0",
    "  Output Queue :(size/max/drops)  0/75/0",
    "  48 packets input,  0 bytes, 0 no buffers",
    "  0 packets output, 0 bytes, 0 no buffers",
};

// display version.
inline constexpr std::array<std::string_view, 14> kVersionBanner = {
    " ",
    "Huawei Versatile Routing Platform Software",
    " VRP (tm) software, Version 1.74 Release 0005",
    " Copyright (c) 1999-2004 HUAWEI TECH CO., LTD.",
    " Compiled 18:27:31, May 27 2003 ,",
    " Quidway R2621 uptime is 0 days 0 hours 29 minutes 43 seconds,",
    "",
    " System returned to ROM by power-on.",
    "",
    " Quidway R2621 with 1 68360 Processor",
    " Router serial number is 00E0FC011DF973C7",
    " 16   Mbytes     DRAM",
    " 2048 Kbytes     Flash Memory",
    " hardware version is 2.0 ",
};

// display cdp: the heading, and the fixed columns of a neighbour line by the neighbour's kind.
inline constexpr std::string_view kCdpHeading =
    "Device-ID  Local-Interface  Holdtme  Capability  Platform  remote-if";
inline constexpr std::string_view kCdpNameGap = "            ";
inline constexpr std::string_view kCdpRouterColumns =
    "            171         router        2621        ";
inline constexpr std::string_view kCdpSwitchColumns =
    "            220         switch        2900        ";
inline constexpr std::string_view kCdpHostGap = "              ";
inline constexpr std::string_view kCdpHostColumns =
    "            156         server        linux        eth0";

// display acl.
inline constexpr std::string_view kFirewallDefault = "firewall defaut: ";

}  // namespace lanmora::router_texts
