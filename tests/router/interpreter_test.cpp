/*
 * Feeds console lines, prompt included, to into() and checks what comes back and what is left
 * behind. The prompt at the front of a line tells the interpreter which view it was typed in,
 * while lab.interfaceTag remembers the interface between lines. Effects are read from the returned
 * answer, the rows of the console, the fields of the Lab and the stored keys. An interface key
 * joins router, tag and field, as in "ROAf0 ip"; a letter after the tag marks a sub-interface, a
 * for .1 and b for .2. Lines run in one test share one Lab, so their order matters.
 */
#include "router/interpreter.h"

#include <gtest/gtest.h>

#include "core/console.h"
#include "core/errors.h"
#include "router_fixture.h"

namespace lanmora::router {
namespace {

// GoogleTest builds a new object for each TEST_F, so no keys, tag or console rows pass from one
// test to the next.
class Into : public ::testing::Test, public lanmora::testing::RouterFixture {
 protected:
  // Returns the answer alone; printed text goes to the console member and has to be checked there.
  std::string run(const std::string& line) { return into(lab, console, line); }
  Terminal console;
};

// An answer is the next prompt, a question or word for the caller such as "new", or the typed line
// itself, which is how a command that was not taken shows.
TEST_F(Into, AnswersTheViewOfEachCommand) {
  struct Case {
    const char* line;
    const char* tagBefore;
    const char* answer;
    const char* tagAfter;
  };
  // The tag names only the main interface: "int e0.2" answers with Ethernet0.2 in the prompt but
  // leaves the tag at f0, so the sub-interface number lives in the prompt alone.
  const Case cases[] = {
      {"[Quidway]int e0.2", "", "[Quidway-Ethernet0.2]", "f0"},
      {"[Quidway]interface serial1.1", "", "[Quidway-Serial1.1]", "s1"},
      // From an interface view the sub-interface is the prompt's; the tag stays.
      {"[Quidway-Serial1]int e0.1", "s1", "[Quidway-Serial1.1]", "s1"},
      {"[Quidway-Ethernet0]int s1", "f0", "[Quidway-Serial1]", "s1"},
      {"[Quidway]int e2", "f0", "[Quidway]int e2", "f0"},
      {"[Quidway]user-interface vty 0 4", "f0", "[Quidway-ui-vty0-4]", "vty"},
      {"[Quidway]user vyt 0 4", "f0", "[Quidway-ui-vty0-4]", "vty"},
      {"[Quidway-rip]quit", "f0", "[Quidway]", "f0"},
      {"<Quidway>quit", "f0", "<Quidway>", "f0"},
      {"[Quidway]rip version 2", "", "[Quidway]", ""},
      {"[Quidway]reload", "", "new", ""},
      {"rommon>reset", "", "new", ""},
      {"rommon>boot", "", "new", ""},
      {"[Quidway]copy tftp: flash:", "", "tftp server ip address:", ""},
      {"[Quidway]copy flash: tftp:", "", "[Quidway]", ""},
      {"[Quidway]router id 1.1.1.1", "", "[Quidway]", ""},
      {"[Quidway-Serial0]link-protocol ppp", "s0", "[Quidway-Serial0]", "s0"},
      {"[Quidway-Ethernet0]link-protocol ppp", "f0", "[Quidway-Ethernet0]link-protocol ppp", "f0"},
      // Interface commands need a sub-view in the prompt.
      {"[Quidway]ip address 10.0.0.1 24", "f0", "[Quidway]ip address 10.0.0.1 24", "f0"},
      {"[Quidway]shutdown", "f0", "[Quidway]shutdown", "f0"},
      {"[Quidway-Ethernet0]ip address 10.0.0.1. 24", "f0",
       "[Quidway-Ethernet0]ip address 10.0.0.1. 24", "f0"},
  };
  for (const Case& c : cases) {
    // The rows share one Lab and some change the tag, so it is set again before each line.
    lab.interfaceTag = c.tagBefore;
    EXPECT_EQ(run(c.line), c.answer) << c.line;
    EXPECT_EQ(lab.interfaceTag, c.tagAfter) << c.line;
  }
  // Checked after the whole table: "rip version 2" is answered with a prompt yet stores no rip
  // key, and the refused address lines, one of them with a trailing dot, wrote nothing.
  EXPECT_EQ(key("rip"), "<absent>");
  EXPECT_EQ(key("ROAf0 ip"), "<absent>");
}

// Two keys are involved: "password:" is compared while no "s-password:" exists, and once that one
// is stored it alone decides.
TEST_F(Into, SuperPasswordFallsBackToTheLoadedOne) {
  set("password:", "old");
  // Only the stored super password makes the system view ask.
  EXPECT_EQ(run("<Quidway>sys"), "[Quidway]");
  EXPECT_EQ(console.rows(), (Rows{"Enter system view, return to user view with Ctrl+Z.", ""}));
  EXPECT_EQ(run("password:old"), "[Quidway]");
  // A wrong password leads back to the user view instead of asking again.
  EXPECT_EQ(run("password:new"), "<Quidway>");
  set("s-password:", "s3");
  EXPECT_EQ(run("<Quidway>system"), "password:");
  // "old" was accepted a moment ago; the stored super password now takes precedence over it.
  EXPECT_EQ(run("password:old"), "<Quidway>");
  EXPECT_EQ(run("password:s3"), "[Quidway]");
}

// The values typed at the rommon prompt are kept in the Lab and not per router, so an address
// typed on ROA can be completed by a mask typed on ROB.
TEST_F(Into, RomMonitorValuesAreSharedByAllRouters) {
  EXPECT_EQ(run("rommon>ip_address=10.0.0.1"), "rommon>");
  lab.currentRouter = "ROB";
  EXPECT_EQ(run("rommon>ip_subnet_mask=255.0.0.0"), "rommon>");
  // The address is written when the mask arrives, under the router current at that moment. ROA,
  // where the address was typed, gets no key.
  EXPECT_EQ(lab.store().readString("ROB", "ROBf0 ip"), "10.0.0.1 255.0.0.0");
  EXPECT_EQ(key("ROAf0 ip"), "<absent>");
  lab.currentRouter = "ROA";
  run("rommon>tftp_server=10.0.0.2");
  run("rommon>tftp_file=a.bin");
  EXPECT_EQ(run("rommon>tftpdnld"), "download IOS from tfpt to flash now");
  // The download stores the name given by tftp_file. The key is spelled "falsh" in the store, and
  // a lookup must use that spelling.
  EXPECT_EQ(key("falsh"), "a.bin");
  EXPECT_EQ(run("rommon>copy xmodem: x.bin"), "copying");
  EXPECT_EQ(key("falsh"), "rommon>copy xmodem: x.bin");  // no "flash:": the whole line
  run("rommon>confreg");
  // Without a value after it, confreg stores the whole line, prompt included.
  EXPECT_EQ(key("confreg"), "rommon>confreg");
  // Second step of the dialogue that "copy tftp: flash:" opens: the server address is kept in
  // lab.rom and the answer asks for the file name, which the next line supplies.
  EXPECT_EQ(run("tftp server ip address:10.0.0.3"), "flash name:");
  EXPECT_EQ(lab.rom.tftpServer, "10.0.0.3");
  EXPECT_EQ(run("flash name:b.bin"), "updata IOS");
  EXPECT_EQ(key("falsh"), "b.bin");
}

// The overlap check has to come before any key is written or deleted, otherwise a refused command
// would lose the old address.
TEST_F(Into, RefusedAddressLeavesTheStoreUnchanged) {
  set("ROAf0a ip", "10.1.0.1 255.255.255.0");
  set("ROAf1 ip", "20.0.0.1 255.0.0.0");
  lab.interfaceTag = "f0";
  EXPECT_EQ(run("[Quidway-Ethernet0]ip address 20.0.0.5 24"), "[Quidway-Ethernet0]");
  EXPECT_EQ(console.rows(), (Rows{"% 20.0.0.5 255.255.255.0 overlaps with f0/1", "", ""}));
  EXPECT_EQ(key("ROAf0 ip"), "<absent>");
  EXPECT_EQ(key("ROAf0a ip"), "10.1.0.1 255.255.255.0");

  // The sub-interface address refused: the primary one stays.
  set("ROAf0 ip", "10.0.0.1 255.255.255.0");
  run("[Quidway-Ethernet0.1]ip address 20.0.0.9 8");
  EXPECT_EQ(key("ROAf0 ip"), "10.0.0.1 255.255.255.0");
  EXPECT_EQ(key("ROAf0a ip"), "10.1.0.1 255.255.255.0");
  // Accepted, it replaces the primary address.
  run("[Quidway-Ethernet0.1]ip address 40.0.0.1 24");
  // One accepted sub-interface address changes two keys: its own is overwritten and that of the
  // main interface is deleted.
  EXPECT_EQ(key("ROAf0 ip"), "<absent>");
  EXPECT_EQ(key("ROAf0a ip"), "40.0.0.1 255.255.255.0");
}

TEST_F(Into, UndoAddressRemovesWhatTheViewNames) {
  struct Case {
    const char* line;
    const char* primary;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"[Quidway-Ethernet0.1]undo ip address", "1.0.0.1 255.0.0.0", "<absent>",
       "3.0.0.1 255.0.0.0"},
      {"[Quidway-Ethernet0.2]undo ip address 3.0.0.1 8 secondary", "1.0.0.1 255.0.0.0",
       "2.0.0.1 255.0.0.0", "<absent>"},
      {"[Quidway-Ethernet0.2]undo ip address", "<absent>", "<absent>", "<absent>"},
      {"[Quidway-Ethernet0]undo ip address", "<absent>", "<absent>", "<absent>"},
  };
  lab.interfaceTag = "f0";
  // The three keys are written anew for each row because the row before has deleted some of them.
  for (const Case& c : cases) {
    set("ROAf0 ip", "1.0.0.1 255.0.0.0");
    set("ROAf0a ip", "2.0.0.1 255.0.0.0");
    set("ROAf0b ip", "3.0.0.1 255.0.0.0");
    run(c.line);
    EXPECT_EQ(key("ROAf0 ip"), c.primary) << c.line;
    EXPECT_EQ(key("ROAf0a ip"), c.first) << c.line;
    EXPECT_EQ(key("ROAf0b ip"), c.second) << c.line;
  }
}

TEST_F(Into, ClockRateKeepsNineCharacters) {
  lab.interfaceTag = "s0";
  run("[Quidway-Serial0]clock rate 2048000000000");
  // The thirteen digits typed are cut to the first nine: 2048000000000 becomes 204800000.
  EXPECT_EQ(key("s0 clock"), "204800000");
  // The tag is still s0 here, so it is the Ethernet prompt that makes the command unknown.
  EXPECT_EQ(run("[Quidway-Ethernet0]clock rate 64000"), "[Quidway-Ethernet0]clock rate 64000");
  run("[Quidway-Serial0]undo clock rate");
  // The key still exists after the undo; a deleted one would read "<absent>".
  EXPECT_EQ(key("s0 clock"), "");
}

TEST_F(Into, AclRulesAreBufferedFromTheirActionWord) {
  struct Case {
    const char* line;
    const char* answer;  // nullptr: the prompt part
    const char* buffer;
  };
  const Case cases[] = {
      {"[Quidway-acl-1]rule normal permit source 10.0.0.0 0.0.0.255", nullptr,
       "permit 10.0.0.0 0.0.0.255|"},
      {"[Quidway-acl-101]rule permit tcp source 1.1.1.0 0.0.0.255 destination 2.2.2.0 "
       "0.0.0.255 eq 23",
       nullptr, "permit tcp 1.1.1.0 0.0.0.255 2.2.2.0 0.0.0.255 eq 23|"},
      {"[Quidway-acl-1]rule normal permit ip source 10.0.0.0 0.0.0.255", " protocol ?", ""},
      {"[Quidway-acl-101]rule permit ospf source 1.1.1.1 0.0.0.0", " protocol ?", ""},
      // Without "source" the rule runs to the end of the line.
      {"[Quidway-acl-101]rule deny ip any any", nullptr, "deny ip any any|"},
      // With both action words the first one starts the rule.
      {"[Quidway-acl-101]rule deny ip source 1.1.1.0 0.0.0.255 permit", nullptr,
       "deny ip 1.1.1.0 0.0.0.255 permit|"},
      // Neither permit nor deny: no rule.
      {"[Quidway-acl-1]rule normal source 1.1.1.0 0.0.0.255",
       "[Quidway-acl-1]rule normal source 1.1.1.0 0.0.0.255", ""},
      {"[Quidway-acl-1]frob", "[Quidway-acl-1]frob", ""},
  };
  for (const Case& c : cases) {
    // Emptied for each row so that the comparison sees this row's rule and no earlier one.
    lab.acl.ruleBuffer.clear();
    std::string line = c.line;
    EXPECT_EQ(run(line), c.answer ? c.answer : promptPart(line)) << c.line;
    EXPECT_EQ(lab.acl.ruleBuffer, c.buffer) << c.line;
  }
}

TEST_F(Into, BindingNeedsANumberAndRules) {
  lab.interfaceTag = "f0";
  lab.acl.ruleBuffer = "permit 1.1.1.0 0.0.0.255|";
  run("[Quidway-Ethernet0]firewall packet-filter 1 inbound");  // no acl command yet
  EXPECT_EQ(key("ROAf0 in"), "<absent>");
  // The attempt without a list number binds nothing but still empties the buffer, which is why the
  // next attempt finds no rules and why the test fills the buffer again.
  EXPECT_EQ(lab.acl.ruleBuffer, "");
  run("[Quidway]acl 1");
  run("[Quidway-Ethernet0]firewall packet-filter 1 inbound");  // no rules
  EXPECT_EQ(key("ROAf0 in"), "<absent>");
  lab.acl.ruleBuffer = "permit 1.1.1.0 0.0.0.255|";
  run("[Quidway-Ethernet0]firewall packet-filter 1 outbound");
  // A binding is stored as the list number, an at sign and the buffered rules.
  EXPECT_EQ(key("ROAf0 out"), "1@permit 1.1.1.0 0.0.0.255|");
}

TEST_F(Into, UndoAclRemovesTheBindingsOfOneListOrAll) {
  set("ROAf0 in", "101@a|");
  set("ROAf0 out", "102@b|");
  set("ROAf1 in", "101@c|");
  set("ROAs1 out", "1011@d|");
  run("[Quidway]undo acl 101");
  // The number is compared whole, up to the at sign: 101 matches "101@a|" and "101@c|", but not
  // "1011@d|", which merely begins with the same digits.
  EXPECT_EQ(key("ROAf0 in"), "<absent>");
  EXPECT_EQ(key("ROAf1 in"), "<absent>");
  EXPECT_EQ(key("ROAf0 out"), "102@b|");
  EXPECT_EQ(key("ROAs1 out"), "1011@d|");
  run("[Quidway]undo acl");
  EXPECT_EQ(key("ROAf0 out"), "<absent>");
  EXPECT_EQ(key("ROAs1 out"), "<absent>");
}

TEST_F(Into, FirewallDefaultTakesSixCharacters) {
  // "deny all" shows the cut: its first six characters are "deny a". The shorter "deny" is stored
  // whole.
  const std::pair<const char*, const char*> cases[] = {
      {"[Quidway]firewall default permit", "permit"},
      {"[Quidway]firewall default deny", "deny"},
      {"[Quidway]firewall default deny all", "deny a"},
  };
  for (const auto& [line, value] : cases) {
    run(line);
    EXPECT_EQ(key("firewall default"), value) << line;
  }
}

TEST_F(Into, NatBindingGivesTheInterfaceThePoolsFirstAddress) {
  const std::pair<const char*, const char*> cases[] = {
      {"202.1.1.1 202.1.1.10", "202.1.1.1 255.255.255.0"},
      {"10.0.0.1 10.0.0.9", "10.0.0.1 255.255.0.0"},
      {"0.0.0.1 0.0.0.5", "<absent>"},
  };
  lab.interfaceTag = "s0";
  for (const auto& [pool, address] : cases) {
    // Without this the address from the row before would still be there when the last row expects
    // none.
    lab.store().deleteKey("ROA", "ROAs0 ip");
    run(std::string("[Quidway]nat address-group ") + pool);
    // The pool is kept in the section "vlan" and not under the router's name.
    EXPECT_EQ(lab.store().readString("vlan", "pool"), pool);
    run("[Quidway-Serial0]nat outbound 101 address-group pool1");
    EXPECT_EQ(key("ROAs0 ip"), address) << pool;
  }
  // A first octet that is no number stops the command at the mask.
  run("[Quidway]nat address-group 2x.1.1.1 2x.1.1.9");
  // The pool line itself is accepted with "2x"; the octet is converted only when the pool is
  // bound, and the exception leaves the interpreter.
  EXPECT_THROW(run("[Quidway-Serial0]nat outbound 101 address-group pool1"), InvalidIntegerError);
}

TEST_F(Into, StoresSettingsAsTyped) {
  struct Case {
    const char* tag;
    const char* line;
    const char* key;
    const char* value;
  };
  // Key names follow the command loosely: the user ftp is stored under "ftp", another user under
  // "ppp local-user" and the name, and the pap line under a key that begins with "ppp" twice. The
  // rows use different keys, so none can pass on a value left by another.
  const Case cases[] = {
      {"", "[Quidway]ftp server enable", "ftp server", "enable"},
      {"", "[Quidway]local-user ftp password simple aaa", "ftp", "simple aaa"},
      {"", "[Quidway]local-user R2 password simple abc", "ppp local-user R2", "simple abc"},
      {"s0", "[Quidway-Serial0]ppp authentication-mode chap", "ppp authentication-mode", "chap"},
      {"s0", "[Quidway-Serial0]ppp chap user R1", "ppp chap user", "R1"},
      {"s0", "[Quidway-Serial0]ppp pap local-user R1 password simple abc",
       "ppp ppp pap local-user R1", "simple abc"},
      {"vty", "[Quidway-ui-vty0-4]set authentication-mode password simple 123", "vty-passwd",
       "123"},
      {"vty", "[Quidway-ui-vty0-4]user privilege level 3", "vty-login", "login"},
      {"", "[Quidway]ip routing", "ip routing", "yes"},
      {"", "[Quidway]super password s3cret", "s-password:", "s3cret"},
  };
  for (const Case& c : cases) {
    lab.interfaceTag = c.tag;
    std::string line = c.line;
    EXPECT_EQ(run(line), promptPart(line)) << c.line;
    EXPECT_EQ(key(c.key), c.value) << c.line;
  }
}

TEST_F(Into, VtyPasswordNeedsSimple) {
  lab.interfaceTag = "vty";
  // The prompt comes back as after an accepted command, so only the missing key shows that no
  // password was set.
  EXPECT_EQ(run("[Quidway-ui-vty0-4]authentication-mode password"), "[Quidway-ui-vty0-4]");
  EXPECT_EQ(key("vty-passwd"), "<absent>");
}

TEST_F(Into, RoutingWordsStartTheRoutePass) {
  const std::pair<const char*, bool> cases[] = {
      {"[Quidway-rip]network 10.0.0.0", true},
      {"[Quidway-Ethernet0]shutdown", true},
      {"[Quidway]ospf enable", true},
      {"[Quidway]sysname R1", false},
      {"[Quidway-rip]network 10.0.0.0. 8", false},  // refused before anything runs
  };
  lab.interfaceTag = "f0";
  for (const auto& [line, starts] : cases) {
    // A timer started by an earlier row would still be active and hide a row that starts none.
    lab.timers().stop(TimerId::Routes);
    run(line);
    EXPECT_EQ(lab.timers().active(TimerId::Routes), starts) << line;
  }
}

TEST_F(Into, StaticRouteWithoutANumberStopsTheCommand) {
  EXPECT_THROW(run("[Quidway]ip route-static abc.0.0.0"), InvalidIntegerError);
  // The conversion fails before the route is stored, so no half-written route remains.
  EXPECT_EQ(key("ip route"), "<absent>");
}

TEST_F(Into, PingOutputGoesToTheRouterConsoleOnly) {
  lab.activeConsoleKind = ConsoleKind::Switch;
  EXPECT_EQ(run("[Quidway]ping 10.0.0.9"), "[Quidway]");
  // The target is recorded even while a switch console is active; only the printed text depends on
  // the console kind.
  EXPECT_EQ(lab.pingTarget, "10.0.0.9");
  EXPECT_EQ(console.rows(), Rows{""});
  lab.activeConsoleKind = ConsoleKind::Router;
  run("[Quidway]ping 10.0.0.9");
  EXPECT_EQ(console.rows().front(), "PING10.0.0.9: 56 data bytes, press CTRL_C to break");
  EXPECT_EQ(console.lineCount(), 11u);  // ten lines and an empty one
}

}  // namespace
}  // namespace lanmora::router
