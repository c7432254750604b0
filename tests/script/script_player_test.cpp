// The lab-script player's own answers: the desktop program's commands, unknown words, and a
// word that two command groups both define.
#include "script/script_player.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "core/temporary_folder.h"
#include "script/script_shell.h"

namespace lanmora {
namespace {

class ScriptPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { addAllCommands(player_); }

  // What the script prints, and the player's exit status in `status`.
  std::string play(const std::string& text, int& status) {
    std::istringstream script(text);
    out_.str("");
    status = player_.run(script);
    return out_.str();
  }

  TemporaryFolder folder_{"lanmora-player"};
  std::ostringstream out_;
  ScriptShell shell_{out_};
  Program program_{{folder_.path(), &shell_}};
  ScriptPlayer player_{program_, shell_, out_};
};

TEST_F(ScriptPlayerTest, TheDesktopProgramsCommandsSayWhereTheyWork) {
  for (std::string_view name : kDesktopOnlyCommands) {
    int status = 0;
    std::string output = play("# a picture\n" + std::string(name) + " main.png\nget a b\n", status);
    EXPECT_EQ(output, "error: line 2: " + std::string(name) + ": only in the desktop program\n");
    EXPECT_EQ(status, 2);
  }
}

TEST_F(ScriptPlayerTest, AnUnknownWordStopsTheScript) {
  int status = 0;
  EXPECT_EQ(play("fly away\nget a b\n", status), "error: line 1: unknown command fly\n");
  EXPECT_EQ(status, 2);
}

TEST_F(ScriptPlayerTest, AWordDefinedTwiceIsAFaultAtStart) {
  EXPECT_THROW(player_.define("get", [](std::string_view) {}), std::logic_error);
  player_.define("fly", [](std::string_view) {});
  EXPECT_THROW(player_.define("fly", [](std::string_view) {}), std::logic_error);
}

}  // namespace
}  // namespace lanmora
