/*
 * Keeps the registered consoles and the order of their activation: opening a device by its tag
 * runs the opener of the first console of its kind and makes that console the most recent.
 */
#include "cli/program.h"

#include <algorithm>

namespace lanmora {

Program::Program(LabOptions options) : lab_(std::move(options)) {
  // The hook holds `this`, so the object must stay at its address while the lab can call it.
  lab_.hooks.openConsole = [this](const std::string& tag) { openConsole(tag); };
}

void Program::addConsole(DeviceKind kind, Console& console, Opener opener) {
  consoles_.push_back({kind, &console, std::move(opener)});
}

bool Program::openConsole(const std::string& tag) {
  DeviceKind kind = kindOf(tag);
  for (ConsoleSlot& slot : consoles_) {
    if (slot.kind != kind) continue;
    slot.opener(tag);
    activated(*slot.console);
    return true;
  }
  return false;
}

void Program::activated(Console& console) {
  // Erasing first keeps each console in the list once: activating A, B, A leaves B, A.
  activation_.erase(std::remove(activation_.begin(), activation_.end(), &console),
                    activation_.end());
  activation_.push_back(&console);
}

Console* Program::activeConsole() {
  for (auto it = activation_.rbegin(); it != activation_.rend(); ++it) {
    if ((*it)->frame().visible) return *it;
  }
  return nullptr;
}

}  // namespace lanmora
