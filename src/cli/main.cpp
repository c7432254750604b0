// lanmora-lab: plays a lab script against the simulator and prints what a person would see.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/program_folder.h"
#include "core/temporary_folder.h"
#include "program/program.h"
#include "script/script_player.h"
#include "script/script_shell.h"

namespace {

int usage() {
  std::cerr << "usage: lanmora-lab [--folder DIR] [--share DIR] SCRIPT|-\n"
               "Plays a lab script; without --folder the run uses a fresh temporary folder.\n"
               "Submissions go to the share folder (default: share/ in the program folder).\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  lanmora::useUtf8StandardOutput();
  const std::vector<std::string> arguments = lanmora::argumentsAsUtf8(argc, argv);
  std::filesystem::path folder;
  std::filesystem::path share;
  std::string scriptName;
  for (int i = 1; i < argc; ++i) {
    std::string argument = arguments[i];
    if (argument == "--folder" && i + 1 < argc) {
      folder = lanmora::pathFromUtf8(arguments[++i]);
    } else if (argument == "--share" && i + 1 < argc) {
      share = lanmora::pathFromUtf8(arguments[++i]);
    } else if (argument == "--help" || argument == "-h") {
      usage();
      return 0;
    } else if (scriptName.empty() && (argument == "-" || argument.rfind("--", 0) != 0)) {
      scriptName = argument;
    } else {
      return usage();
    }
  }
  if (scriptName.empty()) return usage();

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
    std::optional<lanmora::TemporaryFolder> temporary;
    if (folder.empty()) {
      temporary.emplace("lanmora-lab");
      folder = temporary->path();
    }
    lanmora::ScriptShell shell(std::cout, folder);
    shell.setShareFolder(share.empty() ? folder / "share" : share);
    lanmora::Program program({folder, &shell});
    lanmora::ScriptPlayer player(program, shell, std::cout);
    lanmora::addAllCommands(player);
    return player.run(script);
  } catch (const lanmora::StartupError& error) {
    std::cerr << "lanmora-lab: " << error.what() << "\n";
    return 1;
  }
}
