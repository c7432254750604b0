// The topology loader on any file, then the work it leaves played on: a layout, the cable
// lines, a console and a ping.
#include "core/files.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lanmora::fuzz::FuzzProgram run;
  run.play(std::string(lanmora::fuzz::kConfiguredLab));
  std::filesystem::path file = lanmora::fuzz::FuzzProgram::folder().path() / "input.ini";
  lanmora::writeFileAtomically(file, {reinterpret_cast<const char*>(data), size});
  run.play("answer file " + file.string() +
           "\nfile load\nlayout\nlines\nopen ROA\nenter display current-configuration\n"
           "ping PCA 192.168.2.2\noverview\n");
  return 0;
}
