/*
 * Holds one platform socket handle for the object's lifetime and turns a failed open or send into
 * NetworkError, while a receive without a datagram gives nullopt.
 */
#include "core/udp_socket.h"

#include <algorithm>

#include "core/platform.h"

namespace lanmora {

UdpSocket::UdpSocket(int port) {
  std::string failure;
  handle_ = openUdpSocket(port, port_, failure);
  // Throwing here skips the destructor, so closeUdpSocket is not called with -1.
  if (handle_ == -1) {
    throw NetworkError("cannot listen on UDP port " + std::to_string(port) + ": " + failure);
  }
}

UdpSocket::~UdpSocket() {
  closeUdpSocket(handle_);
}

void UdpSocket::send(const Endpoint& to, std::string_view bytes) {
  std::string failure;
  if (!sendUdpDatagram(handle_, to.address, to.port, bytes, failure)) {
    throw NetworkError("cannot send to " + to.text() + ": " + failure);
  }
}

std::optional<Datagram> UdpSocket::receive(std::chrono::milliseconds timeout) {
  // The cap keeps a long timeout within int before the cast.
  std::optional<UdpDatagram> datagram = receiveUdpDatagram(
      handle_, static_cast<int>(std::min<std::int64_t>(timeout.count(), 1 << 30)));
  if (!datagram) return std::nullopt;
  return Datagram{{std::move(datagram->address), datagram->port}, std::move(datagram->bytes)};
}

}  // namespace lanmora
