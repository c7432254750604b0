// A student's file as the teacher's side reads it: opened as every topology file is, its
// submission keys read, then the simulation summary and re-scoring over it.
#include "core/files.h"
#include "coursework/rescore.h"
#include "coursework/self_test.h"
#include "coursework/submitted_file.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lanmora::fuzz::FuzzProgram run;
  std::filesystem::path file =
      lanmora::fuzz::FuzzProgram::folder().path() / lanmora::pathFromUtf8("张三.txt");
  lanmora::writeFileAtomically(file, {reinterpret_cast<const char*>(data), size});
  lanmora::SubmittedFile read = lanmora::readSubmittedFile(file);
  (void)read.total();
  (void)read.notASubmission();
  run.play("summary simulation\n");
  (void)lanmora::rescoreFiles({file}, lanmora::builtInRequirements());
  return 0;
}
