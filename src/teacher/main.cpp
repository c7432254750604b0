// lanmora-teacher: the teacher's side of the classroom, from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "teacher/subcommands.h"

int main(int argc, char** argv) {
  using lanmora::teacher::findSubcommand;
  using lanmora::teacher::printHelp;
  if (argc < 2) {
    printHelp(std::cerr);
    return 2;
  }
  std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    printHelp(std::cout);
    return 0;
  }
  const lanmora::teacher::Subcommand* subcommand = findSubcommand(name);
  if (subcommand == nullptr) {
    std::cerr << "lanmora-teacher: unknown subcommand '" << name
              << "' (see lanmora-teacher --help)\n";
    return 2;
  }
  std::vector<std::string> arguments(argv + 2, argv + argc);
  return subcommand->run(arguments, std::cout, std::cerr);
}
