// A fresh folder of its own for one run of a program without a folder, a test or a benchmark,
// removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string_view>

namespace lanmora {

class TemporaryFolder {
 public:
  // A new, empty folder PREFIX-XXXXXX in `parent` (the system's temporary folder when empty).
  // Throws StartupError when none can be made there.
  explicit TemporaryFolder(std::string_view prefix = "lanmora",
                           const std::filesystem::path& parent = {});
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A file or folder inside, its name in UTF-8.
  std::filesystem::path operator/(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace lanmora
