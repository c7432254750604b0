// One running program for a fuzz input: a fresh program folder, the lab runner's shell (its
// output thrown away) and the script player, as the lab runner sets them up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "core/temporary_folder.h"
#include "program/program.h"
#include "script/script_player.h"
#include "script/script_shell.h"

namespace lanmora::fuzz {

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

class FuzzProgram {
 public:
  FuzzProgram()
      : shell_(out_, folder().path()),
        program_({folder().path(), &shell_}),
        player_(program_, shell_, out_) {
    addAllCommands(player_);
  }

  // Plays `script` (lines of the lab-script language); the status of the run.
  int play(const std::string& script) {
    std::istringstream in(script);
    return player_.run(in);
  }

  Program& program() { return program_; }
  ScriptShell& shell() { return shell_; }

  // The one folder every input's program runs in, one program at a time.
  static const TemporaryFolder& folder() {
    static const TemporaryFolder instance("lanmora-fuzz");
    return instance;
  }

 private:
  NullBuffer buffer_;
  std::ostream out_{&buffer_};
  ScriptShell shell_;
  Program program_;
  ScriptPlayer player_;
};

// The input as one line: line breaks become blanks.
inline std::string oneLine(const std::uint8_t* data, std::size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

// A network to type into: every device shown, cabled in a chain, addresses on the way.
inline constexpr std::string_view kConfiguredLab =
    "add all\n"
    "cable ROAf0 SWAf1\n"
    "cable SWAf2 PCA\n"
    "cable ROAs0 ROBs0\n"
    "cable ROBf0 SWBf1\n"
    "cable SWBf2 PCB\n"
    "set ROA ROAf0 ip=192.168.1.1 255.255.255.0\n"
    "set ROA f0-shutdown=up\n"
    "set ROA ROAs0 ip=10.0.0.1 255.255.255.0\n"
    "set ROA s0-shutdown=up\n"
    "set ROB ROBs0 ip=10.0.0.2 255.255.255.0\n"
    "set ROB s0-shutdown=up\n"
    "set ROB ROBf0 ip=192.168.2.1 255.255.255.0\n"
    "set ROB f0-shutdown=up\n"
    "set PCA PCA ip=192.168.1.2 255.255.255.0\n"
    "set PCA PCA gw=192.168.1.1\n"
    "set PCB PCB ip=192.168.2.2 255.255.255.0\n"
    "set PCB PCB gw=192.168.2.1\n";

}  // namespace lanmora::fuzz
