// Errors that abort the action that met them. They are caught where a console command or a
// menu action is dispatched and reach the person as a message box; nothing the aborted action
// would have stored is stored.
#pragma once

#include <stdexcept>
#include <string>

namespace lanmora {

// A text that had to be a whole number was not (a classful mask for an address whose first
// octet is no number).
class InvalidIntegerError : public std::runtime_error {
 public:
  explicit InvalidIntegerError(const std::string& text)
      : std::runtime_error("'" + text + "' is not a valid integer value") {}
};

}  // namespace lanmora
