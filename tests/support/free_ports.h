// Ports the system chooses for the programs of a test, so that a test never takes a port the
// user's own program or another test run holds (Qt tests only).
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QUdpSocket>
#include <filesystem>
#include <fstream>

#include "core/temporary_folder.h"

namespace lanmora::testing {

// A UDP port nobody holds on any address right now.
inline int freeUdpPort() {
  QUdpSocket probe;
  probe.bind(QHostAddress::AnyIPv4, 0);
  return probe.localPort();
}

// A TCP port nobody listens on at the loopback address right now.
inline int freeTcpPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// `folder` as the program folder of a desktop program that listens for the teacher: its
// settings put the teacher link on a free port instead of the classroom's.
inline const std::filesystem::path& withFreeTeacherPort(const TemporaryFolder& folder) {
  std::ofstream(folder / "settings.ini") << "[teacher]\nlisten port=" << freeUdpPort() << "\n";
  return folder.path();
}

}  // namespace lanmora::testing
