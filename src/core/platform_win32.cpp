// The platform layer on Windows: GetAdaptersAddresses, code page 936, MoveFileExW with
// write-through, a lock file held open without sharing, and the Winsock sockets.
#ifndef NOMINMAX
#define NOMINMAX
#endif
// In this order: the sockets before windows.h, the adapters after both.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <iphlpapi.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/platform.h"

namespace lanmora {

namespace {

constexpr UINT kGbkCodePage = 936;

// Decodes in two calls, one to measure and one to fill. `whole` turns false when a byte sequence
// is invalid in the code page, because MB_ERR_INVALID_CHARS makes the call fail instead of putting
// in a substitute character.
std::wstring wideFrom(UINT codePage, std::string_view bytes, bool& whole) {
  whole = true;
  // The system call treats a length of 0 as an error, which would make an empty text look like a
  // broken one.
  if (bytes.empty()) return {};
  int size = static_cast<int>(bytes.size());
  int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length <= 0) {
    whole = false;
    return {};
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
  return wide;
}

// The way back from UTF-16, again measured first and then filled. `whole` turns false when the
// text cannot be expressed in the code page, so callers have to look at it before they use the
// result.
std::string bytesFrom(UINT codePage, const std::wstring& wide, bool& whole) {
  whole = true;
  if (wide.empty()) return {};
  int size = static_cast<int>(wide.size());
  BOOL usedDefault = FALSE;
  // The two kinds of code page report loss differently. For UTF-8 the system refuses a
  // default-character flag, and WC_ERR_INVALID_CHARS makes a lone surrogate fail. For GBK the flag
  // tells that a character was missing, and WC_NO_BEST_FIT_CHARS stops the system from quietly
  // choosing a similar one.
  BOOL* defaultFlag = codePage == CP_UTF8 ? nullptr : &usedDefault;
  DWORD flags = codePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  int length =
      WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, defaultFlag);
  if (length <= 0 || usedDefault) {
    whole = false;
    return {};
  }
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), length, nullptr,
                      defaultFlag);
  if (usedDefault) whole = false;
  return bytes;
}

// For texts where a loss need not be reported: `whole` is dropped, and a text with a lone
// surrogate comes back empty.
std::string utf8FromWide(const std::wstring& wide) {
  bool whole = true;
  return bytesFrom(CP_UTF8, wide, whole);
}

// Takes codes from GetLastError and from WSAGetLastError alike, as the system's message table
// covers both.
std::string systemReason(DWORD error) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system makes the buffer and stores its address in `text`, hence the
  // cast of a pointer to the pointer and the LocalFree below. IGNORE_INSERTS leaves placeholders
  // such as %1 alone, since there are no arguments to fill them.
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide = length > 0 && text != nullptr ? std::wstring(text, length) : std::wstring();
  if (text != nullptr) LocalFree(text);
  // System messages end in a full stop and a line break: "Access is denied.\r\n" becomes "Access
  // is denied", ready to stand inside a longer message.
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.')) {
    wide.pop_back();
  }
  // A code without a message still yields something to show: 12345 gives "error 12345".
  if (wide.empty()) return "error " + std::to_string(error);
  return utf8FromWide(wide);
}

// The adapters with their addresses; empty when they cannot be read.
std::vector<unsigned char> readAdapters() {
  ULONG size = 16 * 1024;
  std::vector<unsigned char> buffer;
  // When the buffer is too small, the call puts the size it needs into `size` and the next round
  // uses it. The list can grow between two calls, so there is more than one retry, but the number
  // of rounds stays bounded.
  for (int attempt = 0; attempt < 3; ++attempt) {
    buffer.resize(size);
    ULONG result = GetAdaptersAddresses(
        AF_UNSPEC, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
        nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    // The adapters form a linked list whose pointers lead into this same buffer. Returning the
    // vector hands over its storage without moving the bytes, so they stay valid; a copy of the
    // vector would still point into the old one.
    if (result == NO_ERROR) return buffer;
    if (result != ERROR_BUFFER_OVERFLOW) break;
  }
  return {};
}

// The result points into `buffer`, which therefore has to outlive the walk through the list. An
// empty buffer gives null, and the callers' loops then end at once.
const IP_ADAPTER_ADDRESSES* firstAdapter(const std::vector<unsigned char>& buffer) {
  if (buffer.empty()) return nullptr;
  return reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data());
}

}  // namespace

std::string readMachineIdentity() {
  std::vector<unsigned char> buffer = readAdapters();
  for (const IP_ADAPTER_ADDRESSES* adapter = firstAdapter(buffer); adapter != nullptr;
       adapter = adapter->Next) {
    // Tunnels and similar adapters may have no hardware address or one of another length; only six
    // bytes fill the twelve digits.
    if (adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK || adapter->PhysicalAddressLength != 6) {
      continue;
    }
    bool allZero = true;
    char digits[13] = {};
    for (int i = 0; i < 6; ++i) {
      allZero = allZero && adapter->PhysicalAddress[i] == 0;
      // Each call writes two digits and a terminator, and the next pair overwrites that
      // terminator. The bytes 00 1A 2B 3C 4D 5E end as "001A2B3C4D5E", with the last terminator in
      // the thirteenth char.
      std::snprintf(digits + 2 * i, 3, "%02X", adapter->PhysicalAddress[i]);
    }
    // Six zero bytes do not identify a machine, so such an adapter is passed over and the next one
    // is looked at.
    if (!allZero) return digits;
  }
  return {};
}

std::string readMachineAddress() {
  std::vector<unsigned char> buffer = readAdapters();
  for (const IP_ADAPTER_ADDRESSES* adapter = firstAdapter(buffer); adapter != nullptr;
       adapter = adapter->Next) {
    if (adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK) continue;
    // An adapter can carry several addresses, IPv6 ones among them, since the query asks for both
    // families; the first usable IPv4 one wins.
    for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter->FirstUnicastAddress;
         unicast != nullptr; unicast = unicast->Next) {
      const sockaddr* address = unicast->Address.lpSockaddr;
      if (address == nullptr || address->sa_family != AF_INET) continue;
      const auto* internet = reinterpret_cast<const sockaddr_in*>(address);
      // The address is stored in network order, so its first byte is the first dotted number and
      // needs no swapping. The test catches 127.x.x.x on adapters of another type as well.
      if (internet->sin_addr.S_un.S_un_b.s_b1 == 127) continue;
      char text[INET_ADDRSTRLEN] = {};
      if (inet_ntop(AF_INET, &internet->sin_addr, text, sizeof text) != nullptr) return text;
    }
  }
  return {};
}

// Goes through UTF-16, because Windows converts only between a code page and wide text. The bytes
// D6 D0 become U+4E2D and then E4 B8 AD in UTF-8.
std::optional<std::string> gbkToUtf8(std::string_view bytes) {
  bool whole = true;
  std::wstring wide = wideFrom(kGbkCodePage, bytes, whole);
  if (!whole) return std::nullopt;
  std::string text = bytesFrom(CP_UTF8, wide, whole);
  if (!whole) return std::nullopt;
  return text;
}

std::optional<std::string> utf8ToGbk(std::string_view text) {
  bool whole = true;
  std::wstring wide = wideFrom(CP_UTF8, text, whole);
  if (!whole) return std::nullopt;
  // A character outside GBK, such as an emoji, would become the default character here; `whole`
  // turns false instead and the caller gets nullopt.
  std::string bytes = bytesFrom(kGbkCodePage, wide, whole);
  if (!whole) return std::nullopt;
  return bytes;
}

std::vector<std::string> argumentsAsUtf8(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // The wide list replaces argv only when both have the same number of entries; otherwise argv is
  // used as it is, so that the positions agree with `argc`.
  if (wide == nullptr || count != argc) {
    if (wide != nullptr) LocalFree(wide);
    return std::vector<std::string>(argv, argv + argc);
  }
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i)
    arguments.push_back(utf8FromWide(wide[i]));
  // The pointers and their strings are one allocation, so a single LocalFree returns them all.
  LocalFree(wide);
  return arguments;
}

void useUtf8StandardOutput() {
  SetConsoleOutputCP(CP_UTF8);
  // In text mode the C library would write each "\n" as "\r\n" and so change the bytes that a pipe
  // or file receives.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void useParentConsole() {
  // A redirected stream (a file, a pipe) stays; only streams without a handle take the console.
  auto missing = [](DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ||
           GetFileType(handle) == FILE_TYPE_UNKNOWN;
  };
  // All three answers are taken before the console is attached, so that they describe the streams
  // as the program was started.
  const bool input = missing(STD_INPUT_HANDLE);
  const bool output = missing(STD_OUTPUT_HANDLE);
  const bool error = missing(STD_ERROR_HANDLE);
  if (!input && !output && !error) return;
  // Fails when the starting program has no console or this one already has its own; the streams
  // then stay as they are.
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  // CONIN$ and CONOUT$ name the attached console itself. Reopening ties the C streams to it, which
  // attaching alone does not do.
  if (input) std::freopen("CONIN$", "r", stdin);
  if (output) std::freopen("CONOUT$", "w", stdout);
  if (error) std::freopen("CONOUT$", "w", stderr);
}

bool isWritableFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  // Windows has no test for it that the folder's access rules answer: make a file and drop it.
  std::filesystem::path probe = folder / L".lanmora-write-test";
  // CREATE_ALWAYS lets a leftover probe be reused, and DELETE_ON_CLOSE removes the file when the
  // handle closes, so no separate delete can be forgotten.
  HANDLE handle = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

std::filesystem::path userDataFolder() {
  // Read as wide text, so a user name outside the ANSI code page survives. A variable that is set
  // but empty counts as unset. The folder is named here, not created.
  if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA"); local != nullptr && *local != L'\0') {
    return std::filesystem::path(local) / L"Lanmora";
  }
  return std::filesystem::temp_directory_path() / L"Lanmora";
}

std::filesystem::path scratchParent() {
  return std::filesystem::temp_directory_path();
}

std::optional<std::filesystem::path> classroomStudentsFolder() {
  std::error_code ignored;
  std::filesystem::path classroom = L"D:\\students";
  // The overload with an error code answers false for a missing drive instead of throwing.
  if (std::filesystem::is_directory(classroom, ignored)) return classroom;
  return std::nullopt;
}

std::optional<std::filesystem::path> serverShareFolder(std::string_view server,
                                                       std::string_view share) {
  // From UTF-8, not through the ANSI code page: a name in Chinese arrives as it is.
  return pathFromUtf8("\\\\" + std::string(server) + "\\" + std::string(share));
}

std::optional<FileStamp> fileStamp(const std::filesystem::path& file) {
  WIN32_FILE_ATTRIBUTE_DATA facts{};
  if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &facts) ||
      (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  // Size and time each come as two 32-bit halves. The high half is widened before the shift, since
  // a 32-bit value cannot be shifted by 32: high 1 and low 5 make 4,294,967,301. The time counts
  // units of 100 nanoseconds.
  return FileStamp{static_cast<std::uintmax_t>(facts.nFileSizeHigh) << 32 | facts.nFileSizeLow,
                   static_cast<std::int64_t>(facts.ftLastWriteTime.dwHighDateTime) << 32 |
                       facts.ftLastWriteTime.dwLowDateTime};
}

bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                           std::string& failure) {
  auto fail = [&](DWORD error) {
    failure = systemReason(error);
    return false;
  };
  // Made anew or not at all: whatever already stands at a name (a leftover, another writer's
  // file, a link to somewhere else) is neither followed nor truncated.
  std::filesystem::path temporary;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (int attempt = 0; handle == INVALID_HANDLE_VALUE && attempt < kTemporaryNameAttempts;
       ++attempt) {
    temporary = temporaryNameBeside(file, attempt);
    handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    // GetLastError is read straight after the failed call, before another call can replace the
    // code. Only a taken name leads to another attempt; other errors would meet the next name too.
    DWORD error = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    if (handle == INVALID_HANDLE_VALUE && error != ERROR_FILE_EXISTS &&
        error != ERROR_ALREADY_EXISTS) {
      return fail(error);
    }
  }
  if (handle == INVALID_HANDLE_VALUE) return fail(ERROR_FILE_EXISTS);
  std::size_t written = 0;
  while (written < bytes.size()) {
    // WriteFile counts in 32 bits, so large contents go out in pieces of at most 1 GiB. Cast
    // without this limit, a rest of exactly 4 GiB would become 0 and the loop would never advance.
    // 3 GiB take three pieces when each is written in full.
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
    DWORD done = 0;
    if (!WriteFile(handle, bytes.data() + written, chunk, &done, nullptr)) {
      // The code is saved first, as the clean-up calls may change it. The handle is closed before
      // the delete because it was opened without sharing, which blocks deletion while it is open.
      DWORD error = GetLastError();
      CloseHandle(handle);
      DeleteFileW(temporary.c_str());
      return fail(error);
    }
    written += done;
  }
  // The content has to reach the disk before the rename; otherwise a power cut could leave the
  // final name on incomplete data.
  if (!FlushFileBuffers(handle)) {
    DWORD error = GetLastError();
    CloseHandle(handle);
    DeleteFileW(temporary.c_str());
    return fail(error);
  }
  // Must come before the move: a file that is open without sharing cannot be renamed.
  CloseHandle(handle);
  if (!MoveFileExW(temporary.c_str(), file.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    return fail(error);
  }
  return true;
}

FolderHold::~FolderHold() {
  // INVALID_HANDLE_VALUE is -1 as well, the value handle_ starts with. Closing ends the hold, as
  // does the end of the program; the lock file itself stays in the folder.
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

FolderHold::Outcome FolderHold::take(const std::filesystem::path& folder, std::string& reason) {
  std::filesystem::path lock = folder / pathFromUtf8(kFolderLockFile);
  // No sharing at all: a second program cannot open the file while this one holds it.
  HANDLE handle = CreateFileW(lock.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    // A sharing error means that someone has the file open, which is the normal sign of another
    // holder, so `reason` stays untouched. Other errors, such as a missing folder, make the folder
    // unusable.
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
      return Outcome::kHeldElsewhere;
    }
    reason = systemReason(error);
    return Outcome::kUnusable;
  }
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  return Outcome::kHeld;
}

namespace {

// Larger than any datagram of the classroom protocol (the students read 2,048 bytes).
constexpr int kUdpReceiveBuffer = 65536;
// What the system may queue for one socket: the answers of a whole room that come at once.
constexpr int kUdpQueue = 4 * 1024 * 1024;

// Winsock, started once for the program's life.
void startWinsock() {
  struct Startup {
    Startup() {
      WSADATA data;
      WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~Startup() { WSACleanup(); }
  };
  // The language runs this initialisation once, even when several threads arrive together, and the
  // destructor cleans up at the program's end.
  static Startup once;
}

bool socketAddress(const std::string& address, int port, sockaddr_in& result) {
  result = {};
  result.sin_family = AF_INET;
  result.sin_port = htons(static_cast<u_short>(port));
  // The cast above would cut port 70000 to 4464; the range check turns that into false, and
  // callers do not use `result` then.
  return port > 0 && port <= 65535 && inet_pton(AF_INET, address.c_str(), &result.sin_addr) == 1;
}

}  // namespace

std::intptr_t openUdpSocket(int port, int& boundPort, std::string& failure) {
  // Winsock has to be started before the first socket call. Sending and receiving do not start it
  // themselves, as they need a socket made here.
  startWinsock();
  SOCKET s = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (s == INVALID_SOCKET) {
    failure = systemReason(static_cast<DWORD>(WSAGetLastError()));
    return -1;
  }
  int queue = kUdpQueue;
  // Only a wish: the socket also works with a smaller queue, so a refusal is ignored.
  setsockopt(s, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&queue), sizeof queue);
  // A datagram to a port nobody listens on must not make the next receive fail.
  BOOL report = FALSE;
  DWORD returned = 0;
  constexpr DWORD kUdpConnectionReset = 0x9800000C;  // SIO_UDP_CONNRESET
  WSAIoctl(s, kUdpConnectionReset, &report, sizeof report, nullptr, 0, &returned, nullptr, nullptr);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<u_short>(port));
  int length = sizeof address;
  // getsockname replaces `address` by what was really bound, which for port 0 is where the picked
  // port is found.
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    failure = systemReason(static_cast<DWORD>(WSAGetLastError()));
    closesocket(s);
    return -1;
  }
  boundPort = ntohs(address.sin_port);
  // INVALID_SOCKET has all bits set and would turn into -1 here, so the -1 for "none" cannot be
  // mistaken for a valid socket.
  return static_cast<std::intptr_t>(s);
}

void closeUdpSocket(std::intptr_t socket) {
  if (socket != -1) closesocket(static_cast<SOCKET>(socket));
}

bool sendUdpDatagram(std::intptr_t socket, const std::string& address, int port,
                     std::string_view bytes, std::string& failure) {
  sockaddr_in to{};
  if (!socketAddress(address, port, to)) {
    failure = "not an IPv4 address and port";
    return false;
  }
  // A datagram goes out whole or not at all: one that is too large is an error, so there is no
  // rest to send.
  if (sendto(static_cast<SOCKET>(socket), bytes.data(), static_cast<int>(bytes.size()), 0,
             reinterpret_cast<sockaddr*>(&to), sizeof to) == SOCKET_ERROR) {
    failure = systemReason(static_cast<DWORD>(WSAGetLastError()));
    return false;
  }
  return true;
}

std::optional<UdpDatagram> receiveUdpDatagram(std::intptr_t socket, int timeoutMs) {
  WSAPOLLFD poller{static_cast<SOCKET>(socket), POLLRDNORM, 0};
  // A negative timeout would wait without end and is taken as 0. The test covers both a timeout,
  // which gives 0, and an error, which gives a negative result.
  if (WSAPoll(&poller, 1, timeoutMs < 0 ? 0 : timeoutMs) <= 0) return std::nullopt;
  // One buffer for every datagram of the thread: a room's answers come by the hundred.
  static thread_local std::string buffer(kUdpReceiveBuffer, '\0');
  sockaddr_in from{};
  int length = sizeof from;
  int received = recvfrom(static_cast<SOCKET>(socket), buffer.data(), kUdpReceiveBuffer, 0,
                          reinterpret_cast<sockaddr*>(&from), &length);
  // A length of 0 is no error but an empty datagram, and it is returned with its sender.
  if (received == SOCKET_ERROR) return std::nullopt;
  UdpDatagram datagram;
  // The bytes are copied out because the thread's next receive overwrites the buffer.
  datagram.bytes.assign(buffer.data(), static_cast<std::size_t>(received));
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
  datagram.address = text;
  datagram.port = ntohs(from.sin_port);
  return datagram;
}

bool isIpv4Address(std::string_view text) {
  // This may be called before a socket has been opened, so it starts Winsock itself.
  startWinsock();
  in_addr address{};
  return inet_pton(AF_INET, std::string(text).c_str(), &address) == 1;
}

int standardOutputTerminalRows() {
  HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO info;
  // Lines are rewritten with the terminal's escape sequences, which a console takes only when
  // asked to.
  if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode) ||
      !SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) ||
      !GetConsoleScreenBufferInfo(console, &info)) {
    return 0;
  }
  // The visible window counts, not the scroll-back buffer, which can be far longer. Both edges are
  // inclusive: top 100 and bottom 129 make 30 rows.
  return info.srWindow.Bottom - info.srWindow.Top + 1;
}

}  // namespace lanmora
