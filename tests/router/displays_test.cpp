/*
 * Checks what the router's display commands print for given settings. A test writes keys into the
 * lab's store, runs a display on a bare Terminal and compares the rows, so no keyboard, window or
 * timer is involved. The first test goes through runDisplay, which picks the display from the
 * whole line, prompt included; the others call one display function directly. Since the terminal
 * keeps its rows, a test that runs several displays clears it between them.
 */
#include "router/displays.h"

#include <gtest/gtest.h>

#include "router_fixture.h"

namespace lanmora::router {
namespace {

class Displays : public ::testing::Test, public lanmora::testing::RouterFixture {
 protected:
  // The lines a display adds to an empty screen.
  Rows lines() const {
    // Drops the one empty row left after the last line break, so that sizes and indexes count only
    // what the display wrote. An empty line the display itself printed before that stays.
    Rows shown = console.rows();
    if (!shown.empty() && shown.back().empty()) shown.pop_back();
    return shown;
  }
  Terminal console;
};

TEST_F(Displays, DispatchTakesTheFirstRowThatHolds) {
  lab.store().writeString("vlan", "pool", "202.1.1.1 202.1.1.10");
  struct Case {
    const char* line;
    const char* firstLine;  // nullptr: no display
  };
  // The prompt is part of each line because it takes part in the choice: "dis ver" works in the
  // system view, while "<Quidway>display version" gives no display.
  const Case cases[] = {
      {"[Quidway]display interface ethernet1", "Ethernet1 is down    line protocol is down"},
      // The "0" of the prompt counts.
      {"[Quidway-Ethernet0]display interface ethernet1",
       "Ethernet0 is down   line protocol is down"},
      {"[Quidway]display interface serial1", "Serial1 is down     line protocol is down"},
      {"[Quidway]display interface serial0", "Serial0 is down      line protocol is down"},
      {"[Quidway-Serial1]display interface", "Ethernet0 is down   line protocol is down"},
      {"[Quidway]dis ver", " "},
      // Unset, the firewall default stops what no rule matches, and the display says deny.
      {"[Quidway]display acl", "firewall defaut: deny"},
      {"[Quidway]display cdp",
       "Device-ID  Local-Interface  Holdtme  Capability  Platform  remote-if"},
      {"[Quidway]dis cur", "Now create configuration..."},
      {"[Quidway]display ip pool", "202.1.1.1 202.1.1.10"},
      {"<Quidway>display version", nullptr},
      {"[Quidway]display clock", nullptr},
  };
  for (const Case& c : cases) {
    // front() below must be the first row of this case, not one left by the case before.
    console.clear();
    EXPECT_EQ(runDisplay(lab, console, c.line), c.firstLine != nullptr) << c.line;
    if (c.firstLine) {
      EXPECT_EQ(console.rows().front(), c.firstLine) << c.line;
    }
  }
  console.clear();
  runDisplay(lab, console, "[Quidway]display interface");
  // With no interface named, the blocks of all four follow one another: 9 + 9 + 12 + 12 = 42
  // lines.
  EXPECT_EQ(lines().size(), 9u + 9u + 12u + 12u);
}

TEST_F(Displays, CurrentConfigurationReplacesTemplateLines) {
  struct Case {
    // Key and value pairs for the section of ROA, the router these tests work on.
    std::vector<std::pair<const char*, const char*>> keys;
    // Line numbers count from 0 within the 54 lines of the display; lines not listed are not
    // compared.
    std::vector<std::pair<std::size_t, const char*>> expected;
  };
  const Case cases[] = {
      {{{"ROAf0 ip", "1.1.1.1 255.0.0.0"}},
       {{15, "ip address: 1.1.1.1 255.0.0.0"}, {16, " no access-list in"}}},
      {{{"ROAf0a ip", "2.2.2.2 255.0.0.0"}, {"ROAf0 isl1", "5"}},
       {{15, "e0.1 ip: 2.2.2.2 255.0.0.0 802.1q 5"}}},
      {{{"ROAf0a ip", "2.2.2.2 255.0.0.0"}, {"ROAf0b ip", "3.3.3.3 255.0.0.0"}},
       {{15, "e0.1 ip: 2.2.2.2 255.0.0.0"}, {16, "e0.2 ip: 3.3.3.3 255.0.0.0"}}},
      {{{"ROAf0 ip", "1.1.1.1 255.0.0.0"}, {"ROAf0b ip", "3.3.3.3 255.0.0.0"}, {"ROAf0 isl2", "7"}},
       {{16, "secondary ip 3.3.3.3 255.0.0.0 802.1q 7"}}},
      {{{"ROAf0 in", "101@permit 1.1.1.0 0.0.0.255|"}},
       {{17, " access-list 101 in"}, {18, "shutdown"}, {19, "!"}}},
      {{{"ROAf0 out", "102@deny ip any any|"}, {"f0-shutdown", "up"}},
       {{17, "!"}, {18, " access-list 102 out"}, {19, "!"}}},
      {{{"ROAf1a ip", "4.4.4.4 255.0.0.0"}, {"f1-shutdown", "up"}},
       {{21, "e1.1 ip: 4.4.4.4 255.0.0.0"}, {24, "!"}}},
      {{{"ROAs0 out", "9@deny ip any any|"}, {"s0 clock", "64000"}},
       {{27, "clock rate :64000"}, {31, " access-list 9 out"}, {32, "shutdown"}}},
      {{{"ROAs1a ip", "5.5.5.5 255.0.0.0"}, {"ROAs1b ip", "6.6.6.6 255.0.0.0"}},
       {{36, "s1.1 ip: 5.5.5.5 255.0.0.0"}, {37, "s1.2 ip: 6.6.6.6 255.0.0.0"}}},
      {{{"ospf", "yes"}, {"console-login", "login"}},
       {{42, " ospf"}, {48, "console allow login. !"}}},
      {{{"hostname:", "R1"}, {"vty-passwd", "v"}, {"vty-login", "login"}},
       {{6, "sysname   R1"}, {50, "password v"}, {51, "login"}}},
  };
  for (const Case& c : cases) {
    // Each case starts with an empty section; otherwise an address from an earlier case would
    // still fill its line.
    lab.store().eraseSection("ROA");
    for (const auto& [name, value] : c.keys)
      set(name, value);
    console.clear();
    shrun(lab, console);
    Rows shown = lines();
    // Settings replace lines and add none, so the length is the same in each case. ASSERT also
    // guards the indexing below.
    ASSERT_EQ(shown.size(), 54u);
    for (const auto& [index, text] : c.expected) {
      EXPECT_EQ(shown[index], text) << c.keys.front().first << " line " << index;
    }
  }
}

TEST_F(Displays, InterfaceStateComesFromShutdownAndCable) {
  struct Case {
    const char* tag;
    const char* state;
    const char* cable;
    const char* first;
  };
  // The two halves of the first line are independent: the shutdown key decides "is up" or "is
  // down", the cable decides the line protocol. So s0, shut down but cabled, reads down and then
  // up.
  const Case cases[] = {
      {"f1", "up", "SWAf1f", "Ethernet1 is up    line protocol is up"},
      {"s0", "down", "ROBs1", "Serial0 is down      line protocol is up"},
      {"s1", "up", nullptr, "Serial1 is up     line protocol is down"},
  };
  for (const Case& c : cases) {
    std::string tag = c.tag;
    set(tag + "-shutdown", c.state);
    // Without a cable the key stays unset. Each case uses another interface, so no cable from an
    // earlier one is found here.
    if (c.cable) set("ROA" + tag + " to", c.cable);
    set("ROA" + tag + " ip", "7.7.7.7 255.0.0.0");
    console.clear();
    shint(lab, console, tag);
    EXPECT_EQ(lines().front(), c.first);
    EXPECT_EQ(lines()[3], "Internet address is 7.7.7.7 255.0.0.0");
  }
}

TEST_F(Displays, NeighbourLinesByTheFarDevicesKind) {
  // ROB has a name and is listed as R2; ROC has none and is listed as plain "router".
  lab.store().writeString("ROB", "hostname:", "R2");
  struct Case {
    const char* far;
    const char* local;
    const char* line;
  };
  // The far end's kind and port are read from its tag: "SWAf3" is a switch on f0/3, and "ROBs1f" a
  // router on s0/1, the closing f changing nothing. A host is listed with eth0.
  const Case cases[] = {
      {"ROBs1f", "f0/0",
       "  R2            f0/0            171         router        2621        s0/1"},
      {"ROCf0", "s0/1",
       "  router            s0/1            171         router        2621        f0/0"},
      {"SWAf3", "f0/1",
       "  switch            f0/1            220         switch        2900        f0/3"},
      {"PCAf", "s0/0",
       "   host               s0/0            156         server        linux        eth0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(discdp(lab, c.far, c.local), c.line) << c.far;
}

TEST_F(Displays, AccessListsInBindingOrder) {
  set("firewall default", "deny");
  set("ROAs1 out", "2@deny 3.3.3.0 0.0.0.255|");
  set("ROAf1 out", "");
  set("ROAf0 in", "101@permit 10.0.0.0 0.0.0.255|permit ip any any|");
  shaccess(lab, console);
  EXPECT_EQ(lines(), (Rows{"firewall defaut: deny", "", "ROA f0/0:", "access-list 101",
                           "permit 10.0.0.0 0.0.0.255", "permit ip any any",
                           "ip access-group 101 in", "", "ROA s0/1:", "access-list 2",
                           "deny 3.3.3.0 0.0.0.255", "ip access-group 2 out", ""}));
}

TEST_F(Displays, SavedConfigurationReadsTheSavedFile) {
  set("hostname:", "R9");
  // The copy is made while the name is R9. Changing it to R1 afterwards makes the two files
  // differ, so the display shows which one it read.
  ASSERT_TRUE(lab.store().copyTo(lab.pathOf(Lab::kSavedFile)));
  set("hostname:", "R1");
  shsta(lab, console);
  EXPECT_EQ(lines()[6], "sysname   R9");
  // The display must leave the store on the running configuration; otherwise later commands would
  // read and write the saved file.
  EXPECT_EQ(lab.store().file(), lab.pathOf(Lab::kStoreFile));
  EXPECT_EQ(key("hostname:"), "R1");
}

}  // namespace
}  // namespace lanmora::router
