// Script commands that only the desktop application has.
#pragma once

#include "app/desktop.h"
#include "script/script_player.h"

namespace lanmora::app {

// shot PATH [WINDOW [TAB]]: saves a PNG of the main window or of a named window (router, switch,
// host, overview ...). A reference window (commands, theory, notes, guide) is shown first as its
// opener shows it, on tab TAB (from 1) when one is given. A relative PATH is taken from the
// current folder.
void addAppCommands(ScriptPlayer& player, Desktop& desktop);

}  // namespace lanmora::app
