// Runs every lab script of a folder (NAME.lab) through a shell program and compares what it
// prints with NAME.out. Usage: run_labs PROGRAM LABS_FOLDER [gtest options]
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

class LabScript : public ::testing::Test {
 public:
  LabScript(std::string program, std::filesystem::path lab)
      : program_(std::move(program)), lab_(std::move(lab)) {}

  void TestBody() override {
    std::filesystem::path expectedFile = lab_;
    expectedFile.replace_extension(".out");
    ASSERT_TRUE(std::filesystem::exists(expectedFile)) << "missing " << expectedFile;
    std::string expected = readFile(expectedFile);
    CommandResult run = runCommand(program_ + " " + quoted(lab_.string()));
    int expectedStatus = expected.find("error: line ") != std::string::npos ? 2 : 0;
    EXPECT_EQ(run.status, expectedStatus) << lab_.filename();
    if (run.output == expected) return;
    std::filesystem::path actualFile =
        std::filesystem::temp_directory_path() / (lab_.stem().string() + ".actual");
    std::ofstream(actualFile, std::ios::binary) << run.output;
    CommandResult diff =
        runCommand("diff -u " + quoted(expectedFile.string()) + " " + quoted(actualFile.string()));
    ADD_FAILURE() << lab_.filename().string() << " printed something else:\n" << diff.output;
  }

 private:
  std::string program_;
  std::filesystem::path lab_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: run_labs PROGRAM LABS_FOLDER\n");
    return 2;
  }
  std::string program = argv[1];
  std::vector<std::filesystem::path> labs;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[2])) {
    if (entry.path().extension() == ".lab") labs.push_back(entry.path());
  }
  std::sort(labs.begin(), labs.end());
  for (const std::filesystem::path& lab : labs) {
    std::string name = std::filesystem::relative(lab, argv[2]).replace_extension().string();
    std::replace(name.begin(), name.end(), '/', '_');
    ::testing::RegisterTest("Labs", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [=]() -> ::testing::Test* { return new LabScript(program, lab); });
  }
  return RUN_ALL_TESTS();
}
