// Script commands that only the desktop application has.
#pragma once

#include "app/desktop.h"
#include "script/script_player.h"

namespace lanmora::app {

// shot PATH [WINDOW]: saves a PNG of the main window or of a named window (router, switch,
// host, overview). A relative PATH is taken from the current folder.
void addAppCommands(ScriptPlayer& player, Desktop& desktop);

}  // namespace lanmora::app
