#include "core/program_folder.h"

#include "core/platform.h"

namespace lanmora {

std::filesystem::path defaultProgramFolder(const std::filesystem::path& executable) {
  std::filesystem::path folder = executable.parent_path();
  if (isWritableFolder(folder)) return folder;
  std::filesystem::path result = userDataFolder();
  std::error_code ignored;
  std::filesystem::create_directories(result, ignored);
  return result;
}

FolderLock::FolderLock(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::string name = pathToUtf8(folder);
  std::string reason;
  switch (hold_.take(folder, reason)) {
    case FolderHold::Outcome::kHeld:
      return;
    case FolderHold::Outcome::kUnusable:
      throw StartupError("无法使用程序文件夹 " + name + "：" + reason +
                         "\nCannot use the program folder " + name +
                         ". Choose a writable folder with --folder DIR.");
    case FolderHold::Outcome::kHeldElsewhere:
      throw StartupError("另一个 Lanmora 正在使用程序文件夹 " + name +
                         "，请先关闭它，或用 --folder 指定其他文件夹。\nAnother Lanmora is "
                         "running on the program folder " +
                         name + ". Close it first, or start this one with --folder DIR.");
  }
}

}  // namespace lanmora
