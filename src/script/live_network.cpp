/*
 * Couples a script player to a UDP socket: what the shell sends leaves through the socket, and the
 * player's live waits become receives whose datagrams go to the teacher link. Both callbacks point
 * at this object, so the destructor takes them back.
 */
#include "script/live_network.h"

#include <charconv>

namespace lanmora {

LiveNetwork::LiveNetwork(ScriptPlayer& player, int port) : player_(player), socket_(port) {
  ScriptShell& shell = player_.shell();
  shell.useRealTime();
  shell.sendThrough([this](std::string_view address, int to, std::string_view bytes) {
    // As from any socket: a datagram that cannot go is lost, the program goes on.
    try {
      socket_.send({std::string(address), to}, bytes);
    } catch (const NetworkError&) {
    }
  });
  player_.playLive([this](std::chrono::milliseconds wait) {
    std::optional<Datagram> datagram = socket_.receive(wait);
    if (!datagram) return;
    Program& program = player_.program();
    program.lab().dispatch(
        [&] { program.teacherLink().receive(datagram->from.address, datagram->bytes); });
  });
}

LiveNetwork::~LiveNetwork() {
  player_.playLive(nullptr);
  player_.shell().sendThrough(nullptr);
}

std::optional<int> listenPortOf(std::string_view text) {
  int port = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // Trailing characters leave end short of the text, so "80x" is refused; "70000" parses but fails
  // the range.
  if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535)
    return std::nullopt;
  return port;
}

}  // namespace lanmora
