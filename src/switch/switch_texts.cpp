/*
 * Holds the fixed wording of two switch displays, the current configuration and the VLAN table, as
 * arrays of lines; nothing here runs. The configuration is a template that a display copies and
 * changes by line number, so the position of a line matters as much as its wording. The VLAN table
 * comes in two pieces, the lines before its rows and the lines after them. The extern declarations
 * in the header give these const arrays external linkage, which they would not have on their own.
 */
#include "switch/switch_texts.h"

namespace lanmora::switch_texts {

const std::array<std::string_view, kConfigurationLines> kConfigurationTemplate = {
    "#",                                      // 0
    "hostname Quidway",                       // 1: the name
    "#",                                      // 2: the super password
    "#",                                      // 3
    "radius scheme system",                   // 4: lines 4 to 18 give way to VLAN interfaces 2..6
    "server-type huawei",                     // 5
    "primary authentication 127.0.0.1 1645",  // 6
    "primary accounting 127.0.0.1 1646",      // 7
    "user-name-format without-domain",        // 8
    "",                                       // 9
    "domain system",                          // 10
    "radius-scheme system",                   // 11
    "access-limit disable",                   // 12
    "state active",                           // 13
    "idle-cut disable",                       // 14
    "",                                       // 15
    "domain default enable system",           // 16
    "#",                                      // 17
    "local-server nas-ip 127.0.0.1 key ",     // 18: followed by the RADIUS key
    "#",                                      // 19
    "vlan 1",                                 // 20
    " ip address 10.65.1.100 255.255.0.0",    // 21: the management address
    " ip default-gateway 10.65.0.1",          // 22: the default gateway
    "#",                                      // 23
    "interface Aux0/0",                       // 24
    "#",                                      // 25
    "interface Ethernet0/1",                  // 26: each port, then two lines of its settings
    "#",
    "#",
    "interface Ethernet0/2",  // 29
    "#",
    "#",
    "interface Ethernet0/3",  // 32
    "#",
    "#",
    "interface Ethernet0/4",  // 35
    "#",
    "#",
    "interface Ethernet0/5",  // 38
    "#",
    "#",
    "interface Ethernet0/6",  // 41
    "#",
    "#",
    "interface Ethernet0/7",  // 44
    "#",
    "#",
    "interface Ethernet0/8",  // 47
    "#",
    "#",
    "interface NULL0",         // 50
    "#",                       // 51
    "#",                       // 52
    "user-interface aux 0",    // 53
    "",                        // 54: the console password
    "user-interface vty 0 4",  // 55
    " password *",             // 56: the remote-login password
    " login",                  // 57: the remote-login flag
    "return",                  // 58
};

// The empty first line sets the table off from whatever was shown before it.
const std::array<std::string_view, 3> kVlanTableHead = {
    "",
    "Vlan  Name Status  Ports ",
    "--------  --------  ----------  ------------------------",
};

// The first two lines read as the last rows of the table begun by kVlanTableHead; the empty third
// line parts it from a second table with its own heading.
const std::array<std::string_view, 8> kVlanTableTail = {
    "1002  fddi-d  Active",
    "1004  fnet-d  Active",
    "",
    "VLAN Type  SAID        MTU",
    "--------  -------  --------------  --------",
    "1        enet  100001    1500",
    "1002  fddi   101002    1500",
    "1002  fnet   101003    1500",
};

}  // namespace lanmora::switch_texts
