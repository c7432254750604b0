// A student program playing a script live on a free port (lanmora-lab --listen 0, or the
// desktop's lanmora --script FILE --listen 0), its answers sent to the teacher's reply port.
// POSIX only.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/temporary_folder.h"

namespace lanmora::testing {

class LiveStudent {
 public:
  // `settings` are further lines of settings.ini's [teacher] section; `options` further words
  // of the command line (such as --share DIR).
  LiveStudent(const std::string& program, const TemporaryFolder& folder, const std::string& script,
              int replyPort, const std::string& settings = {}, const std::string& options = {}) {
    std::ofstream(folder / "settings.ini") << "[teacher]\nreply port=" << replyPort << "\n"
                                           << settings;
    std::ofstream(folder / "live.lab") << script;
    // The platform's notes on standard error stay out of what the script printed.
    std::string command = program + " '" + (folder / "live.lab").string() + "' --folder '" +
                          folder.path().string() + "' --listen 0 " + options + " 2>'" +
                          (folder / "errors.txt").string() + "'";
    pipe_ = ::popen(command.c_str(), "r");
    if (pipe_ == nullptr) return;
    // The first line says where it listens.
    char line[256] = {};
    if (std::fgets(line, sizeof line, pipe_) != nullptr &&
        std::string(line).rfind("listen: ", 0) == 0) {
      port_ = std::stoi(line + 8);
    }
  }
  ~LiveStudent() {
    if (pipe_ != nullptr) ::pclose(pipe_);
  }
  LiveStudent(const LiveStudent&) = delete;
  LiveStudent& operator=(const LiveStudent&) = delete;

  int port() const { return port_; }
  // The rest of what it printed, and its exit status, once the script has ended.
  std::string finish(int& status) {
    std::string output;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe_)) > 0)
      output.append(buffer, n);
    int result = ::pclose(pipe_);
    pipe_ = nullptr;
    status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
  }

 private:
  FILE* pipe_ = nullptr;
  int port_ = 0;
};

}  // namespace lanmora::testing
