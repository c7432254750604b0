// A lab script played live without Qt (lanmora-lab --listen PORT): one UDP socket on the port;
// what arrives is handed to the teacher link, what the program answers goes out through it,
// and the script's clock runs on real time.
#pragma once

#include "core/udp_socket.h"
#include "script/script_player.h"

namespace lanmora {

class LiveNetwork {
 public:
  // Listens on `port` of every interface (0: a free one); throws NetworkError.
  LiveNetwork(ScriptPlayer& player, int port);
  ~LiveNetwork();
  LiveNetwork(const LiveNetwork&) = delete;
  LiveNetwork& operator=(const LiveNetwork&) = delete;

  int port() const { return socket_.port(); }

 private:
  ScriptPlayer& player_;
  UdpSocket socket_;
};

// The port of a --listen option: 0 to 65535; nullopt for anything else.
std::optional<int> listenPortOf(std::string_view text);

}  // namespace lanmora
