// lanmora-teacher: the teacher's side of the classroom, from the command line; without a
// subcommand, the teacher's station (its window) where the tool is built with one.
#include <iostream>
#include <string>
#include <vector>

#include "core/platform.h"
#include "teacher/subcommands.h"

int main(int argc, char** argv) {
  // UTF-8 with LF line ends whatever the console's code page; the arguments as UTF-8 too.
  lanmora::useUtf8StandardOutput();
  const std::vector<std::string> all = lanmora::argumentsAsUtf8(argc, argv);
  using lanmora::teacher::findSubcommand;
  using lanmora::teacher::printHelp;
  std::string name = argc < 2 ? std::string() : all[1];
  if (name == "--help" || name == "-h" || name == "help") {
    printHelp(std::cout);
    return 0;
  }
  // No subcommand, or the window's own options (--script FILE, --roster FILE, …).
  if (name.empty() || name.rfind("--", 0) == 0) return lanmora::teacher::runStation(argc, argv);
  const lanmora::teacher::Subcommand* subcommand = findSubcommand(name);
  if (subcommand == nullptr) {
    std::cerr << "lanmora-teacher: unknown subcommand '" << name
              << "' (see lanmora-teacher --help)\n";
    return 2;
  }
  std::vector<std::string> arguments(all.begin() + 2, all.end());
  return subcommand->run(arguments, std::cout, std::cerr);
}
