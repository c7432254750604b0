// Remote login (telnet) from any console into another device by its address. The lookup
// `telnet` decides whether the login goes through; the dialogue around it is the same in the
// host, router and switch consoles, which reach it through lab.hooks.remoteLogin.
#pragma once

#include <string>
#include <string_view>

#include "core/lab.h"
#include "host/network_queries.h"

namespace lanmora {

// The lookup, for a whole command line or an address, asked from `source`. Answers "yes" + the
// device tag (logged in: the device's console has been opened), "nolog" (the device does not
// allow remote login), "no" (no address, or it does not answer), or the device tag (its password
// is needed).
std::string telnet(Lab& lab, const PingSource& source, std::string_view text,
                   const NetworkQueries& network = {});

// One line of the dialogue typed in a console of kind `console`: a telnet command ("# telnet "
// on a host, "]telnet " on a router or switch) or the answer to the remote-login password
// prompt (a line containing "vty password: "). Records the pending telnet target and says what
// the console writes next.
RemoteLoginReply remoteLogin(Lab& lab, ConsoleKind console, const std::string& line,
                             const NetworkQueries& network = {});

// The tag of a device whose console a remote login can open, in upper case; "" for any other
// text (the Internet cloud has no console).
std::string consoleDevice(std::string_view tag);

}  // namespace lanmora
