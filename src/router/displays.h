// The router's display commands. The console answers them itself, before the interpreter sees
// the line; each reads the current router's keys and adds fixed-format lines to the screen, most
// of them a copy of a template with some lines replaced. After a display the console shows the
// system-view prompt, whatever view the display was typed in.
#pragma once

#include <string>
#include <string_view>

#include "core/lab.h"
#include "core/terminal.h"

namespace lanmora::router {

// Runs the display the line asks for; false when the line is no display command. The tests
// look at the whole line, prompt included, and need a "]": in the user view there are no
// displays.
bool runDisplay(Lab& lab, Terminal& console, std::string_view line);

// display current-configuration.
void shrun(Lab& lab, Terminal& console);
// display saved-configuration: the current-configuration display of "sims.ini".
void shsta(Lab& lab, Terminal& console);
// display interface for one of f0, f1, s0, s1.
void shint(Lab& lab, Terminal& console, std::string_view interfaceTag);
// display cdp neighbours, with one line per cabled port by `discdp`.
void shcdp(Lab& lab, Terminal& console);
std::string discdp(const Lab& lab, std::string_view far, std::string_view localName);
// display acl: the firewall default and every packet-filter binding.
void shaccess(Lab& lab, Terminal& console);

}  // namespace lanmora::router
