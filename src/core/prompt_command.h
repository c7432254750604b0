// What a rule of the router and switch interpreters works with: the typed line, prompt
// included, the screen it was typed on, the shared values, and the device it is typed on. The
// device's keys are read and written in its own section.
#pragma once

#include <string>
#include <string_view>

#include "core/console.h"
#include "core/device.h"
#include "core/lab.h"
#include "core/terminal.h"

namespace lanmora {

struct PromptCommand {
  Lab& lab;
  Terminal& screen;
  const std::string& line;
  const std::string& device;  // the current router or switch

  const std::string& name() const { return lab.promptName; }
  std::string userView() const { return "<" + name() + ">"; }
  std::string systemView() const { return "[" + name() + "]"; }
  // The prompt of a sub-view: [name-suffix]
  std::string view(std::string_view suffix) const {
    return "[" + name() + "-" + std::string(suffix) + "]";
  }
  // The answer of a command that keeps the view.
  std::string stay() const { return promptPart(line); }
  // The answer to a line no rule recognises: the line itself.
  std::string unrecognised() const { return line; }

  // The interface whose view was entered last (any console), and its port on this device
  // (ROAf0, SWAf3, or SWAv2 for a VLAN interface).
  const std::string& tag() const { return lab.interfaceTag; }
  std::string port() const { return portOf(device, tag()); }

  Store& store() const { return lab.store(); }
  std::string read(std::string_view key, std::string_view fallback = {}) const {
    return store().readString(device, key, fallback);
  }
  void write(std::string_view key, std::string_view value) const {
    store().writeString(device, key, value);
  }
  void erase(std::string_view key) const { store().deleteKey(device, key); }
  void say(std::string_view text) const { screen.addLine(text); }
};

}  // namespace lanmora
