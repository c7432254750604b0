// The switch command interpreter `swto`: one typed line in (prompt included, so the prompt
// decides the view a command is accepted in), the next prompt out. Everything it configures is
// written into the store at once, in the current switch's section and, for VLAN membership,
// the shared section "vlan".
#pragma once

#include <string>
#include <string_view>

#include "core/lab.h"
#include "core/terminal.h"

namespace lanmora {

// Runs one trimmed switch console line for the current switch; lines it shows go to `screen`
// first. The answer is the next prompt, "password:" (the super password is asked), "new" (the
// switch restarts), "tftp server ip address:", or the line itself when no command recognises it.
std::string swto(Lab& lab, Terminal& screen, const std::string& line);

}  // namespace lanmora
