#include "core/temporary_folder.h"

#include <string>

#include "core/platform.h"
#include "core/program_folder.h"

namespace lanmora {

TemporaryFolder::TemporaryFolder(std::string_view prefix, const std::filesystem::path& parent) {
  std::filesystem::path base = parent.empty() ? std::filesystem::temp_directory_path() : parent;
  // create_directory refuses a folder that exists, so a name another run took is tried again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = std::string(prefix) + "-" + randomLetters();
    std::filesystem::path folder = base / pathFromUtf8(name);
    std::error_code error;
    if (std::filesystem::create_directory(folder, error)) {
      path_ = folder;
      return;
    }
    if (error) break;  // not a name clash: the parent is not usable
  }
  throw StartupError("cannot create a temporary folder in " + pathToUtf8(base));
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryFolder::operator/(std::string_view name) const {
  return path_ / pathFromUtf8(name);
}

}  // namespace lanmora
