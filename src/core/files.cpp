#include "core/files.h"

#include <fstream>
#include <sstream>

#include "core/platform.h"

namespace lanmora {

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error) {
  std::string failure;
  if (replaceFileAtomically(file, bytes, failure)) return true;
  if (error) *error = failure;
  return false;
}

bool copyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::optional<std::string> bytes = readWholeFile(source);
  if (!bytes) return false;
  return writeFileAtomically(target, *bytes);
}

void removeFile(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

}  // namespace lanmora
