// The subcommands of lanmora-teacher as one table: each one's name, its synopsis for the help,
// and what runs it. A new subcommand is one more row.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lanmora::teacher {

struct Subcommand {
  std::string_view name;
  std::string_view synopsis;  // the arguments, as the help shows them
  std::string_view summary;   // one line
  // The arguments after the subcommand's name; the exit status (0 done, 1 some student did not
  // finish, 2 bad arguments or no network).
  int (*run)(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

const std::vector<Subcommand>& subcommands();
const Subcommand* findSubcommand(std::string_view name);

// The whole help: the subcommands, their options and a classroom session.
void printHelp(std::ostream& out);

// lanmora-teacher without a subcommand: the teacher's station, a window over the whole room,
// where the tool is built with Qt (src/station/); without Qt the help and status 2.
int runStation(int argc, char** argv);

}  // namespace lanmora::teacher
