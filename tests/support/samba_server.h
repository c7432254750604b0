// A real Samba server for tests: smbd started on a free loopback port with a configuration of
// its own and a writable guest share qvt$ in the test's folder, stopped at the end. POSIX only.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/temporary_folder.h"

namespace lanmora::testing {

class SambaServer {
 public:
  SambaServer() : port_(freeTcpPort()) {
    for (const char* folder : {"share", "lock", "state", "cache", "pid", "private", "ncalrpc"})
      std::filesystem::create_directories(root_ / folder);
    // The guest account the server writes as must reach the share through the test's folder.
    std::filesystem::permissions(root_.path(), std::filesystem::perms::owner_all |
                                                   std::filesystem::perms::group_exec |
                                                   std::filesystem::perms::others_exec);
    std::filesystem::permissions(root_ / "share", std::filesystem::perms::all);
    std::string r = root_.path().string();
    std::ofstream(root_ / "smb.conf")
        << "[global]\n  server role = standalone server\n  map to guest = Bad User\n"
        << "  smb ports = " << port_ << "\n  interfaces = 127.0.0.1\n  bind interfaces only = yes\n"
        << "  lock directory = " << r << "/lock\n  state directory = " << r << "/state\n"
        << "  cache directory = " << r << "/cache\n  pid directory = " << r << "/pid\n"
        << "  private dir = " << r << "/private\n  ncalrpc dir = " << r << "/ncalrpc\n"
        << "  log file = " << r << "/log.%m\n  load printers = no\n  printcap name = /dev/null\n"
        << "  disable spoolss = yes\n  disable netbios = yes\n"
        << "[qvt$]\n  path = " << r << "/share\n  read only = no\n  guest ok = yes\n";
    std::string config = "--configfile=" + (root_ / "smb.conf").string();
    std::string out = (root_ / "smbd.out").string();
    pid_ = ::fork();
    if (pid_ == 0) {
      // A group of its own: the server signals its whole group when it stops.
      ::setpgid(0, 0);
      std::freopen(out.c_str(), "w", stdout);
      std::freopen(out.c_str(), "a", stderr);
      ::execlp("smbd", "smbd", "--foreground", "--no-process-group", config.c_str(),
               "--debug-stdout", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Ready once it takes connections.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!ready_ && std::chrono::steady_clock::now() < until) {
      ready_ = accepts();
      if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ~SambaServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  SambaServer(const SambaServer&) = delete;
  SambaServer& operator=(const SambaServer&) = delete;

  bool ready() const { return ready_; }
  int port() const { return port_; }
  std::filesystem::path share() const { return root_ / "share"; }
  std::string log() const {
    std::ifstream in(root_ / "smbd.out", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  static sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
  }
  // A TCP port of the loopback nobody listens on now.
  static int freeTcpPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
  }
  bool accepts() const {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(port_);
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
  }

  TemporaryFolder root_;
  int port_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace lanmora::testing
