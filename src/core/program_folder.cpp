#include "core/program_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lanmora {

std::filesystem::path defaultProgramFolder(const std::filesystem::path& executable) {
  std::filesystem::path folder = executable.parent_path();
  if (!folder.empty() && ::access(folder.c_str(), W_OK) == 0) return folder;
  std::filesystem::path data;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    data = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    data = std::filesystem::path(home) / ".local" / "share";
  } else {
    data = std::filesystem::temp_directory_path();
  }
  std::filesystem::path result = data / "lanmora";
  std::error_code ignored;
  std::filesystem::create_directories(result, ignored);
  return result;
}

FolderLock::FolderLock(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The folder itself is locked: a file saved or deleted inside it cannot take the lock away.
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0 || ::access(folder.c_str(), W_OK) != 0) {
    int reason = errno;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    throw StartupError("无法使用程序文件夹 " + folder.string() + "：" + std::strerror(reason) +
                       "\nCannot use the program folder " + folder.string() +
                       ". Choose a writable folder with --folder DIR.");
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd_);
    fd_ = -1;
    throw StartupError("另一个 Lanmora 正在使用程序文件夹 " + folder.string() +
                       "，请先关闭它，或用 --folder 指定其他文件夹。\nAnother Lanmora is "
                       "running on the program folder " +
                       folder.string() + ". Close it first, or start this one with --folder DIR.");
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace lanmora
