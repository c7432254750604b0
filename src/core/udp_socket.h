// One UDP socket (IPv4) over the platform layer's sockets: the classroom link's datagrams
// where no Qt socket carries them (the teacher tool, the lab runner's live students, tests).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lanmora {

struct Endpoint {
  std::string address;  // dotted IPv4 address
  int port = 0;
  bool operator==(const Endpoint&) const = default;
  std::string text() const { return address + ":" + std::to_string(port); }
};

class NetworkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Datagram {
  Endpoint from;
  std::string bytes;
};

class UdpSocket {
 public:
  // Bound to `port` on every interface (0: a free port the system picks). Throws NetworkError.
  explicit UdpSocket(int port = 0);
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // Throws NetworkError when the address is not a dotted IPv4 address or the send fails.
  void send(const Endpoint& to, std::string_view bytes);
  // The next datagram, waiting at most `timeout`; nullopt when none came.
  std::optional<Datagram> receive(std::chrono::milliseconds timeout);
  int port() const { return port_; }

 private:
  std::intptr_t handle_ = -1;
  int port_ = 0;
};

}  // namespace lanmora
