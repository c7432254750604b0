/*
 * Checks pcping on small hand-built topologies, both its answer and the values a run leaves in
 * lab.reach. Each test writes store keys through Network and pings from the lab's pingSource(),
 * which on these fresh labs is PCA. Several tests ping more than once on the same lab, so the
 * order of the calls matters: later expectations rest on what earlier runs left behind.
 */
#include "engine/reachability.h"

#include <gtest/gtest.h>

#include "network.h"

namespace lanmora {
namespace {

using testing::Network;

// PCA and PCB in one network on switch SWA; router ROA's Ethernet0 on the same switch.
void oneSwitch(Network& net) {
  // No VLAN is written for the three switch ports, so they start out together in VLAN 1.
  net.host("PCA", "192.168.1.2 255.255.255.0", "192.168.1.1");
  net.cable("SWAf1", "PCA");
  net.host("PCB", "192.168.1.3 255.255.255.0", "192.168.1.1");
  net.cable("SWAf2", "PCB");
  net.routerPort("ROAf0", "192.168.1.1 255.255.255.0");
  net.cable("ROAf0", "SWAf3");
}

TEST(Pcping, ARouterInterfaceDestinationKeepsThePreviousDestinationVlan) {
  Network net;
  oneSwitch(net);
  EXPECT_TRUE(pcping(net.lab(), net.lab().pingSource(), "192.168.1.1"));
  EXPECT_EQ(net.lab().reach.destinationVlan, "1");  // never set before: taken as "1"
  // Both hosts move to VLAN 5 while SWAf3 stays in VLAN 1. They still reach each other, but no
  // longer the router.
  net.set("SWA", "SWAf1", "5");
  net.set("SWA", "SWAf2", "5");
  EXPECT_TRUE(pcping(net.lab(), net.lab().pingSource(), "192.168.1.3"));
  EXPECT_EQ(net.lab().reach.destinationVlan, "5");
  EXPECT_EQ(net.lab().reach.destinationPort, "SWAf2");
  // The router's port is in VLAN 1, a host in VLAN 5 does not reach it; the VLAN stays.
  EXPECT_FALSE(pcping(net.lab(), net.lab().pingSource(), "192.168.1.1"));
  EXPECT_EQ(net.lab().reach.destinationVlan, "5");
  // The failed run did update the destination port; just the destination VLAN is left over from
  // the ping before.
  EXPECT_EQ(net.lab().reach.destinationPort, "ROAf0");
  EXPECT_EQ(net.lab().reach.sourceVlan, "5");
}

TEST(Pcping, TheIsolateUserVlanTakesTheSourceIntoTheDestinationVlan) {
  Network net;
  // The gateway lies in another network, which does no harm because both hosts share 192.168.1.0.
  net.host("PCA", "192.168.1.2 255.255.255.0", "1.1.1.1");
  net.cable("SWAf1", "PCA");
  net.host("PCB", "192.168.1.3 255.255.255.0", "1.1.1.1");
  net.cable("SWBf1", "PCB");
  net.cable("SWAf8", "SWBf8");
  net.set("SWA", "SWAf1", "2");
  net.set("SWB", "SWBf1", "3");
  EXPECT_FALSE(pcping(net.lab(), net.lab().pingSource(), "192.168.1.3"));
  // PCA's VLAN 2 is replaced by 3, which equals the VLAN of PCB's port.
  net.set("SWA", "pvlan", "3");
  EXPECT_TRUE(pcping(net.lab(), net.lab().pingSource(), "192.168.1.3"));
  EXPECT_EQ(net.lab().reach.sourceVlan, "3");
  // It is the current switch's isolate-user VLAN that counts, whichever switch the source is on.
  net.lab().currentSwitch = "SWB";
  EXPECT_FALSE(pcping(net.lab(), net.lab().pingSource(), "192.168.1.3"));
}

TEST(Pcping, TheNatPoolAnswersForTheAddressesItNames) {
  Network net;
  oneSwitch(net);
  net.set("vlan", "pool", "202.1.1.1 202.1.1.10");
  EXPECT_TRUE(pcping(net.lab(), net.lab().pingSource(), "202.1.1.10"));
  EXPECT_TRUE(pcping(net.lab(), net.lab().pingSource(), "202.1.1.1"));
  EXPECT_FALSE(pcping(net.lab(), net.lab().pingSource(), "202.1.1.5"));
  // An empty target is inside no pool.
  EXPECT_FALSE(pcping(net.lab(), net.lab().pingSource(), ""));
}

TEST(Pcping, AnAddressWithoutAUsableMaskLeadsNowhere) {
  Network net;
  oneSwitch(net);
  net.address("PCA", "abc.1");
  EXPECT_FALSE(pcping(net.lab(), net.lab().pingSource(), "192.168.1.3"));
  // The loopback still answers, so a broken source address does not fail every ping.
  EXPECT_TRUE(pcping(net.lab(), net.lab().pingSource(), "127.0.0.1"));
  EXPECT_TRUE(net.shellMessages().empty());
}

TEST(Pcping, ARouteSearchLeavesItsHopRouter) {
  Network net;
  net.serialPair({});
  net.host("PCA", "10.0.0.2 255.0.0.0", "10.0.0.1");
  net.host("PCB", "20.0.0.2 255.0.0.0", "20.0.0.1");
  net.routing("ROA");
  net.routing("ROB");
  net.set("ROA", "ip route", "20.0.0.0 255.0.0.0 30.0.0.2|");
  EXPECT_TRUE(pcping(net.lab(), net.lab().pingSource(), "20.0.0.2"));
  const ReachabilityValues& reach = net.lab().reach;
  EXPECT_EQ(reach.hopRouter, "ROB");
  // The source port is the router port PCA is cabled to, not PCA itself.
  EXPECT_EQ(reach.sourcePort, "ROAf0");
  EXPECT_EQ(reach.sourceAddress, "10.0.0.2");
  // The mask keeps the space that separates it from the address.
  EXPECT_EQ(reach.sourceMask, " 255.0.0.0");
  EXPECT_EQ(reach.destinationNetwork, "20.0.0.0");
  EXPECT_EQ(reach.destinationGateway, "20.0.0.1");
}

}  // namespace
}  // namespace lanmora
