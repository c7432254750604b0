/*
 * Checks how a packet gets from a router to its destination across cables, switches and VLANs.
 * Each test builds a small network out of cables, addresses and configuration keys, then asks one
 * question of it. The lower checks cover a single link, interface or cabled host. The findip tests
 * also need the evaluation values in lab().reach, which towards() fills in before the topology is
 * added.
 */
#include "engine/delivery.h"

#include <gtest/gtest.h>

#include "network.h"

namespace lanmora {
namespace {

using testing::Network;

TEST(WalkLink, BothEndsMustAllowTheVlanAndTheNearEndNeedsTheDot1qMark) {
  struct Case {
    const char* name;
    const char* nearAllowed;
    const char* nearDot1q;
    const char* farAllowed;
    const char* vlan;
    const char* nearFlag;
    const char* farFlag;
  };
  const Case cases[] = {
      {"both allow", "2", "yes", "all", "2", "yes", "yes"},
      {"allowed lists are searched as text", "12", "yes", "12", "2", "yes", "yes"},
      {"near end does not allow", "3", "yes", "all", "2", "no", "yes"},
      {"near end without dot1q", "2", "", "all", "2", "no", "yes"},
      {"far end just made a trunk", "2", "yes", "", "2", "yes", "no"},
  };
  // Both ports are trunks in every row, so the flags differ only through the allowed lists and the
  // near end's dot1q mark. The far end gets no dot1q key and still answers "yes".
  for (const Case& c : cases) {
    Network net;
    net.cable("SWAf8", "SWBf8");
    net.set("SWA", "SWAf8 trunk", "yes");
    net.set("SWA", "SWAf8 trunk allowed", c.nearAllowed);
    net.set("SWA", "SWAf8 dot1q", c.nearDot1q);
    net.set("SWB", "SWBf8 trunk", "yes");
    net.set("SWB", "SWBf8 trunk allowed", c.farAllowed);
    Link link = walkLink(net.store(), "SWAf8", "SWBf8", c.vlan);
    EXPECT_EQ(link.nearTrunk, c.nearFlag) << c.name;
    EXPECT_EQ(link.farTrunk, c.farFlag) << c.name;
    // The link counts as a trunk only when both flags are exactly "yes"; "no" and an empty flag
    // both fail.
    EXPECT_EQ(link.trunk(), std::string(c.nearFlag) == "yes" && std::string(c.farFlag) == "yes");
  }
}

TEST(WalkLink, AnAccessPortKeepsItsEmptyFlag) {
  Network net;
  net.set("SWA", "SWAf8 trunk allowed", "all");
  net.set("SWA", "SWAf8 dot1q", "yes");
  // A far end that is no trunk is never taken as one.
  Link link = walkLink(net.store(), "SWAf8", "ROAf0", "1");
  // No "SWAf8 trunk" key is set, so the flag stays empty rather than "no", even though the allowed
  // list and the dot1q mark would let the VLAN pass.
  EXPECT_EQ(link.nearTrunk, "");
  EXPECT_EQ(link.farTrunk, "no");
  EXPECT_FALSE(link.trunk());
}

TEST(Wk, AnInterfaceIsUsableWhenUpAndCabled) {
  Network net;
  // The key holds the state itself: "up" means the interface is running. That alone isn't enough
  // while no cable is attached.
  net.set("ROA", "f0-shutdown", "up");
  EXPECT_FALSE(wk(net.store(), "ROA", "f0"));
  net.cable("ROAf0", "SWAf1");
  EXPECT_TRUE(wk(net.store(), "ROA", "f0"));
  net.set("ROA", "f0-shutdown", "down");
  EXPECT_FALSE(wk(net.store(), "ROA", "f0"));
}

TEST(Pccompip, FindsAHostCabledToTheDevice) {
  Network net;
  net.address("PCB", "10.0.0.2 255.0.0.0");
  net.cable("SWCf3", "PCB");
  EXPECT_TRUE(pccompip(net.store(), "10.0.0.2", "SWC"));
  EXPECT_FALSE(pccompip(net.store(), "10.0.0.2", "SWA"));
  EXPECT_FALSE(pccompip(net.store(), "10.0.0.3", "SWC"));
  // The address stays in place and only the host's own end of the cable is cleared, which is
  // enough for the lookup to fail.
  net.set("PCB", "PCB to", "");
  EXPECT_FALSE(pccompip(net.store(), "10.0.0.2", "SWC"));
}

// Router ROA's Ethernet0 in 10.0.0.0/8, with the evaluation values a run towards `target` in
// that network would leave.
Network& towards(Network& net, const char* target, const char* vlan) {
  net.routerPort("ROAf0", "10.0.0.1 255.0.0.0");
  net.routing("ROA");
  ReachabilityValues& reach = net.lab().reach;
  reach.target = target;
  reach.destinationNetwork = "10.0.0.0";
  reach.destinationVlan = vlan;
  reach.sourceAddress = "20.0.0.2";
  reach.hopRouter = "ROA";
  return net;
}

TEST(Findip, AHostCabledToTheRouterIsReachedWithoutVlanRules) {
  Network net;
  // VLAN 7 is configured nowhere, so delivery here shows that no VLAN is compared on a direct
  // cable.
  towards(net, "10.0.0.2", "7");
  net.cable("ROAf0", "PCA");
  net.address("PCA", "10.0.0.2 255.0.0.0");
  EXPECT_TRUE(findip(net.lab(), "ROA"));
  net.lab().reach.destinationNetwork = "11.0.0.0";
  EXPECT_FALSE(findip(net.lab(), "ROA"));
}

TEST(Findip, WithoutRoutingOnlyTheRouterItselfOrARouterConsoleGetsThrough) {
  Network net;
  towards(net, "10.0.0.2", "1");
  net.cable("ROAf0", "PCA");
  net.address("PCA", "10.0.0.2 255.0.0.0");
  // Has to follow towards(), which turns routing on.
  net.set("ROA", "ip routing", "");
  EXPECT_FALSE(findip(net.lab(), "ROA"));
  net.lab().reach.target = "10.0.0.1";
  EXPECT_TRUE(findip(net.lab(), "ROA"));
  net.lab().reach.target = "10.0.0.2";
  net.lab().reach.sourceConsole = ConsoleKind::Router;
  EXPECT_TRUE(findip(net.lab(), "ROA"));
}

TEST(Findip, ADeviceTwoSwitchesAwayNeedsTheDestinationVlanOrTrunks) {
  struct Case {
    const char* name;
    const char* vlan;                                       // destination VLAN
    std::vector<std::pair<const char*, const char*>> keys;  // extra SWA/SWB keys
    bool delivered;
  };
  // No row sets a key on the second link, SWBf2 to SWCf1, so the results depend on the
  // router-facing port and the first link. With destination VLAN 2, a trunk at SWAf1 alone fails
  // because SWAf2 and SWBf1 have neither VLAN 2 nor a trunk.
  const Case cases[] = {
      {"all in VLAN 1", "1", {}, true},
      {"destination VLAN elsewhere", "2", {}, false},
      {"router-facing trunk only", "2", {{"SWAf1 trunk", "yes"}}, false},
      {"router-facing trunk, first link trunk",
       "2",
       {{"SWAf1 trunk", "yes"}, {"SWAf2 trunk", "yes"}, {"SWBf1 trunk", "yes"}},
       true},
      {"all in the destination VLAN", "2", {{"SWAf1", "2"}, {"SWAf2", "2"}, {"SWBf1", "2"}}, true},
  };
  for (const Case& c : cases) {
    Network net;
    towards(net, "10.0.0.9", c.vlan);
    net.cable("ROAf0", "SWAf1");
    net.cable("SWAf2", "SWBf1");
    net.cable("SWBf2", "SWCf1");
    net.address("SWC", "10.0.0.9 255.0.0.0");
    // The first three characters of a key name its section: "SWAf1 trunk" goes into "SWA".
    for (const auto& [key, value] : c.keys)
      net.set(std::string(key, 3), key, value);
    EXPECT_EQ(findip(net.lab(), "ROA"), c.delivered) << c.name;
  }
}

TEST(Findip, AHostBehindThreeSwitches) {
  // Only the VLAN of SWAf1 changes between the runs. With "3" the packet fails at the first
  // switch, although every later link would carry VLAN 2.
  for (const char* routerFacingVlan : {"2", "3"}) {
    Network net;
    towards(net, "10.0.0.5", "2");
    net.cable("ROAf0", "SWAf1");
    net.cable("SWAf2", "SWBf1");
    net.cable("SWBf2", "SWCf1");
    net.cable("SWCf3", "PCE");
    net.address("PCE", "10.0.0.5 255.0.0.0");
    // The first link on access ports of the destination VLAN, the second a trunk at both ends.
    net.set("SWA", "SWAf1", routerFacingVlan);
    net.set("SWA", "SWAf2", "2");
    net.set("SWB", "SWBf1", "2");
    net.set("SWB", "SWBf2 trunk", "yes");
    net.set("SWC", "SWCf1 trunk", "yes");
    EXPECT_EQ(findip(net.lab(), "ROA"), std::string(routerFacingVlan) == "2") << routerFacingVlan;
  }
}

TEST(Findip, ABlockingOutgoingFilterLeavesTheNextInterfaceToTry) {
  Network net;
  towards(net, "10.0.0.2", "1");
  net.routerPort("ROAf1", "10.0.0.3 255.0.0.0");
  net.cable("ROAf0", "SWAf1");
  net.cable("ROAf1", "SWAf2");
  net.cable("SWAf3", "PCA");
  net.address("PCA", "10.0.0.2 255.0.0.0");
  net.set("ROA", "ROAf0 out", "2000@deny any|");
  EXPECT_TRUE(findip(net.lab(), "ROA"));
  net.set("ROA", "ROAf1 out", "2000@deny any|");
  EXPECT_FALSE(findip(net.lab(), "ROA"));
}

}  // namespace
}  // namespace lanmora
