// Saving the current configuration as the saved one, restoring it and clearing either: the same
// file work behind the router's and the switch's commands, each console writing its own texts.
#pragma once

#include "core/lab.h"

namespace lanmora {

// Copies the store over the saved configuration; false when that fails. With `clearedAsEmpty`
// a configuration cleared a moment ago (no file yet) is saved as the empty one it is.
bool saveConfiguration(Lab& lab, bool clearedAsEmpty);
// The saved configuration becomes the current one.
void restoreConfiguration(Lab& lab);
// Every device at once: a missing store reads as no configuration at all.
void clearCurrentConfiguration(Lab& lab);
void clearSavedConfiguration(Lab& lab);

}  // namespace lanmora
