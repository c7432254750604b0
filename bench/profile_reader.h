// The classic profile-file way of reading a store, the baseline the store's parsed image is
// measured against: every read opens the file, reads and decodes it whole and scans it for the
// section, then for the key.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/encoding.h"
#include "core/files.h"
#include "core/text.h"

namespace lanmora::bench {

inline std::string profileRead(const std::filesystem::path& file, std::string_view section,
                               std::string_view key, std::string_view fallback = {}) {
  std::optional<std::string> bytes = readWholeFile(file);
  if (!bytes) return std::string(fallback);
  std::string text = decodeStoredText(*bytes);
  std::string_view rest = text;
  bool inSection = false;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string line = trim(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.empty()) continue;
    if (line.front() == '[') {
      std::size_t close = line.find(']');
      inSection = equalsIgnoreCase(trim(line.substr(1, close - 1)), section);
      continue;
    }
    std::size_t equals = line.find('=');
    if (!inSection || equals == std::string::npos) continue;
    if (equalsIgnoreCase(trim(line.substr(0, equals)), key)) return trim(line.substr(equals + 1));
  }
  return std::string(fallback);
}

}  // namespace lanmora::bench
