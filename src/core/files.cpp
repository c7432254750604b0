#include "core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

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
  auto fail = [&](int reason) {
    if (error) *error = std::strerror(reason);
    return false;
  };
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(errno);
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      int reason = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      return fail(reason);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fdatasync(fd) != 0) {
    int reason = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return fail(reason);
  }
  if (::close(fd) != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
    int reason = errno;
    ::unlink(temporary.c_str());
    return fail(reason);
  }
  return true;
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
