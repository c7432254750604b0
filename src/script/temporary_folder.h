// A fresh temporary program folder for one script run, removed when the run ends. Both shells
// use it when no --folder is given.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/platform.h"
#include "core/program_folder.h"

namespace lanmora {

class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& prefix) {
    std::filesystem::path parent = std::filesystem::temp_directory_path();
    std::optional<std::filesystem::path> folder = makeUniqueFolder(parent, prefix);
    if (!folder) {
      throw StartupError("cannot create a temporary program folder in " + pathToUtf8(parent));
    }
    path_ = *folder;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace lanmora
