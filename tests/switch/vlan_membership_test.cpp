#include "switch/vlan_membership.h"

#include <map>
#include <string>

#include "core/device.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "switch/switch_fixture.h"

namespace lanmora {
namespace {

using testing::SwitchTest;

TEST_F(SwitchTest, CreatingAVlanListsItOnceOnTheSwitchAndEverywhere) {
  EXPECT_EQ(run({"[Quidway]vlan 10"}), "[Quidway-vlan10]");
  // VLAN 1 is not appended again to the switch's list, which holds it from the start; the
  // shared list learns it, since "10" there is VLAN 10 and not VLAN 1 as well.
  EXPECT_EQ(run({"[Quidway-vlan10]vlan 1"}), "[Quidway-vlan1]");
  EXPECT_EQ(get("SWA", "vlan"), "1|10|");
  EXPECT_EQ(get("vlan", "vlan"), "10|1|");
  EXPECT_EQ(lab.currentVlan, "1");
  // A VLAN whose digits stand in a longer one is a VLAN of its own; a named VLAN is held once.
  run({"[Quidway]vlan 12", "[Quidway]vlan 2", "[Quidway]vlan 4 name lab", "[Quidway]vlan 4"});
  EXPECT_EQ(get("SWA", "vlan"), "1|10|12|2|4 name lab|");
}

TEST_F(SwitchTest, APortRangeMovesEachPortIntoTheVlan) {
  run({"[Quidway]vlan 3", "[Quidway-vlan3]port e0/2 to e0/4"});
  EXPECT_EQ(get("SWA", "3"), "SWAf2|SWAf3|SWAf4|");
  EXPECT_EQ(get("vlan", "3"), "SWAf2|SWAf3|SWAf4|");
  EXPECT_EQ(get("SWA", "1"), "SWAf1|SWAf5|SWAf6|SWAf7|SWAf8|");
  for (const char* port : {"SWAf2", "SWAf3", "SWAf4"})
    EXPECT_EQ(get("SWA", port), "3") << port;
  EXPECT_EQ(get("SWA", "SWAf5"), "<absent>");

  // A range running backwards, or not made of port numbers, moves nothing.
  run({"[Quidway-vlan3]port e0/6 to e0/5", "[Quidway-vlan3]port e0/x to e0/7"});
  EXPECT_EQ(get("SWA", "3"), "SWAf2|SWAf3|SWAf4|");
}

TEST_F(SwitchTest, MovingAPortLeavesItsFormerVlan) {
  run({"[Quidway]vlan 3", "[Quidway-vlan3]port e0/2", "[Quidway-vlan3]vlan 4",
       "[Quidway-vlan4]port ethernet 0/2"});
  EXPECT_EQ(get("SWA", "3"), "");
  EXPECT_EQ(get("vlan", "3"), "");
  EXPECT_EQ(get("SWA", "4"), "SWAf2|");
  EXPECT_EQ(get("vlan", "4"), "SWAf2|");
  EXPECT_EQ(get("SWA", "SWAf2"), "4");
  EXPECT_EQ(get("SWA", "1"), "SWAf1|SWAf3|SWAf4|SWAf5|SWAf6|SWAf7|SWAf8|");
}

TEST_F(SwitchTest, AccessVlanOfAnInterface) {
  // A VLAN another switch created is learned by this switch's list.
  lab.currentSwitch = "SWB";
  run({"[Quidway]vlan 7"});
  lab.currentSwitch = "SWA";
  run({"[Quidway]interface ethernet 0/5", "[Quidway-Ethernet0/5]port access vlan 7"});
  EXPECT_EQ(get("SWA", "vlan"), "1|7|");
  EXPECT_EQ(get("SWA", "7"), "SWAf5|");
  EXPECT_EQ(get("vlan", "7"), "SWAf5|");
  EXPECT_EQ(get("SWA", "SWAf5"), "7");

  // A VLAN no switch knows changes nothing.
  run({"[Quidway-Ethernet0/5]port access vlan 8"});
  EXPECT_EQ(get("SWA", "vlan"), "1|7|");
  EXPECT_EQ(get("SWA", "SWAf5"), "7");

  // Undoing it drops the port key and the shared membership; the switch's own list keeps it.
  run({"[Quidway-Ethernet0/5]undo port access vlan 7"});
  EXPECT_EQ(get("SWA", "SWAf5"), "<absent>");
  EXPECT_EQ(get("vlan", "7"), "");
  EXPECT_EQ(get("SWA", "7"), "SWAf5|");
}

TEST_F(SwitchTest, UndoVlanClearsItOnEverySwitch) {
  run({"[Quidway]vlan 2", "[Quidway-vlan2]port e0/1", "[Quidway-vlan2]vlan 5"});
  lab.currentSwitch = "SWB";
  run({"[Quidway]vlan 2", "[Quidway-vlan2]port e0/3 to e0/4"});
  lab.currentSwitch = "SWA";

  run({"[Quidway]undo vlan 2"});
  for (const char* port : {"SWAf1"})
    EXPECT_EQ(get("SWA", port), "<absent>");
  for (const char* port : {"SWBf3", "SWBf4"})
    EXPECT_EQ(get("SWB", port), "<absent>");
  EXPECT_EQ(get("vlan", "vlan"), "5|");
  EXPECT_EQ(get("vlan", "2"), "");
  EXPECT_EQ(get("SWA", "vlan"), "1|5|");
  EXPECT_EQ(get("SWA", "2"), "");
  // Switch B's own lists are its own.
  EXPECT_EQ(get("SWB", "vlan"), "1|2|");
  EXPECT_EQ(get("SWB", "2"), "SWBf3|SWBf4|");
}

// After any run of joins, on any switches, every port is in exactly one VLAN (a named VLAN
// keeps its members under its id).
TEST_F(SwitchTest, JoinsKeepEveryPortInOneVlan) {
  const char* vlans[] = {"1", "2", "30", "4 name lab"};
  unsigned seed = 7;
  for (int step = 0; step < 200; ++step) {
    seed = seed * 1103515245u + 12345u;
    std::string sw(tags::kSwitches[(seed >> 8) % 3]);
    std::string port = sw + "f" + std::to_string(1 + (seed >> 12) % 8);
    std::string vlan = vlans[(seed >> 16) % 4];
    {
      Store::Batch batch(lab.store());
      addToList(lab.store(), sw, keys::kVlanList, vlan);
      addToList(lab.store(), keys::kSharedSection, keys::kVlanList, vlan);
      joinVlan(lab.store(), sw, port, vlan);
    }

    std::string id = vlan.substr(0, vlan.find(' '));
    ASSERT_EQ(get(sw, port), id);
    for (const char* other : vlans) {
      std::string otherId = std::string(other).substr(0, std::string(other).find(' '));
      std::size_t expected = otherId == id ? 1 : 0;
      for (const char* section : {sw.c_str(), "vlan"}) {
        std::string members = lab.store().readString(section, otherId);
        std::size_t count = 0;
        for (const std::string& item : listItems(members))
          count += item == port ? 1 : 0;
        ASSERT_EQ(count, expected) << "step " << step << ": " << port << " in " << section << " "
                                   << otherId << " = " << members;
      }
    }
  }
}

}  // namespace
}  // namespace lanmora
