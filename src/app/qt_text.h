// The simulator's texts are UTF-8; Qt's are QStrings. The one conversion each way.
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace lanmora::app {

inline QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString qtPath(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}

inline std::string fromQt(const QString& text) {
  return text.toStdString();
}

inline std::filesystem::path pathFromQt(const QString& file) {
  return std::filesystem::path(file.toStdU16String());
}

}  // namespace lanmora::app
