// lanmora-lab: plays a lab script against the simulator and prints what a person would see.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/program_folder.h"
#include "core/temporary_folder.h"
#include "program/program.h"
#include "script/live_network.h"
#include "script/script_player.h"
#include "script/script_shell.h"

namespace {

int usage() {
  std::cerr << "usage: lanmora-lab [--folder DIR] [--share DIR] [--listen PORT] SCRIPT|-\n"
               "Plays a lab script; without --folder the run uses a fresh temporary folder.\n"
               "Submissions go to the share folder (default: share/ in the program folder).\n"
               "With --listen the program is a live student: it hears the teacher's datagrams\n"
               "on UDP port PORT (0: a free one, printed first as \"listen: PORT\"), answers\n"
               "at the reply port, and its clock runs on real time.\n";
  // The status for a bad command line. The help option prints the same text but returns 0 itself.
  return 2;
}

}  // namespace

// The exit status is 2 for a bad command line or an unreadable script, 1 for a startup or network
// error, and otherwise whatever the player returns.
int main(int argc, char** argv) {
  lanmora::useUtf8StandardOutput();
  const std::vector<std::string> arguments = lanmora::argumentsAsUtf8(argc, argv);
  std::filesystem::path folder;
  std::filesystem::path share;
  std::string scriptName;
  std::optional<int> listen;
  for (int i = 1; i < argc; ++i) {
    std::string argument = arguments[i];
    // An option that comes last, without its value, fails this test and the ones below, so it ends
    // in the usage text.
    if (argument == "--folder" && i + 1 < argc) {
      folder = lanmora::pathFromUtf8(arguments[++i]);
    } else if (argument == "--share" && i + 1 < argc) {
      share = lanmora::pathFromUtf8(arguments[++i]);
    } else if (argument == "--listen" && i + 1 < argc) {
      listen = lanmora::listenPortOf(arguments[++i]);
      if (!listen) return usage();
    } else if (argument == "--help" || argument == "-h") {
      usage();
      return 0;
    } else if (scriptName.empty() && (argument == "-" || argument.rfind("--", 0) != 0)) {
      // Only the first name lands here; a second one gets the usage text. A single dash in front
      // is no bar, so "-x" is taken as a script name.
      scriptName = argument;
    } else {
      return usage();
    }
  }
  if (scriptName.empty()) return usage();

  // Declared outside the branch because `script` may refer to it until the run ends.
  std::ifstream file;
  if (scriptName != "-") {
    file.open(lanmora::pathFromUtf8(scriptName));
    if (!file) {
      std::cerr << "lanmora-lab: cannot read the script " << scriptName << "\n";
      return 2;
    }
  }
  std::istream& script = scriptName == "-" ? std::cin : file;

  try {
    // Declared before the shell and the program, so it is destroyed after them and outlives
    // everything that was given its path.
    std::optional<lanmora::TemporaryFolder> temporary;
    if (folder.empty()) {
      temporary.emplace("lanmora-lab");
      folder = temporary->path();
    }
    lanmora::ScriptShell shell(std::cout, folder);
    // The default needs the final `folder`, so it comes after the temporary folder has been
    // chosen.
    shell.setShareFolder(share.empty() ? folder / "share" : share);
    lanmora::Program program({folder, &shell});
    lanmora::ScriptPlayer player(program, shell, std::cout);
    lanmora::addAllCommands(player);
    // Built last and so destroyed first, while the player it was given still exists.
    std::optional<lanmora::LiveNetwork> network;
    if (listen) {
      network.emplace(player, *listen);
      // `std::endl` flushes, so a process reading this output learns the port before the script
      // starts.
      if (*listen == 0) std::cout << "listen: " << network->port() << std::endl;
    }
    return player.run(script);
  } catch (const lanmora::StartupError& error) {
    std::cerr << "lanmora-lab: " << error.what() << "\n";
    return 1;
  } catch (const lanmora::NetworkError& error) {
    std::cerr << "lanmora-lab: " << error.what() << "\n";
    return 1;
  }
}
