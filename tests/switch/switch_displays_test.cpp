/*
 * Checks what the switch displays write to a terminal: the current and saved configuration, the
 * VLAN table, and the VTP and link-aggregation settings. The displays read the lab's store, which
 * tests fill directly with set or by running switch commands through the fixture. Configuration
 * tests compare against one table of rows for a fresh switch, patched by index where settings
 * change it. VLAN tests cut the table's variable rows out with vlanRows, and the VTP client tests
 * first store both ends of each cable. Output adds up on the screen, so it is cleared where a test
 * must see one display alone.
 */
#include "switch/switch_displays.h"

#include <algorithm>
#include <fstream>

#include "switch/switch_fixture.h"

namespace lanmora {
namespace {

using testing::SwitchTest;

// The screen's lines (a display ends with a line break).
Rows lines(const Terminal& screen) {
  Rows result;
  for (std::size_t i = 0; i < screen.lineCount(); ++i)
    result.push_back(screen.line(i));
  return result;
}

// Other tests address these rows by index, counted from 0, so a row added or removed here shifts
// the numbers they use. The blanks at the ends of rows count too: the values are written directly
// behind them.
const Rows kFreshConfiguration = {
    "#",
    "hostname   ",
    "super password ",
    "#",
    "radius scheme system",
    "server-type huawei",
    "primary authentication 127.0.0.1 1645",
    "primary accounting 127.0.0.1 1646",
    "user-name-format without-domain",
    "",
    "domain system",
    "radius-scheme system",
    "access-limit disable",
    "state active",
    "idle-cut disable",
    "",
    "domain default enable system",
    "#",
    "local-server nas-ip 127.0.0.1 key pelbix",
    "#",
    "vlan 1",
    " ip address ",
    " ip route-static (default gateway) ",
    "#",
    "interface Aux0/0",
    "#",
    "interface Ethernet0/1",
    "#",
    "#",
    "interface Ethernet0/2",
    "#",
    "#",
    "interface Ethernet0/3",
    "#",
    "#",
    "interface Ethernet0/4",
    "#",
    "#",
    "interface Ethernet0/5",
    "#",
    "#",
    "interface Ethernet0/6",
    "#",
    "#",
    "interface Ethernet0/7",
    "#",
    "#",
    "interface Ethernet0/8",
    "#",
    "#",
    "interface NULL0",
    "#",
    "#",
    "user-interface aux 0",
    "password ",
    "user-interface vty 0 4",
    "password ",
    "",
    "return",
};

TEST_F(SwitchTest, CurrentConfigurationOfAFreshSwitch) {
  shrun(lab, screen);
  EXPECT_EQ(lines(screen), kFreshConfiguration);
  // The rows compared above stop at "return", so they do not show the closing line break; it needs
  // this check of its own.
  EXPECT_TRUE(screen.endsWithLineBreak());
}

TEST_F(SwitchTest, CurrentConfigurationPatchesTheTemplate) {
  set("SWA", "hostname:", "Core");
  set("SWA", "s-password:", "sup");
  set("SWA", "SWAv2 ip", "10.2.0.1 255.255.0.0");
  set("SWA", "SWAv6 ip", "10.6.0.1 255.255.0.0");
  set("SWA", "SWA ip", "10.0.0.1 255.0.0.0");
  set("SWA", "SWA gw", "10.0.0.254");
  set("SWA", "console-passwd", "con");
  set("SWA", "vty-passwd", "tel");
  set("SWA", "vty-login", "login");
  // port 1: a trunk permitting everything
  set("SWA", "SWAf1 trunk", "yes");
  set("SWA", "SWAf1 dot1q", "yes");
  set("SWA", "SWAf1 trunk allowed", "all");
  // port 2: only its duplex
  set("SWA", "SWAf2 duplex", "full");
  // port 3: in VLAN 10, with flow control and speed
  set("SWA", "SWAf3", "10");
  set("SWA", "SWAf3 flow-control", "yes");
  set("SWA", "SWAf3 speed", "100");
  // port 4: every setting, overridden by its trunk list
  set("SWA", "SWAf4 duplex", "half");
  set("SWA", "SWAf4 mdi", "across");
  set("SWA", "SWAf4 trunk allowed", "23");

  shrun(lab, screen);
  // The settings overwrite rows of the template and add none, so the patched copy keeps its length
  // and the indexes hold throughout.
  Rows expected = kFreshConfiguration;
  expected[1] = "hostname   Core";
  expected[2] = "super password sup";
  // The address of VLAN 2 takes rows 4 to 6, where the fresh switch shows its radius scheme, and
  // that of VLAN 6 takes rows 16 to 18, which includes the local-server row.
  expected[4] = "vlan 2";
  expected[5] = " ip address 10.2.0.1 255.255.0.0";
  expected[6] = "";
  expected[16] = "vlan 6";
  expected[17] = " ip address 10.6.0.1 255.255.0.0";
  expected[18] = "";
  expected[21] = " ip address 10.0.0.1 255.0.0.0";
  expected[22] = " ip route-static (default gateway) 10.0.0.254";
  // Port n has its heading at row 26 + 3 * (n - 1) and its settings in the two rows below: port 1
  // uses 27 and 28, port 3 uses 33 and 34.
  expected[27] = "port link-type trunk";
  expected[28] = "port trunk permit vlan: all  dot1q: yes";
  expected[31] = "#  duplex: full";
  expected[33] = "vlan :10";
  expected[34] = "flow-control: yes   speed: 100";
  // Just the trunk list of port 4 shows; its duplex and mdi settings appear nowhere, and row 36
  // stays "#".
  expected[37] = "port trunk permit vlan: 23";
  expected[54] = "password con";
  expected[56] = "password tel";
  expected[57] = "login";
  EXPECT_EQ(lines(screen), expected);
}

TEST_F(SwitchTest, TheRadiusKeyIsASetting) {
  std::filesystem::create_directory(folder / "custom");
  // The stream is a temporary, so the file is closed and complete when this statement ends, before
  // the second Lab is built on the folder.
  std::ofstream(folder / "custom" / "settings.ini") << "[switch]\nradius key=k3y\n";
  Lab custom({folder / "custom", &shell});
  Terminal display;
  shrun(custom, display);
  EXPECT_EQ(display.line(18), "local-server nas-ip 127.0.0.1 key k3y");
}

TEST_F(SwitchTest, SavedConfigurationShowsWhatWasSaved) {
  run({"[Quidway]sysname Saved", "[Saved]save", "[Saved]sysname Later"});
  screen.clear();
  shsta(lab, screen);
  EXPECT_EQ(screen.line(1), "hostname   Saved");
  // The store is on its own file again: new settings go there, not into the saved file.
  run({"[Later]sysname Last"});
  // New Store objects read the two files directly, which shows what is on disk and not just what
  // the lab's own store answers.
  EXPECT_EQ(Store(lab.pathOf("sim.ini")).readString("SWA", "hostname:"), "Last");
  EXPECT_EQ(Store(lab.pathOf("sims.ini")).readString("SWA", "hostname:"), "Saved");
}

// The VLAN rows of the display: the lines under its first rule, down to the rows of the
// reserved VLANs that every switch shows alike (the labs pin the whole display).
Rows vlanRows(const Terminal& screen) {
  Rows all = lines(screen);
  auto first = std::find_if(all.begin(), all.end(),
                            [](const std::string& line) { return line.starts_with("--------"); });
  // Without a rule, first is already the end and must not move on; the result is then empty.
  if (first != all.end()) ++first;
  // The search starts at first, so last can never lie before it and the range stays valid. If no
  // row 1002 exists, the rows run to the end.
  auto last = std::find_if(first, all.end(),
                           [](const std::string& line) { return line.starts_with("1002 "); });
  return Rows(first, last);
}

TEST_F(SwitchTest, VlanTableOfAFreshSwitch) {
  shvln(lab, screen);
  EXPECT_EQ(vlanRows(screen),
            (Rows{"1      default  Active  F0/1, F0/2, F0/3, F0/4, F0/5, F0/6, F0/7, F0/8"}));
}

TEST_F(SwitchTest, VlanTableNamesAndMembers) {
  run({"[Quidway]vlan 2 name sales", "[Quidway-vlan2 name sales]port e0/1", "[Quidway]vlan 30",
       "[Quidway-vlan30]port e0/7 to e0/8"});
  shvln(lab, screen);
  // Ports 1, 7 and 8 have left the row of VLAN 1 for their new VLANs. A VLAN without a name shows
  // as "Vlan0" and its number, so 30 becomes Vlan030.
  EXPECT_EQ(vlanRows(screen),
            (Rows{"1      default  Active  F0/2, F0/3, F0/4, F0/5, F0/6",
                  "2      sales  Active  F0/1", "30      Vlan030  Active  F0/7, F0/8"}));
}

// Switch A is a VTP client; its port `port` is cabled to `far`, both ends dot1q trunks.
class VtpClientTest : public SwitchTest {
 protected:
  void SetUp() override {
    set("SWA", "vtp mode", "client");
    set("SWA", "vtp domain", "lab");
    set("SWA", "vtp password", "pw");
  }
  void trunk(const std::string& port, const std::string& far, const std::string& allowed = "all",
             const std::string& farAllowed = "all") {
    // The first three characters of a port name are its switch, which is also the store section:
    // "SWAf1" belongs to SWA. The cable is stored on both sides, and the entry of the near port
    // has an "f" behind the far port's name.
    std::string device = port.substr(0, 3);
    std::string farDevice = far.substr(0, 3);
    set(device, port + " to", far + "f");
    set(farDevice, far + " to", port);
    auto tag = [this](const std::string& sw, const std::string& end, const std::string& list) {
      set(sw, end + " trunk", "yes");
      set(sw, end + " dot1q", "yes");
      set(sw, end + " trunk allowed", list);
    };
    tag(device, port, allowed);
    tag(farDevice, far, farAllowed);
  }
  // With modeSet false the mode key stays absent. The VLAN list ends each entry with "|", and an
  // entry may carry a name, as 30 does.
  void server(const std::string& sw, const std::string& password, bool modeSet = true) {
    if (modeSet) set(sw, "vtp mode", "server");
    set(sw, "vtp domain", "lab");
    set(sw, "vtp password", password);
    set(sw, "vlan", "1|20|30 name web|");
  }
  Rows shown() {
    // Tests call this twice, and vlanRows takes the first table it finds, so an old table would
    // hide the new one.
    screen.clear();
    shvln(lab, screen);
    return vlanRows(screen);
  }
};

// This row stays the same in the client tests: a trunk port is still listed, and the server's own
// VLAN 1 adds no second row.
const char* const kOwnRow =
    "1      default  Active  F0/1, F0/2, F0/3, F0/4, F0/5, F0/6, F0/7, F0/8";

TEST_F(VtpClientTest, LearnsTheVlansOfTheNeighbouringServer) {
  trunk("SWAf1", "SWBf2");
  server("SWB", "pw", false);  // a switch never given a mode serves
  // The number is learnt but not the name: the server calls VLAN 30 web, and the client shows
  // Vlan030.
  EXPECT_EQ(shown(), (Rows{kOwnRow, "20      Vlan020  Active  ", "30      Vlan030  Active  "}));

  set("SWB", "vtp password", "other");
  // The domain still matches; a different password alone stops the learning.
  EXPECT_EQ(shown(), (Rows{kOwnRow}));
}

TEST_F(VtpClientTest, OnlyOverDot1qTrunksAtBothEnds) {
  trunk("SWAf1", "SWBf2");
  server("SWB", "pw");
  set("SWB", "SWBf2 dot1q", "");
  // The near end is still tagged; an empty dot1q value at the far end is enough.
  EXPECT_EQ(shown(), (Rows{kOwnRow}));
}

TEST_F(VtpClientTest, OnlyVlansEveryTrunkOnTheWayPermits) {
  // The permitted list holds VLAN digits run together: "23" permits VLAN 2 and VLAN 3, and
  // VLAN 20 only as "all" does.
  trunk("SWAf3", "SWBf2", "23", "all");
  server("SWB", "pw");
  set("SWB", "vlan", "1|2|20|30 name web|");
  // Of the server's VLANs 2, 20 and 30 only 2 passes. VLAN 3 is permitted as well, but the server
  // does not have it.
  EXPECT_EQ(shown(), (Rows{kOwnRow, "2      Vlan02  Active  "}));
}

TEST_F(VtpClientTest, LearnsFromAServerOneSwitchFurther) {
  trunk("SWAf1", "SWBf1");
  set("SWB", "vtp mode", "client");
  // Just the far end of the second cable limits the list, to "3". That one end is enough to hold
  // back VLAN 30, which the other three ends permit.
  trunk("SWBf8", "SWCf1", "all", "3");
  server("SWC", "pw");
  set("SWC", "vlan", "1|3|30 name web|");
  EXPECT_EQ(shown(), (Rows{kOwnRow, "3      Vlan03  Active  "}));

  // One switch further, a switch without a mode is no server.
  lab.store().deleteKey("SWC", "vtp mode");
  EXPECT_EQ(shown(), (Rows{kOwnRow}));
}

TEST_F(SwitchTest, VtpSettingsAndLinkAggregation) {
  run({"[Quidway]vtp domain lab", "[Quidway]vtp password pw", "[Quidway]vtp server",
       "[Quidway]link-aggregation e0/1 to e0/2"});
  // Both displays write to the same screen with no clear between them, so the rows below hold one
  // after the other.
  EXPECT_TRUE(runSwitchDisplay(lab, screen, "[Quidway]display vtp"));
  EXPECT_TRUE(runSwitchDisplay(lab, screen, "[Quidway]dis link-aggregation"));
  EXPECT_EQ(lines(screen), (Rows{"", "VTP domain name :lab", "VTP operate mode :server",
                                 "VTP password :pw", "", "link-aggregation: e0/1 to e0/2", ""}));
  // False means that the line is not one of these displays, be it another display word or no
  // display at all.
  EXPECT_FALSE(runSwitchDisplay(lab, screen, "[Quidway]display version"));
  EXPECT_FALSE(runSwitchDisplay(lab, screen, "[Quidway]vlan 2"));
}

}  // namespace
}  // namespace lanmora
