// Plays one lab script (NAME.lab) through each program given and compares what each prints with
// NAME.out; a lab whose output says "error: line " must also end with status 2, any other with
// 0. Prints the difference for every program that printed something else.
// Usage: run_labs LAB PROGRAM...   (a PROGRAM is a command line; the lab's path is appended)
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/temporary_folder.h"

namespace {

std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) {
    if (c == '\'') {
      result += "'\\''";
    } else {
      result += c;
    }
  }
  return result + "'";
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct CommandResult {
  std::string output;
  int status = -1;
};

CommandResult runCommand(const std::string& command) {
  CommandResult run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    run.output.append(buffer, n);
  int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: run_labs LAB PROGRAM...\n";
    return 2;
  }
  std::filesystem::path lab = argv[1];
  std::filesystem::path expectedFile = lab;
  expectedFile.replace_extension(".out");
  if (!std::filesystem::exists(expectedFile)) {
    std::cerr << "run_labs: " << expectedFile.string() << " is missing\n";
    return 1;
  }
  const std::string expected = readFile(expectedFile);
  const int expectedStatus = expected.find("error: line ") != std::string::npos ? 2 : 0;

  lanmora::TemporaryFolder scratch("lanmora-lab-output");
  int failures = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string program = argv[i];
    CommandResult run = runCommand(program + " " + quoted(lab.string()));
    if (run.status != expectedStatus) {
      std::cout << program << ": " << lab.filename().string() << " ended with status " << run.status
                << ", not " << expectedStatus << "\n";
      ++failures;
    }
    if (run.output == expected) continue;
    std::filesystem::path actualFile = scratch / ("printed-" + std::to_string(i));
    std::ofstream(actualFile, std::ios::binary) << run.output;
    CommandResult diff =
        runCommand("diff -u " + quoted(expectedFile.string()) + " " + quoted(actualFile.string()));
    std::cout << program << ": " << lab.filename().string() << " printed something else:\n"
              << diff.output;
    ++failures;
  }
  if (failures == 0) std::cout << lab.filename().string() << ": as expected\n";
  return failures == 0 ? 0 : 1;
}
