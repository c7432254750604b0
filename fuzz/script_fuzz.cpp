// The lab-script player on any script. Lines that would reach files outside the program
// folder (file dialogs, submission, summaries, pictures) are left out.
#include <sstream>

#include "fuzz_program.h"

namespace {

bool reachesOutside(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
    line.remove_prefix(1);
  for (std::string_view word : {"file", "answer", "submit", "summary", "shot"}) {
    if (line.substr(0, word.size()) == word) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string script;
  for (std::string line; std::getline(in, line);) {
    if (!reachesOutside(line)) script += line + "\n";
  }
  lanmora::fuzz::FuzzProgram run;
  run.play(script);
  return 0;
}
