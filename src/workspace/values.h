// Reading the workspace's own values back from the store.
#pragma once

#include <optional>
#include <string_view>

#include "core/address.h"
#include "core/errors.h"

namespace lanmora::workspace_values {

// A whole number as the classic conversion reads it; nothing when the text is none.
inline std::optional<int> integerOf(std::string_view text) {
  try {
    return toInteger(text);
  } catch (const InvalidIntegerError&) {
    return std::nullopt;
  }
}

}  // namespace lanmora::workspace_values
