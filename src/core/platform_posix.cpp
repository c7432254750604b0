// The platform layer on POSIX systems (Linux): getifaddrs, iconv, flock, fdatasync and rename,
// the BSD sockets.
#include <arpa/inet.h>
#include <fcntl.h>
#include <iconv.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/platform.h"

#ifdef __linux__
#include <linux/if_packet.h>
#endif

namespace lanmora {

namespace {

// strerror may reuse its buffer on the next call, so the text is copied into a string at once.
std::string systemReason(int error) {
  return std::strerror(error);
}

// One iconv converter, opened once per thread and direction (opening one costs more than a
// short line's conversion).
class Converter {
 public:
  Converter(const char* to, const char* from) : converter_(iconv_open(to, from)) {}
  // A failed iconv_open leaves no descriptor to close, so only a usable one is given back.
  ~Converter() {
    if (usable()) iconv_close(converter_);
  }
  // The descriptor has one owner; a copy would close it a second time.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool usable() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `bytes` or nothing.
  std::optional<std::string> convert(std::string_view bytes) {
    if (!usable()) return std::nullopt;
    // Puts the converter back in its initial state. The same one serves call after call, and a
    // text refused halfway could otherwise leave state behind that spoils the next.
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    // iconv wants a pointer to writable input, so the bytes are copied; as a member, the string
    // keeps its capacity between calls.
    input_.assign(bytes);
    char* in = input_.data();
    std::size_t inLeft = input_.size();
    std::string result;
    char buffer[4096];
    // Each round fills the 4,096-byte buffer at most once and moves `in` and `inLeft` past what
    // was read. E2BIG only means that the buffer is full: its content is already appended, and the
    // next round goes on from there. Other errors mean bytes that are invalid or cut off, and the
    // whole text is refused.
    while (inLeft > 0) {
      char* out = buffer;
      std::size_t outLeft = sizeof buffer;
      std::size_t done = iconv(converter_, &in, &inLeft, &out, &outLeft);
      result.append(buffer, sizeof buffer - outLeft);
      if (done == static_cast<std::size_t>(-1) && errno != E2BIG) return std::nullopt;
    }
    // A sequence cut at the end leaves the converter waiting for its rest.
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    // With no input, iconv writes out whatever the converter still holds, so this has to come
    // after the loop and its output is appended too.
    if (iconv(converter_, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    result.append(buffer, sizeof buffer - outLeft);
    return result;
  }

 private:
  iconv_t converter_;
  std::string input_;
};

}  // namespace

std::string readMachineIdentity() {
#ifdef __linux__
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return {};
  std::string identity;
  // Stops at the first adapter that yields an identity, so the result follows the order in which
  // the system lists them.
  for (ifaddrs* entry = list; entry != nullptr && identity.empty(); entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    if ((entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    // Only six-byte addresses fit the twelve digits; links with another address length, or none,
    // are passed over.
    if (link->sll_halen != 6) continue;
    bool allZero = true;
    char digits[13] = {};
    for (int i = 0; i < 6; ++i) {
      allZero = allZero && link->sll_addr[i] == 0;
      // Each call writes two digits and a terminator, which the next pair overwrites; the
      // thirteenth char holds the last one. The bytes 00 1A 2B 3C 4D 5E give "001A2B3C4D5E".
      std::snprintf(digits + 2 * i, 3, "%02X", link->sll_addr[i]);
    }
    // An address of six zero bytes identifies nothing, so the search goes on.
    if (!allZero) identity = digits;
  }
  ::freeifaddrs(list);
  return identity;
#else
  return {};
#endif
}

std::string readMachineAddress() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return {};
  std::string address;
  for (ifaddrs* entry = list; entry != nullptr && address.empty(); entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    if ((entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const auto* internet = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    if ((ntohl(internet->sin_addr.s_addr) >> 24) == 127) continue;
    char text[INET_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET, &internet->sin_addr, text, sizeof text) != nullptr) address = text;
  }
  ::freeifaddrs(list);
  return address;
}

std::optional<std::string> gbkToUtf8(std::string_view bytes) {
  // GB18030 is a superset of GBK, so every GBK text decodes the same way through it.
  static thread_local Converter gb18030("UTF-8", "GB18030");
  static thread_local Converter gbk("UTF-8", "GBK");
  // GBK is the fallback for an iconv without GB18030. Where GB18030 is there, its four-byte
  // sequences decode too.
  return gb18030.usable() ? gb18030.convert(bytes) : gbk.convert(bytes);
}

// iconv stops with an error at a character GBK lacks, because "//TRANSLIT" is not asked for;
// convert turns that into nullopt.
std::optional<std::string> utf8ToGbk(std::string_view text) {
  static thread_local Converter gbk("GBK", "UTF-8");
  return gbk.convert(text);
}

std::vector<std::string> argumentsAsUtf8(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void useUtf8StandardOutput() {}

void useParentConsole() {}

// Asks the system without making a file. FolderHold::take reads errno after a false answer, so
// access has to stay the last call that sets it.
bool isWritableFolder(const std::filesystem::path& folder) {
  return !folder.empty() && ::access(folder.c_str(), W_OK) == 0;
}

// A variable that is set but empty counts as unset; otherwise the result would be the relative
// path "lanmora". Without either variable the temporary directory serves. The folder is named
// here, not created.
std::filesystem::path userDataFolder() {
  std::filesystem::path data;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    data = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    data = std::filesystem::path(home) / ".local" / "share";
  } else {
    data = std::filesystem::temp_directory_path();
  }
  return data / "lanmora";
}

std::filesystem::path scratchParent() {
  std::error_code error;
  // Merely having TMPDIR set rules out the memory file system; temp_directory_path then reads the
  // variable itself. Making entries in a folder takes both write and search permission, hence W_OK
  // with X_OK.
  if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", error) &&
      ::access("/dev/shm", W_OK | X_OK) == 0) {
    return "/dev/shm";
  }
  return std::filesystem::temp_directory_path();
}

std::optional<std::filesystem::path> classroomStudentsFolder() {
  return std::nullopt;
}

std::optional<std::filesystem::path> serverShareFolder(std::string_view /*server*/,
                                                       std::string_view /*share*/) {
  return std::nullopt;  // libsmbclient reaches it
}

std::optional<FileStamp> fileStamp(const std::filesystem::path& file) {
  struct stat facts {};
  // stat follows links, so a link to a regular file gives the stamp of its target.
  if (::stat(file.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) return std::nullopt;
  // Seconds and nanoseconds become one count of nanoseconds: 2 s and 5 ns give 2,000,000,005. Two
  // changes within one second can thus still differ.
  return FileStamp{
      static_cast<std::uintmax_t>(facts.st_size),
      static_cast<std::int64_t>(facts.st_mtim.tv_sec) * 1000000000 + facts.st_mtim.tv_nsec};
}

bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                           std::string& failure) {
  // Returns false so that each failing step can leave with `return fail(...)`. The error is passed
  // as a value because close and unlink may overwrite errno before the text is made.
  auto fail = [&](int error) {
    failure = systemReason(error);
    return false;
  };
  // Made anew or not at all: whatever already stands at a name (a leftover, another writer's
  // file, a link to somewhere else) is neither followed nor truncated.
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = temporaryNameBeside(file, attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a taken name is worth another attempt; a missing folder or a refused permission would
    // fail the same way for each name.
    if (fd < 0 && errno != EEXIST) return fail(errno);
  }
  if (fd < 0) return fail(EEXIST);
  std::size_t written = 0;
  // write may take fewer bytes than asked, so the loop continues from `written`. A call
  // interrupted by a signal before it wrote anything is simply repeated.
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      return fail(error);
    }
    written += static_cast<std::size_t>(n);
  }
  // The data must be on the disk before the rename; otherwise a power cut could leave the final
  // name on a file whose content never arrived.
  if (::fdatasync(fd) != 0) {
    int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return fail(error);
  }
  // Some file systems report a failed write only at close, so its result counts as well. The
  // descriptor is not closed again after an error.
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return fail(error);
  }
  // Both names lie in one folder, so this is a switch within one file system: a reader opens
  // either the old file or the complete new one.
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return fail(error);
  }
  return true;
}

FolderHold::~FolderHold() {
  // The lock belongs to the open descriptor, so closing it ends the hold; the system does the same
  // when the program dies.
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

FolderHold::Outcome FolderHold::take(const std::filesystem::path& folder, std::string& reason) {
  // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, and the hold
  // with it.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || !isWritableFolder(folder)) {
    // When open fails, the writability test is skipped, so errno comes from whichever of the two
    // calls failed. It is read before close can change it.
    reason = systemReason(errno);
    if (fd >= 0) ::close(fd);
    return Outcome::kUnusable;
  }
  // LOCK_NB makes a lock held by another program an immediate answer instead of a wait.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return Outcome::kHeldElsewhere;
  }
  handle_ = fd;
  return Outcome::kHeld;
}

namespace {

// Larger than any datagram of the classroom protocol (the students read 2,048 bytes).
constexpr int kUdpReceiveBuffer = 65536;
// What the kernel may queue for one socket: the answers of a whole room that come at once.
constexpr int kUdpQueue = 4 * 1024 * 1024;

bool socketAddress(const std::string& address, int port, sockaddr_in& result) {
  result = {};
  result.sin_family = AF_INET;
  result.sin_port = htons(static_cast<std::uint16_t>(port));
  // The range check also covers the cast above: 70000 would be cut to 4464, but false tells the
  // caller not to use `result`. Port 0 is no destination and is refused.
  return port > 0 && port <= 65535 && ::inet_pton(AF_INET, address.c_str(), &result.sin_addr) == 1;
}

}  // namespace

std::intptr_t openUdpSocket(int port, int& boundPort, std::string& failure) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    failure = systemReason(errno);
    return -1;
  }
  // A request, not a condition: the kernel may grant less, and the socket works with a smaller
  // queue, so the result is not checked.
  int queue = kUdpQueue;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &queue, sizeof queue);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  socklen_t length = sizeof address;
  // getsockname overwrites `address` with what was really bound; for port 0 this is the only way
  // to learn the port the system picked.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    failure = systemReason(errno);
    ::close(fd);
    return -1;
  }
  boundPort = ntohs(address.sin_port);
  return fd;
}

void closeUdpSocket(std::intptr_t socket) {
  if (socket >= 0) ::close(static_cast<int>(socket));
}

bool sendUdpDatagram(std::intptr_t socket, const std::string& address, int port,
                     std::string_view bytes, std::string& failure) {
  sockaddr_in to{};
  if (!socketAddress(address, port, to)) {
    failure = "not an IPv4 address and port";
    return false;
  }
  ssize_t sent = 0;
  // A signal can interrupt the call before anything is sent; only then is it repeated.
  do {
    sent = ::sendto(static_cast<int>(socket), bytes.data(), bytes.size(), 0,
                    reinterpret_cast<sockaddr*>(&to), sizeof to);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) {
    failure = systemReason(errno);
    return false;
  }
  return true;
}

std::optional<UdpDatagram> receiveUdpDatagram(std::intptr_t socket, int timeoutMs) {
  pollfd poller{static_cast<int>(socket), POLLIN, 0};
  int ready = 0;
  do {
    // A negative timeout would make poll wait without end, so it is treated as 0, a look without
    // waiting.
    ready = ::poll(&poller, 1, timeoutMs < 0 ? 0 : timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return std::nullopt;
  // One buffer for every datagram of the thread: a room's answers come by the hundred.
  static thread_local std::string buffer(kUdpReceiveBuffer, '\0');
  sockaddr_in from{};
  socklen_t length = sizeof from;
  // MSG_DONTWAIT matters because poll can announce a datagram that the kernel then drops, for
  // instance for a bad checksum; a plain receive would block past the timeout.
  ssize_t received = ::recvfrom(static_cast<int>(socket), buffer.data(), buffer.size(),
                                MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
  // Zero is a valid result here: an empty datagram is returned with its sender and no bytes.
  if (received < 0) return std::nullopt;
  UdpDatagram datagram;
  datagram.bytes.assign(buffer.data(), static_cast<std::size_t>(received));
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
  datagram.address = text;
  datagram.port = ntohs(from.sin_port);
  return datagram;
}

bool isIpv4Address(std::string_view text) {
  // inet_pton needs a terminated string, which a string_view does not promise, hence the copy. The
  // parsed address itself is thrown away.
  in_addr address{};
  return ::inet_pton(AF_INET, std::string(text).c_str(), &address) == 1;
}

int standardOutputTerminalRows() {
  if (::isatty(STDOUT_FILENO) != 1) return 0;
  winsize size{};
  // A terminal that does not tell its size is taken to have 24 rows, because 0 would tell the
  // caller that there is no terminal.
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) return 24;
  return size.ws_row;
}

}  // namespace lanmora
