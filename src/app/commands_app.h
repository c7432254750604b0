// Script commands that only the desktop application has: they look at and act on the real
// windows.
//   title [WINDOW]          prints what the window's title bar says
//   size [WINDOW]           prints the client area's width and height
//   resize WINDOW W H       the person resizes the window to a client area of W by H
//   paste TEXT              Ctrl+Shift+V in the active console with TEXT ("\n" breaks lines)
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
