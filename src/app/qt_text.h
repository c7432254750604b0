// The simulator's texts are UTF-8; Qt's are QStrings.
#pragma once

#include <QString>
#include <string_view>

namespace lanmora::app {

inline QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace lanmora::app
