#include "host/remote_login.h"

#include <gtest/gtest.h>

#include "host_fixture.h"

namespace lanmora::testing {
namespace {

// A small network: a host, a router that lets anyone in, a router with a line password, a
// switch and a router whose lines do not allow logins, and an address nobody answers.
class RemoteLogin : public HostConsoleTest {
 protected:
  RemoteLogin() {
    store().writeString("PCB", "PCB ip", "10.0.0.9 255.0.0.0");
    net.add("10.0.0.9", "PCB");
    net.add("10.0.1.1", "ROAf0");
    store().writeString("ROA", "vty-login", "login");
    net.add("10.0.2.1", "ROBs0");
    store().writeString("ROB", "vty-login", "login");
    store().writeString("ROB", "vty-passwd", "abc");
    net.add("10.0.3.1", "SWA");
    net.add("10.0.4.1", "ROCf1");
    store().writeString("ROC", "vty-passwd", "abc");
    net.owners["10.0.5.5"] = "PCD";  // owned, but it does not answer
  }
  RemoteLoginReply dialogue(ConsoleKind kind, const std::string& line) {
    return remoteLogin(lab, kind, line, net.queries());
  }
};

TEST_F(RemoteLogin, TelnetAnswers) {
  struct Case {
    const char* text;
    const char* answer;
    const char* pinged;  // the address asked about, nullptr when none is
    const char* opened;  // the console opened, nullptr when none is
  };
  const Case cases[] = {
      {"[root@PCA root]# telnet 10.0.0.9", "yesPCB", "10.0.0.9", "PCB"},
      {"[Quidway]telnet 10.0.1.1", "yesROA", "10.0.1.1", "ROA"},
      {"[Quidway]telnet 10.0.2.1", "ROB", "10.0.2.1", nullptr},
      {"[Quidway-ui-vty0-4]telnet 10.0.3.1", "nolog", "10.0.3.1", nullptr},
      {"telnet 10.0.4.1", "nolog", "10.0.4.1", nullptr},  // a password alone is not enough
      {"telnet 10.0.5.5", "no", "10.0.5.5", nullptr},
      {"10.0.0.9", "yesPCB", "10.0.0.9", "PCB"},  // a bare address
      {"telnet PCB", "no", nullptr, nullptr},     // a device tag is no address
      {"telnet 0.1.1.1", "no", nullptr, nullptr},
      {"telnet 10", "no", nullptr, nullptr},
      // The address is cut after 15 characters.
      {"telnet 192.168.100.200junk", "no", "192.168.100.200", nullptr},
  };
  for (const Case& c : cases) {
    net.asked.clear();
    opened.clear();
    lab.pingTarget = "untouched";
    EXPECT_EQ(telnet(lab, lab.pingSource(), c.text, net.queries()), c.answer) << c.text;
    EXPECT_EQ(net.asked, c.pinged ? std::vector<std::string>{c.pinged} : std::vector<std::string>{})
        << c.text;
    EXPECT_EQ(lab.pingTarget, c.pinged ? c.pinged : "untouched") << c.text;
    EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{})
        << c.text;
  }
}

TEST_F(RemoteLogin, DialogueRepliesInEveryConsole) {
  using Prompt = RemoteLoginReply::Prompt;
  struct Case {
    ConsoleKind console;
    const char* line;
    const char* message;
    Prompt prompt;
    const char* promptText;
    bool switched;
    const char* pending;
  };
  const Case cases[] = {
      {ConsoleKind::Host, "[root@PCA root]# telnet 10.0.5.5", "connect error!", Prompt::Own, "",
       false, "no"},
      {ConsoleKind::Router, "[Quidway]telnet 10.0.3.1", "telnet is denied!", Prompt::Own, "", false,
       "nolog"},
      {ConsoleKind::Switch, "[Quidway]telnet 10.0.2.1", "", Prompt::Text,
       "ROB vty password: ", false, "ROB"},
      // A router from a router: the router window now shows the target.
      {ConsoleKind::Router, "[Quidway]telnet 10.0.1.1", "", Prompt::None, "", true, "ROA"},
      // A router from a switch or a host: another window opened.
      {ConsoleKind::Switch, "[Quidway]telnet 10.0.1.1", "", Prompt::Own, "", true, "ROA"},
      {ConsoleKind::Host, "[root@PCA root]# telnet 10.0.1.1", "", Prompt::Own, "", true, "ROA"},
  };
  for (const Case& c : cases) {
    net.askedFrom.clear();
    lab.activeConsoleKind = ConsoleKind::Host;
    RemoteLoginReply reply = dialogue(c.console, c.line);
    EXPECT_EQ(reply.line, c.message) << c.line;
    EXPECT_EQ(reply.prompt, c.prompt) << c.line;
    EXPECT_EQ(reply.promptText, c.promptText) << c.line;
    EXPECT_EQ(reply.consoleSwitched, c.switched) << c.line;
    EXPECT_EQ(lab.telnetTarget, c.pending) << c.line;
    // The ping runs from the console that typed the line.
    EXPECT_EQ(net.askedFrom, std::vector<ConsoleKind>{c.console}) << c.line;
  }
}

TEST_F(RemoteLogin, PasswordIsCheckedAgainstThePendingTarget) {
  using Prompt = RemoteLoginReply::Prompt;
  EXPECT_EQ(dialogue(ConsoleKind::Router, "[Quidway]telnet 10.0.2.1").prompt, Prompt::Text);

  RemoteLoginReply wrong = dialogue(ConsoleKind::Router, "ROB vty password: abd");
  EXPECT_EQ(wrong.line, "password error!");
  EXPECT_EQ(wrong.prompt, Prompt::Own);
  EXPECT_TRUE(opened.empty());

  RemoteLoginReply right = dialogue(ConsoleKind::Router, "ROB vty password: abc");
  EXPECT_EQ(right.line, "");
  EXPECT_EQ(right.prompt, Prompt::None);
  EXPECT_TRUE(right.consoleSwitched);
  EXPECT_EQ(opened, std::vector<std::string>{"ROB"});
  EXPECT_EQ(lab.telnetTarget, "ROB");

  // A device without a line password takes no password at all.
  lab.telnetTarget = "ROA";
  EXPECT_EQ(dialogue(ConsoleKind::Router, "ROA vty password: x").line, "password error!");
}

TEST(ConsoleDevice, OnlyDevicesWithAConsole) {
  const std::pair<const char*, const char*> cases[] = {
      {"pcb", "PCB"}, {"ROF", "ROF"}, {"swc", "SWC"}, {"ROG", ""},
      {"PCI", ""},    {"SWAf1", ""},  {"", ""},
  };
  for (const auto& [tag, device] : cases)
    EXPECT_EQ(consoleDevice(tag), device) << tag;
}

TEST_F(RemoteLogin, HostIntoHostTakesOverTheWindow) {
  login();
  std::size_t focusedBefore = shell.focused.size();
  enter("telnet 10.0.0.9");
  EXPECT_EQ(console.screen().rows(), (Rows{"Red Hat Linux release 7.3 (Valhalla)",
                                           "Kernel 2.4.18-3 on an i686", "", "PCB login: "}));
  EXPECT_EQ(lab.currentHost, "PCB");
  EXPECT_EQ(console.frame().caption, "PCB Terminal ");
  EXPECT_EQ(shell.focused.size(), focusedBefore);
  EXPECT_EQ(lab.transcript("PCB"), console.screen().rows());

  // Later commands act on PCB.
  enter("root");
  enter("tazmo");
  enter("ifconfig");
  EXPECT_EQ(tail(6),
            (Rows{"", " eth0      inet addr: 10.0.0.9   mask: 255.0.0.0", "",
                  "loopback inet addr: 127.0.0.1   mask: 255.0.0.0", "", "[root@PCB root]# "}));

  // PCA kept its screen as it was before the telnet command, and still answers.
  console.open("PCA");
  EXPECT_EQ(console.screen().lastLine(), "[root@PCA root]# ");
  enter("route");
  EXPECT_EQ(tail(4), (Rows{"", "default gateway: ", "", "[root@PCA root]# "}));
}

// Down at the end of recall gives the prompt the screen stands at: after the window moved to
// another host, that host's prompt, never the one of the host shown before.
TEST_F(RemoteLogin, RecallEndsAtThePromptOfTheHostShown) {
  login();
  const std::pair<const char*, const char*> steps[] = {
      {"open PCC", "PCC login: "},
      {"open PCA", "[root@PCA root]# "},
      {"telnet 10.0.0.9", "PCB login: "},
  };
  for (const auto& [step, prompt] : steps) {
    std::string_view command = step;
    if (command.substr(0, 5) == "open ") {
      console.open(std::string(command.substr(5)));
    } else {
      enter(command);
    }
    press("Down");
    EXPECT_EQ(console.screen().lastLine(), prompt) << step;
  }
}

TEST_F(RemoteLogin, HostIntoRouterWithPasswordWrongThenRight) {
  login();
  enter("telnet 10.0.2.1");
  EXPECT_EQ(tail(2), (Rows{"[root@PCA root]# telnet 10.0.2.1", "ROB vty password: "}));
  enter("abd");
  EXPECT_EQ(tail(3), (Rows{"ROB vty password: abd", "password error!", "[root@PCA root]# "}));
  // The password prompt is gone: the password alone is an unknown command now.
  enter("abc");
  EXPECT_EQ(tail(3), (Rows{"[root@PCA root]# abc", "?", "[root@PCA root]# "}));
  EXPECT_TRUE(opened.empty());

  enter("telnet 10.0.2.1");
  std::size_t focusedBefore = shell.focused.size();
  enter("abc");
  EXPECT_EQ(opened, std::vector<std::string>{"ROB"});
  EXPECT_EQ(tail(2), (Rows{"ROB vty password: abc", "[root@PCA root]# "}));
  EXPECT_EQ(shell.focused.size(), focusedBefore);
}

TEST_F(RemoteLogin, HostTelnetFailures) {
  login();
  const std::pair<const char*, const char*> cases[] = {
      {"telnet 10.0.1.1", nullptr},  // login allowed, no password: opens at once
      {"telnet 10.0.3.1", "telnet is denied!"},
      {"telnet PCB", "connect error!"},
      {"telnet 0.0.0.9", "connect error!"},
      {"telnet 10.0.5.5", "connect error!"},
  };
  for (const auto& [command, message] : cases) {
    opened.clear();
    enter(command);
    Rows expected{"[root@PCA root]# " + std::string(command)};
    if (message != nullptr) expected.emplace_back(message);
    expected.emplace_back("[root@PCA root]# ");
    EXPECT_EQ(tail(expected.size()), expected) << command;
    EXPECT_EQ(opened.empty(), message != nullptr) << command;
  }
}

}  // namespace
}  // namespace lanmora::testing
