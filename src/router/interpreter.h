// The router command interpreter `into`: one typed console line, prompt included, in; the
// prompt to write next out. Commands are recognised by plain substring tests on the whole line
// in a fixed order, so the prompt on the line decides which view a command belongs to.
#pragma once

#include <string>
#include <string_view>

#include "core/lab.h"
#include "core/terminal.h"

namespace lanmora::router {

// The line up to and including its first "]" (the system view or a sub-view); "" without one.
std::string throughBracket(std::string_view line);

// Runs one trimmed router console line for the current router and answers the next prompt.
// Answering the line itself means it was not recognised. A few answers are no prompts: the
// console goes on with them (see router_texts.h). Messages are added to `screen`.
std::string into(Lab& lab, Terminal& screen, const std::string& line);

}  // namespace lanmora::router
