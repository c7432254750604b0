#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/files.h"
#include "workspace_fixture.h"

namespace lanmora {
namespace {

using testing::FakeShell;
using testing::TempFolder;
using testing::WorkspaceTest;

constexpr const char* kOtherMachine = "从别的机器拷贝的，不能作为考试提交! 可以做练习用。";

class TopologyFiles : public WorkspaceTest {
 protected:
  // A topology file whose section "computer" names `savedOn` (none when empty).
  std::filesystem::path topologyFile(const std::string& savedOn) {
    workspace.addRouter();
    workspace.savep();
    store().eraseSection("computer");
    if (!savedOn.empty()) store().writeString("computer", "id", savedOn);
    std::filesystem::path file = folder / ("saved-on-" + savedOn + ".ini");
    EXPECT_TRUE(store().copyTo(file));
    store().eraseSection("computer");
    return file;
  }
  void load(const std::filesystem::path& file) {
    shell.file = file;
    workspace.loadFile();
  }
};

TEST_F(TopologyFiles, AFileFromAnotherMachineCannotBeSubmitted) {
  lab.machineIdentity = "001122334455";
  load(topologyFile("AABBCCDDEEFF"));
  EXPECT_EQ(shell.messages, std::vector<std::string>{kOtherMachine});
  EXPECT_FALSE(lab.submissionAllowed);
  EXPECT_EQ(store().readString("computer", "001122334455"), "12345");
  EXPECT_EQ(store().readString("computer", "id"), "AABBCCDDEEFF");
}

TEST_F(TopologyFiles, FilesOfThisMachineOrOfNoMachineLoadQuietly) {
  lab.machineIdentity = "001122334455";
  for (const char* savedOn : {"001122334455", ""}) {
    load(topologyFile(savedOn));
    EXPECT_TRUE(shell.messages.empty()) << savedOn;
    EXPECT_TRUE(lab.submissionAllowed) << savedOn;
    EXPECT_EQ(store().entries("computer").size(), std::string(savedOn).empty() ? 0u : 1u);
  }
}

TEST_F(TopologyFiles, AMachineWithoutIdentityStillRefusesForeignFiles) {
  lab.machineIdentity.clear();
  load(topologyFile("AABBCCDDEEFF"));
  EXPECT_EQ(shell.messages, std::vector<std::string>{kOtherMachine});
  EXPECT_FALSE(lab.submissionAllowed);
  EXPECT_EQ(store().entries("computer"),
            (std::vector<std::pair<std::string, std::string>>{{"id", "AABBCCDDEEFF"}}));
}

TEST_F(TopologyFiles, SavingNamesTheFirstMachineAndStartsInTheExperimentsFolder) {
  lab.machineIdentity = "001122334455";
  workspace.addRouter();
  shell.file = folder / "first.ini";
  workspace.saveFile();
  EXPECT_EQ(shell.dialogFolder, folder / "sy");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "sy"));
  Store first(folder / "first.ini");
  EXPECT_EQ(first.readString("computer", "id"), "001122334455");
  EXPECT_EQ(first.readString("device", "0"), "104,48*");
  // Saved again on another machine, the file keeps its first machine.
  lab.machineIdentity = "665544332211";
  shell.file = folder / "second.ini";
  workspace.saveFile();
  EXPECT_EQ(Store(folder / "second.ini").readString("computer", "id"), "001122334455");
}

TEST_F(TopologyFiles, ACancelledSaveStillWritesTheLayoutIntoTheStore) {
  workspace.addSwitch();
  workspace.saveFile();
  EXPECT_EQ(store().readString("device", "42"), "360,69*");
  EXPECT_FALSE(store().hasKey("computer", "id"));
}

TEST_F(TopologyFiles, ASaveThatFailsIsReported) {
  std::filesystem::path file = folder / "no-such-folder" / "lab.ini";
  shell.file = file;
  workspace.saveFile();
  EXPECT_EQ(shell.messages,
            std::vector<std::string>{"文件保存失败，请换一个位置再保存：" + file.string()});
}

TEST_F(TopologyFiles, NoSaveReplacesTheProgramsOwnFiles) {
  workspace.addRouter();
  workspace.savep();
  std::string storeBefore = store().serialize();
  for (const char* name : {"sim.ini", "SIMS.INI", "simb.ini", "settings.ini", ".lanmora.lock"}) {
    shell.messages.clear();
    std::filesystem::path file = folder / "sy" / ".." / name;
    shell.file = file;
    bool existed = std::filesystem::exists(folder / name);
    workspace.saveFile();
    EXPECT_EQ(shell.messages,
              std::vector<std::string>{"这是程序自己使用的文件，不能保存到这里，请换一个文件名：" +
                                       file.string()})
        << name;
    EXPECT_EQ(std::filesystem::exists(folder / name), existed) << name;
  }
  EXPECT_EQ(store().serialize(), storeBefore);
  EXPECT_EQ(readWholeFile(folder / "sim.ini"), storeBefore);
  // The same names elsewhere are ordinary topology files.
  shell.messages.clear();
  shell.file = folder / "sy" / "sim.ini";
  workspace.saveFile();
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(std::filesystem::exists(folder / "sy" / "sim.ini"));
}

TEST_F(TopologyFiles, ABadPlaceStopsTheLoadBeforeTheShowHandlerAndTheIdentityCheck) {
  lab.machineIdentity = "001122334455";
  std::filesystem::path file = topologyFile("AABBCCDDEEFF");
  {
    Store saved(file);
    saved.writeString("device", "3", "x,1*");
    saved.writeString("device", "0", "300,200");
  }
  lab.transcript("ROA") = Rows{"<Quidway>sys", "[Quidway]"};
  shell.file = file;
  lab.dispatch([&] { workspace.loadFile(); });
  EXPECT_EQ(shell.messages, std::vector<std::string>{"'x,1*' is not a valid integer value"});
  EXPECT_EQ(element("ROA").rect.left, 300);
  EXPECT_FALSE(element("ROA").visible);
  EXPECT_EQ(element("ROAaux").rect.left, 247);
  EXPECT_EQ(lab.transcript("ROA"), (Rows{"<Quidway>sys", "[Quidway]"}));
  EXPECT_TRUE(lab.submissionAllowed);
}

TEST_F(TopologyFiles, AMissingLayoutKeyLeavesItsElementAndAMissingWidthIsOnePixel) {
  std::filesystem::path file = topologyFile("");
  {
    Store saved(file);
    saved.deleteKey("device", "57");
    saved.deleteKey("Edit", "edit6w");
    saved.writeInteger("Edit", "edit7w", 120);
  }
  workspace.addAll();
  load(file);
  EXPECT_TRUE(element("SWBf6").visible);
  EXPECT_FALSE(element("SWBf5").visible);
  EXPECT_EQ(element("Edit6").rect.width, 1);
  EXPECT_EQ(element("Edit7").rect.width, 120);
}

TEST_F(TopologyFiles, ClearingTheViewForgetsThePendingEnd) {
  workspace.addRouter();
  workspace.clickCablingPoint("ROAf0");
  workspace.clearView();
  EXPECT_FALSE(store().fileExists());
  EXPECT_TRUE(element("ToolBar1").visible);
  EXPECT_TRUE(element("StatusBar1").visible);
  EXPECT_FALSE(element("Label1").visible);
  workspace.addSwitch();
  workspace.clickCablingPoint("SWAf1");
  EXPECT_EQ(workspace.pendingEnd(), "SWAf1");
  EXPECT_FALSE(store().hasKey("SWA", "SWAf1 to"));
}

TEST_F(TopologyFiles, ClearingTheConfigurationTakesTheSystemNameAndPasswords) {
  for (const char* key : {"hostname:", "s-password:", "password:", "BootRom password", "vty-passwd",
                          "console-passwd", "vty-login"}) {
    store().writeString("ROC", key, "x");
    store().writeString("SWD", key, "x");
  }
  store().writeString("ROC", "falsh", "flash:new.bin");
  store().writeString("ROC", "confreg", "0x2142");
  workspace.clearConfiguration();
  EXPECT_EQ(store().entries("ROC"), (std::vector<std::pair<std::string, std::string>>{
                                        {"falsh", "flash:new.bin"}, {"confreg", "0x2142"}}));
  // The switch keeps its seeded VLAN list and members.
  EXPECT_EQ(store().entries("SWD").size(), 2u);
}

// A shell that also notes the windows the program closes.
class ClosingShell : public FakeShell {
 public:
  void closeWindow(WindowId window) override { closed.push_back(window); }
  std::vector<WindowId> closed;
};

// One run of the program on a folder: start-up, some work, and its end.
struct ProgramRun {
  explicit ProgramRun(const std::filesystem::path& folder)
      : lab(LabOptions{folder, &shell}), workspace(lab) {}
  ClosingShell shell;
  Lab lab;
  Workspace workspace;
};

TEST(LastOperation, RestoresTheStoreAndWorkspaceOfTheLastExit) {
  TempFolder folder;
  {
    ProgramRun first(folder.path());
    first.workspace.addRouter();
    first.workspace.pressElement("ROA", MouseButton::Left, 100, 10);
    first.workspace.moveElement("ROA", 130, 30);
    first.workspace.releaseElement("ROA");
    first.lab.store().writeString("ROA", "hostname:", "R1");
    first.workspace.overview().show();
    first.workspace.exitProgram();
    EXPECT_TRUE(first.workspace.ended());
    EXPECT_FALSE(std::filesystem::exists(folder / "sim.ini"));
    EXPECT_EQ(first.shell.closed,
              (std::vector<WindowId>{WindowId::RouterConsole, WindowId::SwitchConsole,
                                     WindowId::HostConsole, WindowId::CommandReference,
                                     WindowId::Experiments, WindowId::Theory, WindowId::UsageNotes,
                                     WindowId::UsageGuide, WindowId::Overview, WindowId::Main}));
  }
  {
    // Ended by the title bar: no snapshot.
    ProgramRun second(folder.path());
    second.workspace.addSwitch();
    second.workspace.savep();
  }
  ProgramRun third(folder.path());
  third.lab.transcript("ROA") = Rows{"<R1>"};
  third.workspace.lastOperation();
  const Element* router = third.workspace.find("ROA");
  EXPECT_TRUE(router->visible);
  EXPECT_EQ(router->rect.left, 134);
  EXPECT_EQ(router->rect.top, 68);
  EXPECT_EQ(third.workspace.find("ROAs0")->rect.left, 134 + 59);
  EXPECT_FALSE(third.workspace.find("SWA")->visible);
  EXPECT_EQ(third.lab.store().readString("ROA", "hostname:"), "R1");
  EXPECT_EQ(third.lab.transcript("ROA"), Rows{"<Quidway>"});
  EXPECT_TRUE(third.lab.submissionAllowed);
}

TEST(LastOperation, WithoutASnapshotTheStoreStays) {
  TempFolder folder;
  ProgramRun run(folder.path());
  run.lab.store().writeString("ROA", "hostname:", "R1");
  run.workspace.lastOperation();
  EXPECT_EQ(run.lab.store().readString("ROA", "hostname:"), "R1");
  EXPECT_TRUE(run.shell.messages.empty());
}

}  // namespace
}  // namespace lanmora
