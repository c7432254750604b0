/*
 * Drives a switch console key by key and checks the screen rows, the caption, the window frame and
 * the transcript that result. The fixture builds a lab on a temporary folder and a fake shell, and
 * a console on that lab; tests act on the console and read results from both. Text goes in through
 * type or enter, which send their characters through press, and press then carries out the help or
 * command whose timer the key left active. SetUp opens SWA at its user view prompt, so a test that
 * needs another view calls openOn before it types.
 */
#include "switch/switch_console.h"

#include <gtest/gtest.h>

#include "core/keys.h"
#include "core/temporary_folder.h"
#include "support/fake_shell.h"

namespace lanmora {
namespace {

using testing::FakeShell;

// Keys as a person presses them: each key down and up, and the console's timers fire before
// the next key.
class SwitchConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { console.open("SWA"); }

  // Opens switch A on a screen that shows one prompt.
  void openOn(const std::string& prompt) {
    // The transcript is set before the open, because open is what brings it to the screen. A
    // second call in the same test thereby replaces the rows left by the case before.
    lab.transcript("SWA") = Rows{prompt};
    console.open("SWA");
  }
  void press(const Key& key) {
    console.keyDown(key);
    console.keyUp(key);
    // Nothing waits for real time: when the key left a timer active, its action is called right
    // here. Without these two calls the rows of a help or command would still be missing when the
    // next key goes down.
    if (lab.timers().active(TimerId::SwitchHelp)) console.showHelp();
    if (lab.timers().active(TimerId::SwitchCommand)) console.runCommand();
  }
  // The name must be one that keyNamed knows, since the result is dereferenced directly.
  void press(std::string_view name) { press(*keyNamed(name)); }
  void type(std::string_view text) {
    // Each char is sent as a string of its own, so the text has to be plain ASCII; the bytes of a
    // longer UTF-8 character would arrive as separate keys. An empty text presses nothing.
    for (char c : text)
      press(*keyForCharacter(std::string(1, c)));
  }
  void enter(std::string_view text) {
    type(text);
    press("Enter");
  }
  const Rows& rows() const { return console.screen().rows(); }

  // The order of these members matters: lab takes the folder's path and the shell's address, and
  // console refers to lab. Members are built from top to bottom and destroyed in reverse, so each
  // one outlives what uses it.
  TemporaryFolder folder;
  FakeShell shell;
  Lab lab{{folder.path(), &shell}};
  SwitchConsole console{lab};
};

TEST_F(SwitchConsoleTest, OpeningShowsTheSwitchTranscript) {
  lab.store().writeString("SWB", "hostname:", "Edge");
  lab.transcript("SWB") = Rows{"<Edge>sys", "[Edge]"};
  // The name is given in small letters, yet the current switch and the caption come out as SWB,
  // and the transcript and host name stored under SWB are found.
  console.open("swb");
  EXPECT_EQ(lab.currentSwitch, "SWB");
  EXPECT_EQ(lab.activeConsoleKind, ConsoleKind::Switch);
  EXPECT_EQ(lab.promptName, "Edge");
  EXPECT_EQ(rows(), (Rows{"<Edge>sys", "[Edge]"}));
  EXPECT_EQ(console.frame().caption, "SWB Terminal ");
  EXPECT_EQ(console.frame().width, 450);
  EXPECT_TRUE(console.frame().visible);

  bool closed = false;
  lab.hooks.consoleClosed = [&] { closed = true; };
  console.close();
  EXPECT_FALSE(console.frame().visible);
  EXPECT_TRUE(closed);
}

TEST_F(SwitchConsoleTest, CommandsWriteTheNextPromptAndAreKept) {
  int refreshed = 0;
  // Typing sys and Enter presses four keys and the count ends at 1, so the hook runs for the
  // command and not for each key.
  lab.hooks.commandDone = [&] { ++refreshed; };
  enter("sys");
  EXPECT_EQ(rows(), (Rows{"<Quidway>sys", "Enter system view, return to user view with Ctrl+Z.",
                          "[Quidway]"}));
  // The answer rows are written back to the transcript as well, so opening the switch again would
  // show them.
  EXPECT_EQ(lab.transcript("SWA"), rows());
  EXPECT_EQ(console.frame().caption, "SWA 绝对击键次数 fl=0 ,  相对击键次数 kn=0 ");
  EXPECT_EQ(refreshed, 1);

  enter("bogus");
  enter("");  // a bare prompt is repeated without the error mark
  EXPECT_EQ(rows(), (Rows{"<Quidway>sys", "Enter system view, return to user view with Ctrl+Z.",
                          "[Quidway]bogus", "?", "[Quidway]", "[Quidway]"}));
  EXPECT_EQ(lab.transcript("SWA"), rows());
}

TEST_F(SwitchConsoleTest, DisplaysEndInTheSystemViewAndAreNotKept) {
  // The line is typed in user view, but the closing prompt is the system view's. The transcript
  // still holds just the first prompt, so the display's rows exist on the screen alone.
  enter("display vtp");
  EXPECT_EQ(rows(), (Rows{"<Quidway>display vtp", "", "VTP domain name :", "VTP operate mode :",
                          "VTP password :", "", "[Quidway]"}));
  EXPECT_EQ(lab.transcript("SWA"), Rows{"<Quidway>"});
  // The caption still counts the Enter key.
  EXPECT_EQ(console.frame().caption, "SWA 击键计数fl=0  相对计数kn=0  键值:13  L-h=0");
}

TEST_F(SwitchConsoleTest, ReloadRestartsTheSwitchWithItsStoredName) {
  enter("sys");
  enter("sysname Edge");
  enter("reload");
  // The rows of the first two commands are gone from screen and transcript alike. What is left is
  // one user view prompt with the name that sysname stored, and the closing bracket is back from ]
  // to >.
  EXPECT_EQ(rows(), Rows{"<Edge>"});
  EXPECT_EQ(lab.transcript("SWA"), Rows{"<Edge>"});
  EXPECT_EQ(console.closingBracket(), '>');
}

TEST_F(SwitchConsoleTest, BackspaceCannotEraseTheClosingBracket) {
  enter("sys");
  press("Backspace");  // right after the new prompt
  EXPECT_EQ(rows().back(), "[Quidway]");
  type("ab");
  // Three presses meet two typed characters: the first two take away b and a, and the third finds
  // the bracket and changes nothing.
  for (int i = 0; i < 3; ++i)
    press("Backspace");
  EXPECT_EQ(rows().back(), "[Quidway]");
}

TEST_F(SwitchConsoleTest, ViewKeys) {
  openOn("[Quidway-Ethernet0/1]");
  // Ctrl+Z climbs one view at a time, from interface to system and from system to user view, and
  // adds a row for each step. F3 and F2 further down replace the rows instead.
  press("Ctrl+Z");
  EXPECT_EQ(rows(), (Rows{"[Quidway-Ethernet0/1]", "[Quidway]"}));
  press("Ctrl+Z");
  EXPECT_EQ(rows(), (Rows{"[Quidway-Ethernet0/1]", "[Quidway]", "<Quidway>"}));
  EXPECT_EQ(console.closingBracket(), '>');

  openOn("[Quidway-vlan10]port e0/1");
  // The mark is set by hand to a value other than 0, so that the check below can tell a reset from
  // a mark that was never moved.
  lab.console.lineMark = 7;
  press("F3");  // a clear screen in the system view
  EXPECT_EQ(rows(), Rows{"[Quidway]"});
  EXPECT_EQ(lab.console.lineMark, 0u);
  EXPECT_EQ(console.closingBracket(), ']');
  press("F2");
  EXPECT_EQ(rows(), Rows{"<Quidway>"});
  EXPECT_EQ(console.closingBracket(), '>');
}

TEST_F(SwitchConsoleTest, NoTwoBlanksInARow) {
  // The last key starts as the blank key: a blank typed first is dropped too.
  type(" vlan  10");
  // Nine keys go in and seven characters stay: the leading blank and the second of the two inner
  // blanks are dropped.
  EXPECT_EQ(rows().back(), "<Quidway>vlan 10");
}

TEST_F(SwitchConsoleTest, CtrlBreakClearsTheSuperPasswordAndKeepsTheName) {
  lab.store().writeString("SWA", "s-password:", "sup");
  lab.store().writeString("SWA", "password:", "old");
  press("Ctrl+Break");
  EXPECT_EQ(rows(), (Rows{"the password is cleared !", "", "switch>"}));
  EXPECT_FALSE(lab.store().hasKey("SWA", "s-password:"));
  EXPECT_FALSE(lab.store().hasKey("SWA", "password:"));
  // With the super password gone, sys enters the system view without asking. The new prompt says
  // Quidway, which shows that the switch> row was mere text and the prompt name was left alone.
  enter("sys");
  EXPECT_EQ(rows(), (Rows{"the password is cleared !", "", "switch>sys",
                          "Enter system view, return to user view with Ctrl+Z.", "[Quidway]"}));
}

TEST_F(SwitchConsoleTest, CtrlDeleteAlsoRenamesThePrompt) {
  lab.store().writeString("SWA", "s-password:", "sup");
  press("Ctrl+Delete");
  // Here the prompt name itself changes, unlike after Ctrl+Break, so the next prompt built from it
  // reads [switch].
  EXPECT_EQ(lab.promptName, "switch");
  EXPECT_FALSE(lab.store().hasKey("SWA", "s-password:"));
  enter("sys");
  EXPECT_EQ(rows().back(), "[switch]");
}

TEST_F(SwitchConsoleTest, CaptionCountsTheKeystrokesAfterThePrompt) {
  type("sys");
  // fl counts the characters after the prompt and kn those after the last blank: "sys" gives 3 and
  // 3, and "sys 12" gives 6 and 2. The third number is the code of the last key, 83 for S and 50
  // for 2.
  EXPECT_EQ(console.frame().caption, "SWA 击键计数fl=3  相对计数kn=3  键值:83  L-h=0");
  type(" 12");
  EXPECT_EQ(console.frame().caption, "SWA 击键计数fl=6  相对计数kn=2  键值:50  L-h=0");
}

TEST_F(SwitchConsoleTest, LongLinesWidenTheWindow) {
  const WindowFrame start = console.frame();
  // At the <Quidway> prompt, 50 characters still fit the starting width. The 51st adds 8 to the
  // width and moves the left edge by 4, half of that, so the window stays centred.
  type(std::string(50, 'a'));
  EXPECT_EQ(console.frame().width, start.width);
  type("a");
  EXPECT_EQ(console.frame().width, start.width + 8);
  EXPECT_EQ(console.frame().left, start.left - 4);
  // Erasing does not narrow the window, and typing the 51st character again widens it once more.
  // The sums are therefore 16 and 8, although the line is no longer than before.
  press("Backspace");
  type("a");
  EXPECT_EQ(console.frame().width, start.width + 16);
  EXPECT_EQ(console.frame().left, start.left - 8);
  // Activation gives the window its width back.
  console.activate();
  EXPECT_EQ(console.frame().width, 450);
}

TEST_F(SwitchConsoleTest, RecallWalksBackToLinesWithAPrompt) {
  enter("sys");
  enter("vlan 10");
  ASSERT_EQ(rows(), (Rows{"<Quidway>sys", "Enter system view, return to user view with Ctrl+Z.",
                          "[Quidway]vlan 10", "[Quidway-vlan10]"}));
  // Recall replaces the whole last row, prompt included: the [Quidway-vlan10] prompt gives way to
  // the earlier row with its system view prompt.
  press("Up");
  EXPECT_EQ(rows().back(), "[Quidway]vlan 10");
  // The line before has no prompt; the first one is in user view, which recall does not give.
  press("Ctrl+P");
  EXPECT_EQ(rows().back(), "[Quidway]");
  press("Down");
  EXPECT_EQ(rows().back(), "[Quidway]vlan 10");
  EXPECT_EQ(lab.console.historyOffset, 1u);
  // This step takes the offset from 1 to 0 but leaves the row as it is, so both offsets show the
  // same text here.
  press("Down");
  EXPECT_EQ(rows().back(), "[Quidway]vlan 10");
  EXPECT_EQ(lab.console.historyOffset, 0u);

  // F3 puts the mark back behind a walk that went far: recall then gives the system view
  // instead of erasing the prompt.
  press("Up");
  press("Up");
  press("F3");
  press("Up");
  EXPECT_EQ(rows(), Rows{"[Quidway]"});
}

TEST_F(SwitchConsoleTest, TabCompletesTheLastWordWithTheSwitchWords) {
  struct Case {
    const char* typed;
    const char* completed;
  };
  const Case cases[] = {
      {"dis", "[Quidway]display"},  // the first switch word that begins so
      {"disc", "[Quidway]disconnetc"},
      {"port link-t", "[Quidway]port link-type"},
      {"zq", "[Quidway]"},  // no completion: the word goes
      {"", "[Quidway]"},    // nothing typed, nothing completed
  };
  for (const Case& c : cases) {
    // Opening anew for each case gives it an untouched prompt; otherwise one case's completed word
    // would be the start of the next one's line.
    openOn("[Quidway]");
    type(c.typed);
    press("Tab");
    EXPECT_EQ(rows().back(), c.completed) << c.typed;
  }
}

TEST_F(SwitchConsoleTest, HelpListsTheEntryAndTypesTheLineAgain) {
  struct Case {
    const char* prompt;
    const char* typed;
    Rows shown;  // the screen after the prompt's line
  };
  // No case presses Enter: the "?" that ends the typed text brings up the help. The closing row is
  // the prompt with the line typed again without its "?", so "display ?" leaves "display " and
  // "sys?" leaves "sys " with a blank added. Where the typed words already cover the start of an
  // entry, the list leaves them out: in the VLAN view "?" lists "port ethernet 0/x", while "port
  // ?" lists "ethernet 0/x".
  const Case cases[] = {
      {"[Quidway]",
       "?",
       {"",
        "display",
        "super password",
        "sysname <name>",
        "interface ethernet 0/1",
        "interface vlan 2",
        "ip route-static",
        "user-interface vty 0 4",
        "vlan 3",
        "monitor-port <interface_type interface_num>",
        "port",
        "description  string",
        "stp",
        "isolate-user-vlan <x> secondary <list>",
        "copy",
        "save",
        "reset",
        "reboot",
        "quit",
        "",
        "[Quidway]"}},
      // The router console's "system" entry comes first in the help text.
      {"<Quidway>", "?", {"", "system", "", "<Quidway>"}},
      {"<Quidway>", "sys?", {"", "system", "", "<Quidway>sys "}},
      {"[Quidway]",
       "display ?",
       {"", "version", "current-configuration", "saved-configuration", "interface",
        "interface ethernet0/1", "ip route", "cdp nei", "", "[Quidway]display "}},
      {"[Quidway]",
       "port link-type ?",
       {"", "trunk", "access", "hybrid", "", "[Quidway]port link-type "}},
      // In an Ethernet view the entry is the view's, whatever word precedes the "?".
      {"[Quidway-Ethernet0/1]",
       "duplex ?",
       {"", "duplex {half|full|auto}", "speed {10|100|auto}",
        "flow-control                              (流量控制)", "mdi {across|auto|normal}",
        "port link-type {trunk|access|hybrid}", "port trunk permit vlan {id|all}",
        "port trunk encap dot1q", "port hybrid pvid vlan <id>",
        "port hybrid vlan <1,2,...> untagged", "set cost <number>", "shutdown|undo shutdown",
        "quit", "", "[Quidway-Ethernet0/1]duplex "}},
      {"[Quidway-Ethernet0/1]",
       "port link-type ?",
       {"", "link-type {trunk|access|hybrid}", "trunk permit vlan {id|all}", "trunk encap dot1q",
        "hybrid pvid vlan <id>", "hybrid vlan <1,2,...> untagged", "",
        "[Quidway-Ethernet0/1]port link-type "}},
      {"[Quidway-Vlan-interface2]",
       "?",
       {"", "ip address <IP> <mask>", "", "[Quidway-Vlan-interface2]"}},
      {"[Quidway-vlan10]",
       "?",
       {"", "port ethernet 0/x", "port ethernet 0/x to ethernet 0/y", "example:", "port e0/1",
        "port e0/1 to e0/4", "", "[Quidway-vlan10]"}},
      {"[Quidway-vlan10]",
       "port ?",
       {"", "ethernet 0/x", "ethernet 0/x to ethernet 0/y", "example:", "e0/1", "e0/1 to e0/4", "",
        "[Quidway-vlan10]port "}},
      {"[Quidway-ui-vty0-4]",
       "?",
       {"", "authentication-mode password", "set authentication-mode password simple 123",
        "user privilege level 3", "quit", "", "[Quidway-ui-vty0-4]"}},
      // A key without an entry: only a line break.
      {"[Quidway-luser-ftp]", "?", {"[Quidway-luser-ftp]"}},
  };
  for (const Case& c : cases) {
    openOn(c.prompt);
    type(c.typed);
    // The first expected row keeps the "?" as it was typed; the rows in shown come below it.
    Rows expected{std::string(c.prompt) + c.typed};
    expected.insert(expected.end(), c.shown.begin(), c.shown.end());
    EXPECT_EQ(rows(), expected) << c.prompt << c.typed;
  }

  // A line without a prompt gets no help.
  openOn("password:");
  type("?");
  EXPECT_EQ(rows(), Rows{"password:?"});
}

TEST_F(SwitchConsoleTest, RemoteLoginDialogue) {
  openOn("[Quidway]");
  // No remoteLogin hook is installed yet, which counts as a failed connection: an error row, then
  // the same prompt again.
  enter("telnet 10.0.0.2");  // nobody answers the dialogue
  EXPECT_EQ(rows(), (Rows{"[Quidway]telnet 10.0.0.2", "connect error!", "[Quidway]"}));

  std::string asked;
  lab.hooks.remoteLogin = [&](ConsoleKind kind, const std::string& line) {
    EXPECT_EQ(kind, ConsoleKind::Switch);
    asked = line;
    RemoteLoginReply reply;
    // With Prompt::Text the reply's own text becomes the last row in place of a switch prompt, and
    // the next line is typed behind it.
    reply.prompt = RemoteLoginReply::Prompt::Text;
    reply.promptText = "SWB vty password: ";
    return reply;
  };
  openOn("[Quidway]");
  enter("telnet 10.0.0.3");
  EXPECT_EQ(asked, "[Quidway]telnet 10.0.0.3");
  EXPECT_EQ(rows(), (Rows{"[Quidway]telnet 10.0.0.3", "SWB vty password: "}));

  // The hook is exchanged before the password is typed, because the line entered at the text
  // prompt goes through remoteLogin too. Prompt::None then leaves an empty last row instead of a
  // new prompt.
  lab.hooks.remoteLogin = [](ConsoleKind, const std::string&) {
    RemoteLoginReply reply;
    reply.prompt = RemoteLoginReply::Prompt::None;
    reply.consoleSwitched = true;
    return reply;
  };
  enter("abc");
  EXPECT_EQ(rows(), (Rows{"[Quidway]telnet 10.0.0.3", "SWB vty password: abc", ""}));
  // Another console took over: this one keeps its counting caption.
  EXPECT_EQ(console.frame().caption.find("SWA 击键计数"), 0u);
}

}  // namespace
}  // namespace lanmora
