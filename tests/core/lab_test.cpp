#include "core/lab.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/address.h"
#include "core/files.h"
#include "core/temporary_folder.h"
#include "support/fake_shell.h"

namespace lanmora {
namespace {

using testing::FakeShell;

TEST(Lab, StartDeletesAndSeedsTheStore) {
  TemporaryFolder folder;
  {
    std::ofstream old(folder / "sim.ini");
    old << "[ROA]\nhostname:=left over\n";
  }
  FakeShell shell;
  Lab lab({folder.path(), &shell});
  const Store& store = lab.store();
  EXPECT_EQ(store.entries("SWC"),
            (std::vector<std::pair<std::string, std::string>>{
                {"vlan", "1|"}, {"1", "SWCf1|SWCf2|SWCf3|SWCf4|SWCf5|SWCf6|SWCf7|SWCf8|"}}));
  EXPECT_EQ(store.entries("Edit"),
            (std::vector<std::pair<std::string, std::string>>{{"edit1", ""}}));
  EXPECT_EQ(store.sectionNames(),
            (std::vector<std::string>{"SWA", "SWB", "SWC", "SWD", "SWE", "SWF", "Edit"}));
  EXPECT_EQ(store.readString("ROA", "hostname:", "Quidway"), "Quidway");
  // The file holds the seeds right away.
  Store reread(folder / "sim.ini");
  EXPECT_EQ(reread.readString("SWF", "1"), "SWFf1|SWFf2|SWFf3|SWFf4|SWFf5|SWFf6|SWFf7|SWFf8|");
}

TEST(Lab, StartUpValues) {
  TemporaryFolder folder;
  FakeShell shell;
  Lab lab({folder.path(), &shell});
  EXPECT_EQ(lab.currentRouter, "ROA");
  EXPECT_EQ(lab.currentSwitch, "SWA");
  EXPECT_EQ(lab.currentHost, "PCA");
  EXPECT_EQ(lab.telnetTarget, "1");
  EXPECT_EQ(lab.console.lastKey, 32);
  EXPECT_TRUE(lab.acl.ruleBuffer.empty());
  EXPECT_TRUE(lab.submissionAllowed);
  EXPECT_EQ(lab.transcript("ROB"), Rows{"<Quidway>"});
  EXPECT_EQ(lab.transcript("SWF"), Rows{"<Quidway>"});
  EXPECT_EQ(lab.transcript("PCC"), Rows{""});
}

TEST(Lab, ShowingTheMainWindowResetsEveryTranscript) {
  TemporaryFolder folder;
  FakeShell shell;
  Lab lab({folder.path(), &shell});
  lab.transcript("ROA") = Rows{"<Quidway>sys", "[Quidway]"};
  lab.transcript("PCA") = Rows{"PCA login: "};
  lab.resetTranscripts();
  EXPECT_EQ(lab.transcript("ROA"), Rows{"<Quidway>"});
  EXPECT_EQ(lab.transcript("PCA"), Rows{""});
}

TEST(Lab, ASecondProgramOnTheSameFolderIsRefused) {
  TemporaryFolder folder;
  FakeShell shell;
  Lab first({folder.path(), &shell});
  first.store().writeString("ROA", "hostname:", "R1");
  try {
    Lab second({folder.path(), &shell});
    FAIL() << "the second program must refuse";
  } catch (const StartupError& error) {
    EXPECT_NE(std::string(error.what()).find("--folder"), std::string::npos);
  }
  // The first program's files are untouched.
  Store reread(folder / "sim.ini");
  EXPECT_EQ(reread.readString("ROA", "hostname:"), "R1");
}

TEST(Lab, NoFileSavedOrDeletedInTheFolderTakesItsLockAway) {
  TemporaryFolder folder;
  FakeShell shell;
  Lab first({folder.path(), &shell});
  first.store().writeString("ROA", "who", "first");
  writeFileAtomically(folder / ".lanmora.lock", "[device]\n0=1,1*\n");
  removeFile(folder / ".lanmora.lock");
  EXPECT_THROW(Lab({folder.path(), &shell}), StartupError);
  EXPECT_EQ(Store(folder / "sim.ini").readString("ROA", "who"), "first");
}

TEST(Lab, TheProgramsOwnFiles) {
  TemporaryFolder folder;
  FakeShell shell;
  Lab lab({folder.path(), &shell});
  std::filesystem::create_directories(folder / "sy");
  // Windows makes links only for those with the right to: there the link case is left out.
  std::error_code noLink;
  std::filesystem::create_symlink(folder / "sim.ini", folder / "sy" / "link.ini", noLink);
  const struct {
    std::filesystem::path file;
    bool own;
  } kCases[] = {
      {folder / "sim.ini", true},         {folder / "sims.ini", true},
      {folder / "SimB.ini", true},        {folder / "settings.ini", true},
      {folder / ".lanmora.lock", true},   {folder / "sy" / ".." / "sim.ini", true},
      {folder / "sy" / "link.ini", true}, {folder / "sy" / "sim.ini", false},
      {folder / "lab1.ini", false},       {folder / "sim.txt", false},
  };
  for (const auto& c : kCases) {
    if (noLink && c.file == folder / "sy" / "link.ini") continue;
    EXPECT_EQ(lab.isProgramFile(c.file), c.own) << c.file;
  }
}

TEST(Lab, TheRootPasswordIsASetting) {
  TemporaryFolder folder;
  FakeShell shell;
  {
    Lab lab({folder.path(), &shell});
    EXPECT_EQ(lab.settings().rootPassword(), "tazmo");
  }
  {
    std::ofstream settings(folder / "settings.ini");
    settings << "[host]\nroot password=classroom7\n";
  }
  Lab lab({folder.path(), &shell});
  EXPECT_EQ(lab.settings().rootPassword(), "classroom7");
}

TEST(Lab, AnInvalidIntegerAbortsTheActionWithAMessage) {
  TemporaryFolder folder;
  FakeShell shell;
  Lab lab({folder.path(), &shell});
  bool finished = false;
  lab.dispatch([&] {
    std::string network = netid("net.1.1.1");
    lab.store().writeString("ROA", "network", network);
    finished = true;
  });
  EXPECT_FALSE(finished);
  EXPECT_FALSE(lab.store().hasKey("ROA", "network"));
  EXPECT_EQ(shell.messages, (std::vector<std::string>{"'net' is not a valid integer value"}));
}

}  // namespace
}  // namespace lanmora
