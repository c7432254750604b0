// The switch's display commands: they print the current switch's state from the store. The
// console recognises them before the interpreter sees the line.
#pragma once

#include <string_view>

#include "core/lab.h"
#include "core/terminal.h"

namespace lanmora {

// Runs the display a typed line asks for and writes it to `screen`; false when the line asks
// for none.
bool runSwitchDisplay(Lab& lab, Terminal& screen, std::string_view line);

// The current configuration: the configuration template with the switch's settings patched in.
void shrun(Lab& lab, Terminal& screen);
// The saved configuration: the same display over the saved store file.
void shsta(Lab& lab, Terminal& screen);
// The VLAN table; a VTP client also lists the VLANs of the server it reaches over trunks.
void shvln(Lab& lab, Terminal& screen);
// The VTP settings.
void shvtp(Lab& lab, Terminal& screen);

}  // namespace lanmora
