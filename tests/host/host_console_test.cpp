/*
 * Drives a host console through simulated key presses and checks the screen rows, the window frame
 * and what the console leaves in the Lab. The fixture's enter() types a line one key at a time and
 * presses Enter; press() then fires the command timer itself, so the output is already on the
 * screen when enter() returns. Transcripts and stored addresses live in the Lab, not in the
 * window, so they carry over between openings and loop rounds of one test. Tests that need a first
 * opening again have to reset the transcripts.
 */
#include "host/host_console.h"

#include <gtest/gtest.h>

#include "host_fixture.h"

namespace lanmora::testing {
namespace {

// The rows of a first opening: three banner rows, then the prompt with its trailing blank, which
// is part of the row.
const Rows kBannerPCA = {"Red Hat Linux release 7.3 (Valhalla)", "Kernel 2.4.18-3 on an i686", "",
                         "PCA login: "};

using HostConsoleWindow = HostConsoleTest;

TEST_F(HostConsoleWindow, FirstOpeningShowsTheBannerAndLaterOnesTheTranscript) {
  console.open("PCC");
  EXPECT_EQ(console.screen().rows(), (Rows{"Red Hat Linux release 7.3 (Valhalla)",
                                           "Kernel 2.4.18-3 on an i686", "", "PCC login: "}));
  EXPECT_EQ(lab.transcript("PCC"), console.screen().rows());
  EXPECT_EQ(lab.currentHost, "PCC");
  EXPECT_EQ(console.frame().caption, "PCC Terminal ");
  EXPECT_EQ(console.frame().width, 460);
  EXPECT_TRUE(console.frame().visible);

  // A different kind is set first, so the Host expected below can only come from open().
  lab.activeConsoleKind = ConsoleKind::Router;
  console.open("pca");  // any letter case
  EXPECT_EQ(lab.currentHost, "PCA");
  EXPECT_EQ(lab.activeConsoleKind, ConsoleKind::Host);
  enter("root");
  // PCA is left halfway through its login. Coming back must restore its saved rows with the
  // password prompt last, not start again with the banner.
  console.open("PCC");
  console.open("PCA");
  EXPECT_EQ(tail(2), (Rows{"PCA login: root", "password: "}));
}

TEST_F(HostConsoleWindow, LoginDialogue) {
  struct Case {
    const char* user;
    const char* password;  // nullptr: no password prompt expected
    Rows expected;         // the screen after the banner
  };
  const Case cases[] = {
      {"root", "tazmo", {"PCA login: root", "password: tazmo", "[root@PCA root]# "}},
      {"admin", nullptr, {"PCA login: admin", "?", "PCA login: "}},
      {"root", "secret", {"PCA login: root", "password: secret", "?", "PCA login: "}},
      {"", nullptr, {"PCA login: ", "?", "PCA login: "}},
      {"?", nullptr, {"PCA login: ?", "", "user is root and password is tazmo", "", "PCA login: "}},
      // Commands typed before logging in are no commands.
      {"ifconfig", nullptr, {"PCA login: ifconfig", "?", "PCA login: "}},
  };
  // Without the reset, open() would bring back the rows of the case before, and the slice below
  // would hold those too. The slice starts at row 3 to skip the banner, so it begins with the
  // prompt and the typed name.
  for (const Case& c : cases) {
    lab.resetTranscripts();
    console.open("PCA");
    enter(c.user);
    if (c.password != nullptr) enter(c.password);
    Rows screen(console.screen().rows().begin() + 3, console.screen().rows().end());
    EXPECT_EQ(screen, c.expected) << c.user << " / " << (c.password ? c.password : "");
  }
}

TEST_F(HostConsoleWindow, LogoutReturnsToTheLoginPrompt) {
  login();
  enter("logout");
  EXPECT_EQ(tail(3), (Rows{"[root@PCA root]# logout", "", "PCA login: "}));
  // A name is accepted again and leads to the password prompt, so logout resets the login state
  // and not just the text.
  enter("root");
  EXPECT_EQ(console.screen().lastLine(), "password: ");
}

class TeacherPassword : public HostConsoleTest {
 protected:
  // The settings go in through the constructor because the fixture must write settings.ini before
  // the Lab is built from that folder.
  TeacherPassword() : HostConsoleTest("[host]\nroot password=lab42\n") {}
};

TEST_F(TeacherPassword, TheRootPasswordComesFromTheSettings) {
  console.open("PCA");
  enter("?");
  EXPECT_EQ(tail(3), (Rows{"user is root and password is lab42", "", "PCA login: "}));
  enter("root");
  // The default password is refused here: the setting replaces it and does not add a second one.
  enter("tazmo");
  EXPECT_EQ(tail(2), (Rows{"?", "PCA login: "}));
  enter("root");
  enter("lab42");
  EXPECT_EQ(console.screen().lastLine(), "[root@PCA root]# ");
}

TEST_F(HostConsoleWindow, ShutdownClosesTheWindowAndForgetsTheScreen) {
  for (const char* command : {"shutdown -h now", "init 0"}) {
    login();
    enter("ifconfig eth0 10.0.0.5 netmask 255.0.0.0");
    // The fixture's counter keeps growing over both rounds, so only the difference tells whether
    // this command closed the window once.
    int closedBefore = closings;
    enter(command);
    EXPECT_FALSE(console.frame().visible) << command;
    EXPECT_EQ(closings, closedBefore + 1) << command;
    // A forgotten transcript reads as one empty row, not as no rows. The address is kept in the
    // store instead, so ifconfig still shows it after the new login.
    EXPECT_EQ(lab.transcript("PCA"), Rows{""}) << command;

    console.open("PCA");
    EXPECT_EQ(console.screen().rows(), kBannerPCA) << command;
    enter("root");
    enter("tazmo");
    enter("ifconfig");
    EXPECT_EQ(tail(6),
              (Rows{"", " eth0      inet addr: 10.0.0.5   mask: 255.0.0.0", "",
                    "loopback inet addr: 127.0.0.1   mask: 255.0.0.0", "", "[root@PCA root]# "}))
        << command;
  }
}

// Before the login the same text is taken as a user name, so it is refused like any wrong name and
// the window stays open.
TEST_F(HostConsoleWindow, ShutdownOnlyAtTheRootPrompt) {
  console.open("PCA");
  enter("init 0");
  EXPECT_TRUE(console.frame().visible);
  EXPECT_EQ(tail(2), (Rows{"?", "PCA login: "}));
}

TEST_F(HostConsoleWindow, AfterEveryCommandTheScreenIsSavedAndTheWindowRefocused) {
  int refreshed = 0;
  lab.hooks.commandDone = [&refreshed] { ++refreshed; };
  login();
  // login() enters two lines, the name and the password, and each counts as a command. Opening the
  // window adds neither a refresh nor a focus call.
  EXPECT_EQ(refreshed, 2);
  EXPECT_EQ(lab.transcript("PCA"), console.screen().rows());
  EXPECT_EQ(shell.focused, (std::vector<WindowId>{WindowId::HostConsole, WindowId::HostConsole}));
}

// The first number counts the keys of the line and the second those since the last blank, so after
// "pi" and a blank they are 3 and 0. Shift changes only the key code, and Enter sets the first
// number back to 0.
TEST_F(HostConsoleWindow, CaptionCountsKeys) {
  login();
  type("pi");
  EXPECT_EQ(console.frame().caption, "PCA       击键总数 fl:2    相对次数 kn:2    键值:73");
  press("Space");
  EXPECT_EQ(console.frame().caption, "PCA       击键总数 fl:3    相对次数 kn:0    键值:32");
  press("Shift");
  EXPECT_EQ(console.frame().caption, "PCA       击键总数 fl:3    相对次数 kn:0    键值:16");
  press("Enter");
  EXPECT_EQ(console.frame().caption, "PCA       击键总数 fl:0    相对次数 kn:0    键值:13");
}

TEST_F(HostConsoleWindow, TwoBlanksInARowBecomeOne) {
  console.open("PCA");
  // The last key starts as the blank: a blank typed first is removed too.
  press("Space");
  EXPECT_EQ(console.screen().lastLine(), "PCA login: ");
  type("ro");
  press("Space");
  press("Space");
  type("ot");
  EXPECT_EQ(console.screen().lastLine(), "PCA login: ro ot");
}

TEST_F(HostConsoleWindow, BackspaceCannotEraseThePrompt) {
  login();
  type("ab");
  press("Backspace");
  EXPECT_EQ(console.screen().lastLine(), "[root@PCA root]# a");
  EXPECT_EQ(console.keystrokeCount(), 1u);
  press("Backspace");
  // Two keys were typed and this is the third Backspace. It finds only the prompt, so the row
  // stays and the counts stop at 0.
  press("Backspace");
  EXPECT_EQ(console.screen().lastLine(), "[root@PCA root]# ");
  EXPECT_EQ(console.keystrokeCount(), 0u);
  EXPECT_EQ(console.wordCount(), 0u);
}

TEST_F(HostConsoleWindow, TabCompletesHostWordsAtTheRootPrompt) {
  login();
  type("if");
  press("Tab");
  EXPECT_EQ(console.screen().lastLine(), "[root@PCA root]# ifconfig");
  EXPECT_EQ(console.keystrokeCount(), 8u);
  press("Tab");  // the completed word completes to itself
  EXPECT_EQ(console.screen().lastLine(), "[root@PCA root]# ifconfig");
  type(" et");
  press("Tab");
  EXPECT_EQ(console.screen().lastLine(), "[root@PCA root]# ifconfig eth0");
  type(" xyz");
  press("Tab");  // no such host word: the word goes
  EXPECT_EQ(console.screen().lastLine(), "[root@PCA root]# ifconfig eth0 ");
  // The count follows the text after the prompt, not the keys pressed: "ifconfig", a blank, "eth0"
  // and a blank make 8 + 1 + 4 + 1 = 14.
  EXPECT_EQ(console.keystrokeCount(), 14u);
  press("Tab");  // no word: nothing to do
  EXPECT_EQ(console.screen().lastLine(), "[root@PCA root]# ifconfig eth0 ");

  // The reset brings back the login prompt, where Tab is ignored altogether: even the key code in
  // the caption stays.
  lab.resetTranscripts();
  console.open("PCA");
  type("ro");
  std::string caption = console.frame().caption;
  press("Tab");
  EXPECT_EQ(console.screen().lastLine(), "PCA login: ro");
  EXPECT_EQ(console.frame().caption, caption);
}

TEST_F(HostConsoleWindow, F2AndF3ReplaceTheScreen) {
  login();
  type("abc");
  // F2 drops the half-typed "abc" along with all earlier rows. F3 leaves just the root prompt, and
  // the next command runs from there.
  press("F2");
  EXPECT_EQ(console.screen().rows(), Rows{"PCA login: "});
  EXPECT_EQ(console.keystrokeCount(), 0u);
  press("F3");
  EXPECT_EQ(console.screen().rows(), Rows{"[root@PCA root]# "});
  enter("route");
  EXPECT_EQ(console.screen().rows(),
            (Rows{"[root@PCA root]# route", "", "default gateway: ", "", "[root@PCA root]# "}));
}

TEST_F(HostConsoleWindow, RecallWalksOverLoginAndRootLines) {
  login();
  enter("route");
  enter("ifconfig");
  // The walk stops only at rows that begin with a login or root prompt. Output rows and the
  // "password: tazmo" row between "route" and the login are passed over.
  const char* const walk[][2] = {
      {"Up", "[root@PCA root]# ifconfig"},
      {"Up", "[root@PCA root]# route"},
      {"Up", "PCA login: root"},
      {"Up", "PCA login: "},  // top reached
      {"Down", "PCA login: root"},
      {"Down", "[root@PCA root]# route"},
      {"Down", "[root@PCA root]# ifconfig"},
      {"Down", "[root@PCA root]# "},  // back at the current prompt
  };
  for (const auto& [key, expected] : walk) {
    press(key);
    EXPECT_EQ(console.screen().lastLine(), expected) << key;
  }
  press("Ctrl+P");
  EXPECT_EQ(console.screen().lastLine(), "[root@PCA root]# ifconfig");
  EXPECT_EQ(console.keystrokeCount(), 8u);
  // The recalled text runs like a typed one. An unknown command would have left "?" above the
  // prompt instead of the empty row that ends the ifconfig output.
  press("Enter");
  EXPECT_EQ(tail(2), (Rows{"", "[root@PCA root]# "}));
}

TEST_F(HostConsoleWindow, LongLinesWidenTheWindow) {
  login();
  // A copy, because the console's own frame changes as keys arrive.
  const WindowFrame start = console.frame();
  type(std::string(45, 'a'));
  EXPECT_EQ(console.frame().width, start.width);
  // The first 45 keys fit. Each key after that adds 8 to the width and moves the left edge by 6,
  // so 47 keys give +16 and -12.
  type("a");
  EXPECT_EQ(console.frame().width, start.width + 8);
  EXPECT_EQ(console.frame().left, start.left - 6);
  type("a");
  EXPECT_EQ(console.frame().width, start.width + 16);
  press("Backspace");  // back to 46 keys, but Backspace never widens
  EXPECT_EQ(console.frame().width, start.width + 16);
  // Activating restores the width only; the left edge stays where the two widening steps put it.
  console.activate();
  EXPECT_EQ(console.frame().width, 460);
  EXPECT_EQ(console.frame().left, start.left - 12);
}

}  // namespace
}  // namespace lanmora::testing
