// The teacher tool built without Qt has no window: without a subcommand it shows its help.
#include <iostream>

#include "teacher/subcommands.h"

namespace lanmora::teacher {

int runStation(int argc, char** /*argv*/) {
  if (argc >= 2) std::cerr << "lanmora-teacher: this build has no window; use a subcommand\n";
  printHelp(std::cerr);
  return 2;
}

}  // namespace lanmora::teacher
