/*
 * Wraps one IPv4 UDP socket so that the same calls work over Winsock and POSIX sockets. The
 * constructor binds the socket and keeps its handle as a plain integer, which the other methods
 * turn back into the platform's type through native(). Failing to open, bind or send throws
 * NetworkError, while receive() returns an empty optional for a timeout and for an error alike.
 */
#include "teacher/udp_socket.h"

#include <cstdint>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace lanmora::teacher {

namespace {

// Larger than any datagram of the protocol (the students read 2,048 bytes).
constexpr int kReceiveBuffer = 65536;

#ifdef _WIN32
using Native = SOCKET;
constexpr Native kInvalid = INVALID_SOCKET;
void closeNative(Native s) {
  closesocket(s);
}
std::string lastError() {
  return "error " + std::to_string(WSAGetLastError());
}
struct Startup {
  Startup() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~Startup() { WSACleanup(); }
};
// Winsock must be started before the first socket is made; the static does it once, on the first
// call, and cleans up at program exit.
void startup() {
  static Startup once;
}
#else
using Native = int;
constexpr Native kInvalid = -1;
void closeNative(Native s) {
  ::close(s);
}
std::string lastError() {
  return std::strerror(errno);
}
void startup() {}
#endif

Native native(std::intptr_t handle) {
  return static_cast<Native>(handle);
}

sockaddr_in socketAddress(const Endpoint& endpoint) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(endpoint.port));
  // The cast above wraps, so 65537 would become port 1; testing the original number rejects it
  // before the address is used. Port 0 is refused as a destination too.
  if (endpoint.port <= 0 || endpoint.port > 65535 ||
      inet_pton(AF_INET, endpoint.address.c_str(), &address.sin_addr) != 1) {
    throw NetworkError("not an IPv4 address and port: " + endpoint.text());
  }
  return address;
}

}  // namespace

bool isIpv4Address(std::string_view text) {
  in_addr address{};
  // The copy supplies the terminating zero that inet_pton needs and a string_view may lack.
  return inet_pton(AF_INET, std::string(text).c_str(), &address) == 1;
}

UdpSocket::UdpSocket(int port) {
  startup();
  Native s = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (s == kInvalid) throw NetworkError("no UDP socket: " + lastError());
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    // Read before closing, since the close may overwrite the error code.
    std::string error = lastError();
    closeNative(s);
    throw NetworkError("cannot listen on UDP port " + std::to_string(port) + ": " + error);
  }
  // With port 0 the system picks a free port, so the real number is read back from the socket.
  socklen_t length = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  handle_ = static_cast<std::intptr_t>(s);
}

UdpSocket::~UdpSocket() {
  if (handle_ != -1) closeNative(native(handle_));
}

void UdpSocket::send(const Endpoint& to, std::string_view bytes) {
  sockaddr_in address = socketAddress(to);
  auto sent = ::sendto(native(handle_), bytes.data(), static_cast<int>(bytes.size()), 0,
                       reinterpret_cast<sockaddr*>(&address), sizeof address);
  if (sent < 0) throw NetworkError("cannot send to " + to.text() + ": " + lastError());
}

std::optional<Datagram> UdpSocket::receive(std::chrono::milliseconds timeout) {
  // A negative timeout would make poll wait forever; as 0 it only checks what has already arrived.
  int wait = static_cast<int>(timeout.count() < 0 ? 0 : timeout.count());
#ifdef _WIN32
  WSAPOLLFD poller{native(handle_), POLLRDNORM, 0};
  if (WSAPoll(&poller, 1, wait) <= 0) return std::nullopt;
#else
  pollfd poller{native(handle_), POLLIN, 0};
  int ready = 0;
  // A signal may interrupt the wait; each retry starts the full timeout again.
  do {
    ready = ::poll(&poller, 1, wait);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return std::nullopt;
#endif
  std::string buffer(kReceiveBuffer, '\0');
  sockaddr_in from{};
  socklen_t length = sizeof from;
  auto received = ::recvfrom(native(handle_), buffer.data(), kReceiveBuffer, 0,
                             reinterpret_cast<sockaddr*>(&from), &length);
  if (received < 0) return std::nullopt;
  // An empty datagram gives 0 here and is returned with empty bytes, unlike a timeout.
  buffer.resize(static_cast<std::size_t>(received));
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
  return Datagram{{text, ntohs(from.sin_port)}, std::move(buffer)};
}

}  // namespace lanmora::teacher
