// A fresh folder for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "core/platform.h"

namespace lanmora::testing {

class TempFolder {
 public:
  TempFolder() {
    path_ = makeUniqueFolder(std::filesystem::temp_directory_path(), "lanmora-test").value();
  }
  ~TempFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal through ignored instead of throwing a
    // filesystem error out of the destructor, which would end the test program; what could not be
    // removed stays behind.
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const {
    return path_ / pathFromUtf8(name);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace lanmora::testing
