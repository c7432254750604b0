/*
 * Feeds single command lines to the switch interpreter, each behind the prompt it is typed at, and
 * checks the answer, the stored settings and the screen rows. The answer is the next prompt, a
 * question, "new" for a restart, or the line itself when it is not recognised; run returns that of
 * its last line. The view is read from the prompt, but the switch and the interface being
 * configured are kept in the lab, so a port's settings need its interface line first. get tells a
 * missing key, "<absent>", from one kept with an empty value.
 */
#include "switch/switch_interpreter.h"

#include <filesystem>
#include <vector>

#include "switch/switch_fixture.h"

namespace lanmora {
namespace {

using testing::SwitchTest;

TEST_F(SwitchTest, AnswersThePromptOfTheNextView) {
  struct Case {
    const char* line;
    const char* answer;
  };
  const Case cases[] = {
      {"[Quidway]interface ethernet 0/3", "[Quidway-Ethernet0/3]"},
      {"[Quidway]int e0/8", "[Quidway-Ethernet0/8]"},
      {"[Quidway]interface vlan 1", "[Quidway-Vlan-interface1]"},
      {"[Quidway]vlan 10", "[Quidway-vlan10]"},
      {"[Quidway]user-interface vty 0 4", "[Quidway-ui-vty0-4]"},
      {"[Quidway]local-user ftp", "[Quidway-luser-ftp]"},
      {"[Quidway]copy tftp", "tftp server ip address:"},
      // quit: from the system view to the user view, from elsewhere to the system view
      {"[Quidway]quit", "<Quidway>"},
      {"[Quidway-Ethernet0/1]quit", "[Quidway]"},
      {"[Quidway-vlan10]quit", "[Quidway]"},
      {"[Quidway-Vlan-interface1]quit", "[Quidway]"},
      {"[Quidway-ui-vty0-4]quit", "[Quidway]"},
      {"<Quidway>quit", "[Quidway]"},
      // a restart, from any view
      {"<Quidway>reload", "new"},
      {"[Quidway-Ethernet0/2]reload", "new"},
      {"rommon>boot", "new"},
      // commands that stay in their view
      {"[Quidway-Ethernet0/2]duplex full", "[Quidway-Ethernet0/2]"},
      {"[Quidway]stp enable", "[Quidway]"},
      {"<Quidway>save", "<Quidway>"},
      // not recognised: the line comes back
      {"[Quidway]bogus", "[Quidway]bogus"},
      {"[Quidway]ping 10..0.1", "[Quidway]ping 10..0.1"},
      {"[Quidway]", "[Quidway]"},
      {"", "<Quidway>"},
  };
  // The cases share one lab and can still jump between views, because each line brings its own
  // prompt. The empty line has no text to give back and is answered with the user view prompt.
  for (const Case& c : cases)
    EXPECT_EQ(run({c.line}), c.answer) << c.line;
}

TEST_F(SwitchTest, SystemViewAsksForTheSuperPasswordWhenOneIsSet) {
  EXPECT_EQ(run({"<Quidway>sys"}), "[Quidway]");
  EXPECT_EQ(screen.rows(), (Rows{"Enter system view, return to user view with Ctrl+Z.", ""}));

  EXPECT_EQ(run({"[Quidway]super password abc"}), "[Quidway]");
  EXPECT_EQ(get("SWA", "s-password:"), "abc");
  EXPECT_EQ(run({"<Quidway>system-view"}), "password:");
  // The reply to a password question arrives as a line too, with "password:" in the place of a
  // prompt. The right word leads to the system view, a wrong one back to the user view.
  EXPECT_EQ(run({"password:abc"}), "[Quidway]");
  EXPECT_EQ(run({"password:abd"}), "<Quidway>");

  // Without a super password the second password of a loaded file is asked for.
  lab.store().deleteKey("SWA", "s-password:");
  set("SWA", "password:", "loaded");
  EXPECT_EQ(run({"password:loaded"}), "[Quidway]");
}

TEST_F(SwitchTest, SystemNameChangesThePrompts) {
  EXPECT_EQ(run({"[Quidway]sysname Core"}), "[Core]");
  EXPECT_EQ(lab.promptName, "Core");
  EXPECT_EQ(get("SWA", "hostname:"), "Core");
  // The name takes effect at once, in the user view prompt as well as in the system view's.
  EXPECT_EQ(run({"[Core]quit"}), "<Core>");
}

TEST_F(SwitchTest, VlanInterfaceNeedsAVlanThatSomeSwitchCreated) {
  EXPECT_EQ(run({"[Quidway]interface vlan 2"}), "[Quidway]");
  EXPECT_EQ(screen.rows(), (Rows{"the vlan is not to create.", ""}));
  // A refused command must leave nothing behind, so the key that the accepted one writes further
  // down is still missing here.
  EXPECT_EQ(get("SWA", "sw-vlan"), "<absent>");

  // Created on switch B, it can be entered on switch A.
  lab.currentSwitch = "SWB";
  run({"[Quidway]vlan 2"});
  lab.currentSwitch = "SWA";
  EXPECT_EQ(run({"[Quidway]interface vlan 2"}), "[Quidway-Vlan-interface2]");
  EXPECT_EQ(get("SWA", "sw-vlan"), "2");
  // The tag is what later commands build their keys from: with "v2" on SWA an address goes to
  // "SWAv2 ip".
  EXPECT_EQ(lab.interfaceTag, "v2");
}

TEST_F(SwitchTest, VlanInterfaceAddresses) {
  // Interface 1 also carries the management address.
  run({"[Quidway]interface vlan 1", "[Quidway-Vlan-interface1]ip address 10.0.0.1 24"});
  // The prefix length is stored as a dotted mask: 24 bits become 255.255.255.0.
  EXPECT_EQ(get("SWA", "SWAv1 ip"), "10.0.0.1 255.255.255.0");
  EXPECT_EQ(get("SWA", "SWA ip"), "10.0.0.1 255.255.255.0");

  // VLAN 2 is created first, since its interface would be refused otherwise and the address would
  // not go to "SWAv2 ip".
  run({"[Quidway]vlan 2", "[Quidway]interface vlan 2",
       "[Quidway-Vlan-interface2]ip address 10.2.0.1 255.255.0.0"});
  EXPECT_EQ(get("SWA", "SWAv2 ip"), "10.2.0.1 255.255.0.0");
  EXPECT_EQ(get("SWA", "SWA ip"), "10.0.0.1 255.255.255.0");

  // A bad address is no address command at all.
  EXPECT_EQ(run({"[Quidway-Vlan-interface2]ip address 10.2.0.256 255.255.0.0"}),
            "[Quidway-Vlan-interface2]ip address 10.2.0.256 255.255.0.0");
  EXPECT_EQ(get("SWA", "SWAv2 ip"), "10.2.0.1 255.255.0.0");

  run({"[Quidway-Vlan-interface2]no ip address"});
  // Both keys remain with an empty value. The management address goes too, although it was set
  // through interface 1 and the removal was typed at interface 2.
  EXPECT_EQ(get("SWA", "SWAv2 ip"), "");
  EXPECT_EQ(get("SWA", "SWA ip"), "");
}

TEST_F(SwitchTest, TrunkLinkTypeAndPermittedVlans) {
  run({"[Quidway]interface ethernet 0/1", "[Quidway-Ethernet0/1]port link-type trunk"});
  EXPECT_EQ(get("SWA", "SWAf1 trunk"), "yes");
  // The bare port key holds the VLAN number of a port that is a member of one; making the port a
  // trunk writes no such number.
  EXPECT_EQ(get("SWA", "SWAf1"), "<absent>");
  EXPECT_EQ(get("SWA", "SWAf1 dot1q"), "yes");
  EXPECT_EQ(get("SWA", "SWAf1 trunk allowed"), "");

  run({"[Quidway-Ethernet0/1]port trunk permit vlan 2"});
  run({"[Quidway-Ethernet0/1]port trunk permit vlan 3"});
  // Permitted VLANs are appended without a separator, so 2 and then 3 give "23". The word all
  // replaces the list instead.
  EXPECT_EQ(get("SWA", "SWAf1 trunk allowed"), "23");
  run({"[Quidway-Ethernet0/1]port trunk permit vlan all"});
  EXPECT_EQ(get("SWA", "SWAf1 trunk allowed"), "all");

  run({"[Quidway-Ethernet0/1]undo port trunk encap dot1q"});
  // Undoing the encapsulation leaves the key with an empty value, whereas undoing the link type
  // below deletes its key.
  EXPECT_EQ(get("SWA", "SWAf1 dot1q"), "");
  run({"[Quidway-Ethernet0/1]port trunk encap dot1q"});
  EXPECT_EQ(get("SWA", "SWAf1 dot1q"), "yes");
  run({"[Quidway-Ethernet0/1]undo port link-type trunk"});
  EXPECT_EQ(get("SWA", "SWAf1 trunk"), "<absent>");

  // The six characters after "type" name the key.
  run({"[Quidway-Ethernet0/1]port link-type access"});
  // The blank counts as one of the six characters, so " access" is cut to " acces".
  EXPECT_EQ(get("SWA", "SWAf1 acces"), "yes");
}

TEST_F(SwitchTest, SettingsOfTheSwitchAndItsPorts) {
  struct Case {
    std::vector<const char*> lines;
    const char* key;
    // This is compared with what get returns: "<absent>" expects the key to be deleted, "" expects
    // it to be there but empty.
    const char* value;
  };
  const Case cases[] = {
      {{"[Quidway]int e0/2", "[Quidway-Ethernet0/2]duplex half"}, "SWAf2 duplex", "half"},
      {{"[Quidway]int e0/2", "[Quidway-Ethernet0/2]speed 100"}, "SWAf2 speed", "100"},
      {{"[Quidway]int e0/2", "[Quidway-Ethernet0/2]mdi across"}, "SWAf2 mdi", "across"},
      {{"[Quidway]int e0/2", "[Quidway-Ethernet0/2]flow-control"}, "SWAf2 flow-control", "yes"},
      {{"[Quidway-Ethernet0/2]undo flow-control"}, "SWAf2 flow-control", "<absent>"},
      // a shut-down interface is keyed by its tag alone
      {{"[Quidway]int e0/3", "[Quidway-Ethernet0/3]shutdown"}, "f3 wk", "no"},
      {{"[Quidway]ip default-gateway 10.0.0.254"}, "SWA gw", "10.0.0.254"},
      {{"[Quidway]ip route-static 0.0.0.0 0.0.0.0 10.0.0.9"}, "SWA gw", "10.0.0.9"},
      {{"[Quidway]ip route-static 10.1.0.0 255.255.0.0 10.0.0.7"}, "SWA gw", "10.0.0.9"},
      {{"[Quidway]vtp domain lab"}, "vtp domain", "lab"},
      {{"[Quidway]vtp password secret"}, "vtp password", "secret"},
      {{"[Quidway]vtp client"}, "vtp mode", "client"},
      {{"[Quidway]vtp server"}, "vtp mode", "server"},
      {{"[Quidway]stp enable"}, "stp", "yes"},
      {{"[Quidway]stp disable"}, "stp", ""},
      {{"[Quidway]monitor-port ethernet0/8"}, "monitor-port", "ethernet0/8"},
      {{"[Quidway]monitor-port ethernet 0/8"}, "monitor-port", "ethernet 0/8"},
      // mirrored ports are kept whole, with or without an observing port
      {{"[Quidway]port mirror ethernet0/2"}, "port mirror", "ethernet0/2"},
      {{"[Quidway]port mirror ethernet0/1 to ethernet0/3 observing-port ethernet0/7"},
       "port mirror",
       "ethernet0/1 to ethernet0/3"},
      {{"[Quidway]port mirror ethernet0/4 observing-port ethernet0/6"},
       "monitor-port",
       "ethernet0/6"},
      {{"[Quidway-vlan5]isolate-user-vlan enable"}, "pvlan", "5"},
      {{"[Quidway]link-aggregation e0/1 to e0/2"}, "link-a", "e0/1 to e0/2"},
      {{"[Quidway]undo link-aggregation"}, "link-a", ""},
      {{"[Quidway]ip routing"}, "ip routing", "yes"},
      {{"[Quidway]undo ip routing"}, "ip routing", "<absent>"},
      {{"[Quidway-ui-vty0-4]set authentication-mode password simple 123"}, "vty-passwd", "123"},
      {{"[Quidway-ui-vty0-4]authentication-mode password simple 456"}, "vty-passwd", "456"},
      {{"[Quidway-ui-vty0-4]authentication-mode password"}, "vty-passwd", "456"},
      {{"[Quidway-ui-vty0-4]user privilege level 3"}, "vty-login", "login"},
  };
  for (const Case& c : cases) {
    for (const char* line : c.lines)
      run({line});
    // Just the last line of a case is named on failure; the ones before it merely select the
    // interface.
    EXPECT_EQ(get("SWA", c.key), c.value) << c.lines.back();
  }
}

TEST_F(SwitchTest, SaveRestoreAndClearTheConfiguration) {
  const std::filesystem::path saved = lab.pathOf("sims.ini");
  run({"[Quidway]sysname Saved", "[Saved]save"});
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(screen.rows(),
            (Rows{"Save current configuration to flash memory successfully.", "", ""}));

  run({"[Saved]sysname Changed", "[Changed]copy startup-configuration running"});
  // The store answers with the name from the saved file again, so the later change to Changed is
  // lost.
  EXPECT_EQ(get("SWA", "hostname:"), "Saved");

  // Clearing the current configuration clears every device.
  run({"[Saved]reset current-configuration"});
  EXPECT_FALSE(lab.store().fileExists());
  // The commands ran on SWA, so looking at SWB tells a clear of the whole store from one limited
  // to the current switch.
  EXPECT_EQ(get("SWB", "vlan"), "<absent>");

  // Clearing the saved configuration must not save over it first.
  screen.clear();
  run({"<Saved>reset saved-configuration"});
  EXPECT_FALSE(std::filesystem::exists(saved));
  EXPECT_EQ(screen.rows(), (Rows{"Clear the configuration in flash memory successfully.", "", ""}));
}

TEST_F(SwitchTest, SavingWithoutACurrentConfigurationSaysSo) {
  // This removes the current configuration, so the write that follows has nothing to copy. It must
  // then report the failure and create no saved file.
  run({"[Quidway]delete running-config"});
  screen.clear();
  run({"[Quidway]write"});
  EXPECT_EQ(screen.rows(), (Rows{"Save current configuration to flash memory failed.", "", ""}));
  EXPECT_FALSE(std::filesystem::exists(lab.pathOf("sims.ini")));
}

TEST_F(SwitchTest, PingTheTargetAfterTheCommandWord) {
  // No console is opened in this test, and opening one is what sets this kind, so it is set by
  // hand before the ping.
  lab.activeConsoleKind = ConsoleKind::Switch;
  EXPECT_EQ(run({"[Quidway]ping 10.0.0.2"}), "[Quidway]");
  EXPECT_EQ(lab.pingTarget, "10.0.0.2");
  // The address follows the word PING without a blank, and the comparison covers the whole row.
  EXPECT_EQ(screen.line(0), "PING10.0.0.2: 56 data bytes, press CTRL_C to break");
}

}  // namespace
}  // namespace lanmora
