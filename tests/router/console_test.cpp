/*
 * Drives the router console key by key and checks its window, its screen and what it reports to
 * the lab. Enter does not finish a command by itself: the work hangs on the RouterCommand timer,
 * so each press ends by firing the short timers that are due. The tests then read the screen, the
 * saved transcript or the messages of the shell. Hooks on the lab stand in for the workspace and
 * for the far end of a remote login.
 */
#include "router/router_console.h"

#include <gtest/gtest.h>

#include "core/keys.h"
#include "router_fixture.h"

namespace lanmora {
namespace {

class Console : public ::testing::Test, public testing::RouterFixture {
 protected:
  Console() {
    Timers& timers = lab.timers();
    // Timers reach the router only through these bindings. They are made before a test opens a
    // console, so each command finds its handler.
    timers.bind(TimerId::RouterCommand, [this] { lab.dispatch([this] { router.runCommand(); }); });
    timers.bind(TimerId::RouterHelp, [this] { router.showHelp(); });
    timers.bind(TimerId::RouterProgress, [this] { router.tick(); });
    // Stops itself and does nothing more, so no route work mixes into these tests.
    timers.bind(TimerId::Routes, [this] { lab.timers().stop(TimerId::Routes); });
  }

  // The order matters: down, up, then the timers. Without settle() a test would look at the screen
  // before the command had run.
  void press(const Key& key) {
    router.keyDown(key);
    router.keyUp(key);
    settle();
  }
  void type(std::string_view text) {
    // The key is dereferenced unchecked, so the text may hold only characters that have a key.
    for (char c : text)
      press(*keyForCharacter(std::string(1, c)));
  }
  void enter(std::string_view text) {
    type(text);
    press(*keyNamed("Enter"));
  }
  // The short timers fire as they come due, as before a person's next key.
  void settle() {
    Timers& timers = lab.timers();
    // Asks for the next timer again after each firing, because a handler may start or stop others.
    // The clock jumps to the due time, so nothing waits. A short timer that kept starting itself
    // again would keep this loop running.
    while (std::optional<TimerId> next = timers.nextDue(isShortTimer)) {
      timers.setNow(timers.dueAt(*next));
      lab.dispatch([&] { timers.fire(*next); });
    }
  }

  // lab belongs to the fixture base class, so it exists before the router is built and outlives
  // it.
  RouterConsole router{lab};
};

TEST_F(Console, LongLinesWidenTheWindowKeyByKey) {
  router.open("roa");
  EXPECT_EQ(router.frame().caption, "ROA Terminal ");
  EXPECT_TRUE(router.frame().visible);
  type(std::string(45, 'x'));
  EXPECT_EQ(router.frame().width, RouterConsole::kWidth);
  type("x");  // the 46th character
  EXPECT_EQ(router.frame().width, RouterConsole::kWidth + 8);
  EXPECT_EQ(router.frame().left, RouterConsole::kLeft - 6);
  press(*keyNamed("Backspace"));
  type("xx");
  // Three keys have widened the window by now: the 46th character, the 46th again after Backspace,
  // and the 47th. That makes 3 * 8 = 24 in width and 3 * 6 = 18 to the left; Backspace gave
  // nothing back.
  EXPECT_EQ(router.frame().width, RouterConsole::kWidth + 24);
  EXPECT_EQ(router.frame().left, RouterConsole::kLeft - 18);
  // Activation sets the width back; the window stays where it was moved.
  router.activate();
  EXPECT_EQ(router.frame().width, RouterConsole::kWidth);
  EXPECT_EQ(router.frame().left, RouterConsole::kLeft - 18);
}

TEST_F(Console, BackspaceRightAfterAPromptTypesTheBracketBack) {
  router.open("ROA");
  enter("sys");
  press(*keyNamed("Backspace"));
  EXPECT_EQ(router.screen().lastLine(), "[Quidway]");
  type("q");
  press(*keyNamed("Backspace"));
  // The first Backspace removes the "q"; this one meets the bare prompt, which must stay whole.
  press(*keyNamed("Backspace"));
  EXPECT_EQ(router.screen().lastLine(), "[Quidway]");
  press(*keyNamed("F2"));
  press(*keyNamed("Backspace"));
  // text() is the whole screen, so F2 has left nothing but the user view's prompt, and its '>'
  // survives Backspace too.
  EXPECT_EQ(router.screen().text(), "<Quidway>");
}

TEST_F(Console, ClosingHidesTheWindowAndTellsTheWorkspace) {
  int clicks = 0;
  lab.hooks.consoleClosed = [&] { ++clicks; };
  router.open("ROB");
  router.close();
  EXPECT_FALSE(router.frame().visible);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Console, EveryCommandSavesTheTranscriptAndRefreshesTheOverview) {
  int refreshes = 0;
  lab.hooks.commandDone = [&] { ++refreshes; };
  router.open("ROC");
  enter("sys");
  enter("sysname R3");
  // One for each Enter; opening the console counts for none.
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(lab.transcript("ROC"),
            (Rows{"<Quidway>sys", "Enter system view, return to user view with Ctrl+Z.",
                  "[Quidway]sysname R3", "[R3]"}));
  // Transcripts are kept per router, so work on ROC leaves ROA with its first prompt.
  EXPECT_EQ(lab.transcript("ROA"), Rows{"<Quidway>"});
}

TEST_F(Console, AnAbortedCommandWritesNoPromptAndKeepsTheTranscript) {
  router.open("ROA");
  enter("sys");
  enter("rip");
  // A copy, so the comparison at the end is with the rows as they stood before the failing
  // command.
  Rows before = lab.transcript("ROA");
  enter("network abc");
  EXPECT_EQ(shell.messages, std::vector<std::string>{"'' is not a valid integer value"});
  // The row after the typed line stays empty because no prompt follows. lastLine() passes over
  // that empty row and still gives the typed line.
  EXPECT_EQ(router.screen().rows().back(), "");
  EXPECT_EQ(router.screen().lastLine(), "[Quidway-rip]network abc");
  EXPECT_EQ(lab.transcript("ROA"), before);
}

TEST_F(Console, RemoteLoginRepliesDecideThePrompt) {
  std::vector<std::string> asked;
  RemoteLoginReply reply;
  // reply is captured by reference, so whatever a test step puts into it answers the next line
  // entered.
  lab.hooks.remoteLogin = [&](ConsoleKind kind, const std::string& line) {
    EXPECT_EQ(kind, ConsoleKind::Router);
    asked.push_back(line);
    return reply;
  };
  router.open("ROA");
  enter("sys");

  // With the other fields at their defaults, the line is printed and the usual prompt follows.
  reply.line = "telnet is denied!";
  enter("telnet 10.0.0.2");
  EXPECT_EQ(router.screen().rows(),
            (Rows{"<Quidway>sys", "Enter system view, return to user view with Ctrl+Z.",
                  "[Quidway]telnet 10.0.0.2", "telnet is denied!", "[Quidway]"}));
  reply = RemoteLoginReply{};
  reply.prompt = RemoteLoginReply::Prompt::Text;
  reply.promptText = "ROB vty password: ";
  enter("telnet 10.0.0.3");
  EXPECT_EQ(router.screen().lastLine(), "ROB vty password: ");
  reply = RemoteLoginReply{};
  reply.prompt = RemoteLoginReply::Prompt::None;
  reply.consoleSwitched = true;
  enter("abc");
  // The hook gets the whole last line, prompt included. "abc" is no telnet command, yet it arrives
  // too, because it answers the password prompt.
  EXPECT_EQ(asked, (std::vector<std::string>{"[Quidway]telnet 10.0.0.2", "[Quidway]telnet 10.0.0.3",
                                             "ROB vty password: abc"}));
  EXPECT_EQ(router.screen().rows().back(), "");  // nothing appended
  // The window was switched: no refocus, the caption is the last key's.
  EXPECT_EQ(router.frame().caption.rfind("ROA  击键计数fl=", 0), 0u);

  // Without a hook nobody can answer, and telnet must fail with a message of its own.
  lab.hooks.remoteLogin = nullptr;
  press(*keyNamed("F3"));  // no "]" on the last line: the user view
  enter("sys");
  enter("telnet 10.0.0.2");
  EXPECT_EQ(router.screen().rows().back(), "[Quidway]");
  // Lines count from 0, so lineCount() - 2 is the one just above the closing prompt.
  EXPECT_EQ(router.screen().line(router.screen().lineCount() - 2), "connect error!");
}

}  // namespace
}  // namespace lanmora
