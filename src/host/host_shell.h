// The root shell of a host (and its login dialogue): an ordered table of rules over the whole
// command line, prompt included. The prompt on the line tells where the user stands: a line
// with "#" was typed at the root prompt; anything else at the login or a password prompt.
#pragma once

#include <string>
#include <string_view>

#include "core/lab.h"
#include "core/terminal.h"
#include "host/network_queries.h"

namespace lanmora {

// What a command leaves for the console to finish its cycle.
struct HostCommandResult {
  std::string prompt;            // written as the new last line
  bool writePrompt = true;       // false: the window now shows another host's screen
  bool consoleSwitched = false;  // a remote login opened a console: the window keeps no focus
  bool powerOff = false;         // shutdown: the window closes and the transcript empties
};

// Runs one command line (the last non-empty screen line, trimmed) typed on the screen of
// lab.currentHost; output lines go below it.
HostCommandResult hostCommand(Lab& lab, Terminal& screen, const std::string& line,
                              const NetworkQueries& network = {});

// The host's reply to a ping: four replies or four "unreachable" lines, then the summary. The
// address in them is the pinging host's own, not the target's.
void yesno(Terminal& screen, std::string_view ownAddress, bool reachable);

// Sets the default gateway of `host` from a "route add default gw ADDRESS" line, after checking
// it against the host's own address; a refusal is written as a line.
void gw(Lab& lab, Terminal& screen, const std::string& host, const std::string& line);

}  // namespace lanmora
