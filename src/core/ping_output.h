// The router-style ping output, shared by the router and switch consoles.
#pragma once

#include "core/lab.h"
#include "core/terminal.h"

namespace lanmora {

// Writes the reply or timeout lines for the shared ping target to `console`, which the caller
// gives only when it is the active router or switch console (a host console pings its own way).
void yesno(const Lab& lab, Terminal& console, bool reachable);

}  // namespace lanmora
