// The switch interpreter on a configured lab: the input is one line typed into the console, then
// once more after a change of view, and the screen is looked at.
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lanmora::fuzz::FuzzProgram run;
  std::string line = lanmora::fuzz::oneLine(data, size);
  run.play(std::string(lanmora::fuzz::kConfiguredLab) +
           "open SWA\nenter sys\nenter interface ethernet 0/1\n" + "enter " + line +
           "\nenter quit\nenter " + line + "\nkey Tab\nkey ?\nscreen\noverview\n");
  return 0;
}
