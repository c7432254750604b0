// How a window hands a person's action to the simulator: the action runs through
// Lab::dispatch (an error that aborts it becomes a message box), then every window repaints
// from its model.
#pragma once

#include <functional>

namespace lanmora::app {

using Action = std::function<void()>;
using EventRunner = std::function<void(const Action&)>;

}  // namespace lanmora::app
