/*
 * Drives saving, loading, clearing and restoring a lab topology through the workspace, and checks
 * what ends up in the store, on screen and in the message list. A fake shell stands in for the
 * user: a test sets shell.file as the dialog's answer, calls saveFile() or loadFile(), then reads
 * shell.messages. Messages pile up until a test clears them, so tests with several steps reset the
 * list in between. The LastOperation tests instead start whole programs one after another on one
 * folder, because the snapshot has to outlive the run that wrote it.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <vector>

#include "core/errors.h"
#include "core/files.h"
#include "program/program.h"
#include "workspace_fixture.h"

namespace lanmora {
namespace {

using testing::FakeShell;
using testing::WorkspaceTest;

// Compared as a whole string, so any change to the program's wording has to be made here too.
constexpr const char* kOtherMachine = "从别的机器拷贝的，不能作为考试提交! 可以做练习用。";

class TopologyFiles : public WorkspaceTest {
 protected:
  // A topology file whose section "computer" names `savedOn` (none when empty).
  std::filesystem::path topologyFile(const std::string& savedOn) {
    // The router and savep() put a layout into the store. Without that, a copy for an empty
    // `savedOn` might hold nothing, and an empty file is refused as no topology file.
    workspace.addRouter();
    workspace.savep();
    // Drops an id left by an earlier load. In the two-pass loop below, the second file would
    // otherwise inherit "001122334455" from the first pass instead of naming no machine.
    store().eraseSection("computer");
    if (!savedOn.empty()) store().writeString("computer", "id", savedOn);
    std::filesystem::path file = folder / ("saved-on-" + savedOn + ".ini");
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns a path.
    EXPECT_TRUE(store().copyTo(file));
    // Erased again so that an id seen after the load can only have come from the file.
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
  // The load leaves two entries: the file's own id, and one whose key is this machine's identity.
  EXPECT_EQ(store().readString("computer", "001122334455"), "12345");
  EXPECT_EQ(store().readString("computer", "id"), "AABBCCDDEEFF");
}

TEST_F(TopologyFiles, FilesOfThisMachineOrOfNoMachineLoadQuietly) {
  lab.machineIdentity = "001122334455";
  for (const char* savedOn : {"001122334455", ""}) {
    // The messages are not cleared between the passes, so the second check also covers the first
    // load.
    load(topologyFile(savedOn));
    EXPECT_TRUE(shell.messages.empty()) << savedOn;
    EXPECT_TRUE(lab.submissionAllowed) << savedOn;
    // A quiet load adds nothing to the section: one entry if the file brought its id, none if it
    // had no such section.
    EXPECT_EQ(store().entries("computer").size(), std::string(savedOn).empty() ? 0u : 1u);
  }
}

TEST_F(TopologyFiles, AMachineWithoutIdentityStillRefusesForeignFiles) {
  lab.machineIdentity.clear();
  load(topologyFile("AABBCCDDEEFF"));
  EXPECT_EQ(shell.messages, std::vector<std::string>{kOtherMachine});
  EXPECT_FALSE(lab.submissionAllowed);
  // With an empty identity there is no key to add for this machine, so the file's id stands alone,
  // while the refusal is the same.
  EXPECT_EQ(store().entries("computer"),
            (std::vector<std::pair<std::string, std::string>>{{"id", "AABBCCDDEEFF"}}));
}

TEST_F(TopologyFiles, SavingNamesTheFirstMachineAndStartsInTheExperimentsFolder) {
  lab.machineIdentity = "001122334455";
  workspace.addRouter();
  shell.file = folder / "first.ini";
  workspace.saveFile();
  // The test never creates "sy" itself; saving must both offer it as the starting folder and make
  // sure it exists.
  EXPECT_EQ(shell.dialogFolder, folder / "sy");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "sy"));
  Store first(folder / "first.ini");
  EXPECT_EQ(first.readString("computer", "id"), "001122334455");
  EXPECT_EQ(first.readString("device", "0"), "104,48*");
  // Saved again on another machine, the file keeps its first machine.
  lab.machineIdentity = "665544332211";
  // The store still holds the id from the first save, and that one wins over the changed
  // machineIdentity.
  shell.file = folder / "second.ini";
  workspace.saveFile();
  EXPECT_EQ(Store(folder / "second.ini").readString("computer", "id"), "001122334455");
}

TEST_F(TopologyFiles, ACancelledSaveStillWritesTheLayoutIntoTheStore) {
  workspace.addSwitch();
  // shell.file is left unset, which here plays the cancelled dialog. The layout must be in the
  // store even so, but no computer id.
  workspace.saveFile();
  EXPECT_EQ(store().readString("device", "42"), "360,69*");
  EXPECT_FALSE(store().hasKey("computer", "id"));
}

TEST_F(TopologyFiles, ASaveThatFailsIsReported) {
  // The parent folder does not exist, so the write must fail, and the message has to end with the
  // chosen path.
  std::filesystem::path file = folder / "no-such-folder" / "lab.ini";
  shell.file = file;
  workspace.saveFile();
  EXPECT_EQ(shell.messages,
            std::vector<std::string>{"文件保存失败，请换一个位置再保存：" + file.string()});
}

TEST_F(TopologyFiles, NoSaveReplacesTheProgramsOwnFiles) {
  workspace.addRouter();
  // Puts the layout into the store first, so the comparison after the loop holds even if a refused
  // save writes the same layout again.
  workspace.savep();
  std::string storeBefore = store().serialize();
  // "SIMS.INI" is in capitals to show that letter case does not get a name past the check.
  for (const char* name : {"sim.ini", "SIMS.INI", "simb.ini", "settings.ini", ".lanmora.lock"}) {
    shell.messages.clear();
    // The detour through "sy/.." names the same folder with a different text, so comparing the
    // paths as plain strings would miss it.
    std::filesystem::path file = folder / "sy" / ".." / name;
    shell.file = file;
    // Some of these files may exist already and others not; a refused save must neither create nor
    // remove one.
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

// What is not a topology file, or holds a value the load cannot convert, is refused before
// anything of the current work changes: the store, the places on the workspace, the consoles.
TEST_F(TopologyFiles, WhatIsNotATopologyFileIsRefusedAndTheWorkStaysAsItWas) {
  lab.machineIdentity = "001122334455";
  // The valid file carries a foreign id, so the warning at the end of the test proves that it was
  // really accepted.
  std::filesystem::path valid = topologyFile("AABBCCDDEEFF");
  auto write = [&](const std::string& name, const std::string& bytes) {
    writeFileAtomically(folder / name, bytes);
    return folder / name;
  };
  // Spoils one value in a copy of the valid file, so that value is the only reason for refusal.
  // copy_file throws if the target exists, so each name can be used once.
  auto withValue = [&](const std::string& name, const char* section, const char* key,
                       const char* value) {
    std::filesystem::copy_file(valid, folder / name);
    Store(folder / name).writeString(section, key, value);
    return folder / name;
  };
  std::filesystem::path large = write("large.ini", "[device]\n0=1,1*\n");
  // The file starts with a proper section and key, so only its size speaks against it: 17 * 1024 *
  // 1024 = 17825792 bytes, above the limit of 16777216. The added bytes are zeros.
  std::filesystem::resize_file(large, 17u * 1024 * 1024);
  const std::string notTopology = "这不是拓扑文件，没有装入：";
  const std::string badValue = "文件中有不能使用的值，没有装入：";
  struct Case {
    std::filesystem::path file;
    std::string message;
  };
  // The explicit lengths keep the bytes after an embedded zero; without its 11, the first string
  // would end after four bytes. The bad values at the end of the list are a word where a number
  // belongs and 99999999999, which does not fit into a 32-bit int.
  std::vector<Case> cases = {
      {write("random.ini", std::string("\xe0\x9e\x6d\x83\x00\x54\x7f\x49\xe9\x20\x80", 11)),
       notTopology},
      {write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), notTopology},
      {write("empty.ini", ""), notTopology},
      {write("words.ini", "[ROA]\nthis line is no key\n"), notTopology},
      {write("no-section.ini", "hostname:=R1\n"), notTopology},
      {folder / "sy", notTopology},
      {large, "文件太大（超过 16 MB），不是拓扑文件，没有装入："},
      {folder / "missing.ini", "文件无法读取，没有装入："},
      {withValue("place.ini", "device", "3", "x,1*"), badValue},
      {withValue("number.ini", "device", "0", "99999999999,5*"), badValue},
      {withValue("width.ini", "Edit", "edit7w", "wide"), badValue},
  };
#ifndef _WIN32
  // A pipe nobody writes to and a device that never ends: neither is waited for.
  std::filesystem::path fifo = folder / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({fifo, notTopology});
  cases.push_back({"/dev/zero", notTopology});
#endif
  // The "sy" case needs a real directory by the time it is loaded, otherwise it would test a
  // missing file.
  std::filesystem::create_directories(folder / "sy");
  workspace.addSwitch();
  store().writeString("ROA", "marker", "before");
  lab.transcript("ROA") = Rows{"<Quidway>sys", "[Quidway]"};
  const std::string storeBefore = store().serialize();
  // A copy, not a reference, since the element's own rect would change along with a faulty load.
  const Rect switchBefore = element("SWA").rect;
  for (const Case& c : cases) {
    shell.messages.clear();
    shell.file = c.file;
    lab.dispatch([&] { workspace.loadFile(); });
    // ASSERT, because the next check reads messages[0].
    ASSERT_EQ(shell.messages.size(), 1u) << c.file;
    // Only the start is compared: for a bad value the section and key follow the path, which is
    // checked after the loop.
    EXPECT_EQ(shell.messages[0].substr(0, c.message.size() + c.file.string().size()),
              c.message + c.file.string());
    EXPECT_EQ(store().serialize(), storeBefore) << c.file;
    EXPECT_EQ(element("SWA").rect.left, switchBefore.left) << c.file;
    EXPECT_TRUE(element("SWA").visible) << c.file;
    EXPECT_EQ(lab.transcript("ROA"), (Rows{"<Quidway>sys", "[Quidway]"})) << c.file;
    // The three bad-value files also carry the foreign id, so this shows they are refused before
    // the id can block submission.
    EXPECT_TRUE(lab.submissionAllowed) << c.file;
  }
  // A bad value is named with its section and key.
  shell.messages.clear();
  shell.file = folder / "place.ini";
  workspace.loadFile();
  EXPECT_EQ(shell.messages, std::vector<std::string>{badValue + (folder / "place.ini").string() +
                                                     "\n[device] 3=x,1*"});
  // The same file without the bad value loads as always.
  shell.messages.clear();
  load(valid);
  EXPECT_EQ(shell.messages, std::vector<std::string>{kOtherMachine});
  EXPECT_TRUE(element("ROA").visible);
}

TEST_F(TopologyFiles, ASnapshotThatIsNotATopologyFileIsRefusedToo) {
  workspace.addRouter();
  store().writeString("ROA", "marker", "before");
  // lastOperation() reads simb.ini from the program folder without asking for a file, so
  // shell.file stays unset.
  writeFileAtomically(folder / "simb.ini", "\x89PNG\r\n");
  std::string before = store().serialize();
  workspace.lastOperation();
  EXPECT_EQ(shell.messages, std::vector<std::string>{"这不是拓扑文件，没有装入：" +
                                                     (folder / "simb.ini").string()});
  EXPECT_EQ(store().serialize(), before);
}

TEST_F(TopologyFiles, LoadedPlacesOutsideTheWorkspaceComeInside) {
  std::filesystem::path file = topologyFile("");
  {
    // The inner scope ends this second Store before the workspace loads the same file.
    Store saved(file);
    saved.writeString("device", "0", "2147483647,-2147483648*");
    saved.writeString("device", "149", "-40,300*");
    saved.writeInteger("Edit", "edit0w", 2147483647);
  }
  load(file);
  // The places are left,top. The huge left stops where the element still fits into the 792 pixels,
  // and the lowest int as top becomes 0.
  EXPECT_EQ(element("ROA").rect.left, 792 - element("ROA").rect.width);
  EXPECT_EQ(element("ROA").rect.top, 0);
  EXPECT_EQ(element("Edit0").rect.left, 0);
  // Edit0 has its left of -40 raised to 0 and its width of 2147483647 cut to 792, while its top of
  // 300 is in range and stays.
  EXPECT_EQ(element("Edit0").rect.width, 792);
  EXPECT_EQ(element("Edit0").rect.top, 300);
}

TEST_F(TopologyFiles, AMissingLayoutKeyLeavesItsElementAndAMissingWidthIsOnePixel) {
  std::filesystem::path file = topologyFile("");
  {
    Store saved(file);
    // Only key 57 is taken out, so SWBf5 is expected hidden while its neighbour SWBf6 shows.
    // Likewise edit6w is missing and edit7w is present for comparison.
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
  // Leaves one cable end waiting for its partner. If clearView() kept it, the later click on SWAf1
  // would complete a cable and write "SWAf1 to" into the store.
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
  // These two keys are not part of what is cleared. The vector comparison below also fixes their
  // order, which is the order of writing.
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
  // Members are built in the order declared below: the shell before the program that receives its
  // address, the program before the references taken from it. Destruction runs backwards, so the
  // shell outlives the program.
  explicit ProgramRun(const std::filesystem::path& folder) : program(LabOptions{folder, &shell}) {}
  ClosingShell shell;
  Program program;
  Lab& lab = program.lab();
  Workspace& workspace = program.workspace();
};

TEST(LastOperation, RestoresTheStoreAndWorkspaceOfTheLastExit) {
  TemporaryFolder folder;
  {
    ProgramRun first(folder.path());
    first.workspace.addRouter();
    // The drag starts at 100,10 and moves to 130,30, which shifts the router by 30,20. From its
    // first place 104,48 it lands on 134,68, the values the third run expects.
    first.workspace.pressElement("ROA", MouseButton::Left, 100, 10);
    first.workspace.moveElement("ROA", 130, 30);
    first.workspace.releaseElement("ROA");
    first.lab.store().writeString("ROA", "hostname:", "R1");
    first.workspace.overview().show();
    first.program.exitProgram();
    EXPECT_TRUE(first.program.ended());
    // A regular exit removes the working store, so the third run can get this state back only from
    // the snapshot.
    EXPECT_FALSE(std::filesystem::exists(folder / "sim.ini"));
    // All ten windows are closed although the test showed only the overview, and the main window
    // comes last.
    EXPECT_EQ(first.shell.closed,
              (std::vector<WindowId>{WindowId::RouterConsole, WindowId::SwitchConsole,
                                     WindowId::HostConsole, WindowId::CommandReference,
                                     WindowId::Experiments, WindowId::Theory, WindowId::UsageNotes,
                                     WindowId::UsageGuide, WindowId::Overview, WindowId::Main}));
  }
  {
    // Ended by the title bar: no snapshot.
    ProgramRun second(folder.path());
    // This switch must not turn up in the third run, which shows that the snapshot still dates
    // from the first one.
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
  // The port moves with its router and keeps its offset of 59 pixels.
  EXPECT_EQ(third.workspace.find("ROAs0")->rect.left, 134 + 59);
  EXPECT_FALSE(third.workspace.find("SWA")->visible);
  EXPECT_EQ(third.lab.store().readString("ROA", "hostname:"), "R1");
  // The restored console starts over with its default prompt, even though the store names the
  // router R1.
  EXPECT_EQ(third.lab.transcript("ROA"), Rows{"<Quidway>"});
  EXPECT_TRUE(third.lab.submissionAllowed);
}

TEST(LastOperation, WithoutASnapshotTheStoreStays) {
  TemporaryFolder folder;
  ProgramRun run(folder.path());
  run.lab.store().writeString("ROA", "hostname:", "R1");
  // A missing snapshot is passed over without a message, unlike a missing file chosen in the load
  // dialog, which is reported.
  run.workspace.lastOperation();
  EXPECT_EQ(run.lab.store().readString("ROA", "hostname:"), "R1");
  EXPECT_TRUE(run.shell.messages.empty());
}

}  // namespace
}  // namespace lanmora
