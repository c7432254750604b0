#include "engine/dynamic_routes.h"

#include <gtest/gtest.h>

#include "core/files.h"
#include "engine/reachability.h"
#include "network.h"
#include "program/program.h"

namespace lanmora {
namespace {

using testing::Network;

// A router that takes part in dynamic routing for every network.
void ripEverywhere(Network& net, const char* router) {
  net.routing(router);
  net.set(router, "rip", "yes");
  net.set(router, "network", "all|");
}

// ROA and ROB joined by a serial link, each with a LAN on Ethernet0, both running RIP.
void serialPair(Network& net, const Network::SerialPair& addresses = {}) {
  ripEverywhere(net, "ROA");
  ripEverywhere(net, "ROB");
  net.serialPair(addresses);
}

TEST(ComputeRoutes, NeighboursOverASerialLinkLearnEachOthersLans) {
  Network net;
  serialPair(net);
  net.set("ROA", "route", "stale|");
  computeRoutes(net.lab());
  // The shared serial network is not listed: its prefix is among the router's own addresses.
  EXPECT_EQ(net.get("ROA", "route"), "20.0.0.1 255.0.0.0 30.0.0.2|");
  EXPECT_EQ(net.get("ROB", "route"), "10.0.0.1 255.0.0.0 30.0.0.1|");
  EXPECT_EQ(net.get("ROC", "route"), "<absent>");
}

TEST(ComputeRoutes, TheFileIsRewrittenOnlyWhenALearntListChanges) {
  Network net;
  serialPair(net);
  computeRoutes(net.lab());
  const std::filesystem::path file = net.lab().pathOf("sim.ini");
  writeFileAtomically(file, "[marker]\nuntouched=yes\n");
  computeRoutes(net.lab());
  EXPECT_EQ(readWholeFile(file), "[marker]\nuntouched=yes\n");
  // A changed list is written again, as a new key at the end of the router's section.
  net.set("ROB", "ROBf0 ip", "21.0.0.1 255.0.0.0");
  net.set("ROA", "hostname:", "R1");
  computeRoutes(net.lab());
  EXPECT_EQ(net.store().entries("ROA").back(),
            (std::pair<std::string, std::string>{"route", "21.0.0.1 255.0.0.0 30.0.0.2|"}));
  Store reread(file);
  EXPECT_EQ(reread.readString("ROA", "route"), "21.0.0.1 255.0.0.0 30.0.0.2|");
  EXPECT_EQ(reread.readString("ROB", "route"), "10.0.0.1 255.0.0.0 30.0.0.1|");
}

TEST(ComputeRoutes, WhatANeighbourContributes) {
  struct Key {
    const char* section;
    const char* key;
    const char* value;
  };
  struct Case {
    const char* name;
    std::vector<Key> keys;
    const char* routeA;
    const char* routeB;
  };
  const Case cases[] = {
      // RIP on, routing off: the neighbour teaches nothing and learns nothing.
      {"neighbour without routing", {{"ROB", "ip routing", ""}}, "", "<absent>"},
      {"neighbour without RIP", {{"ROB", "rip", ""}}, "", "<absent>"},
      {"OSPF counts as RIP",
       {{"ROB", "rip", ""}, {"ROB", "ospf", "yes"}},
       "20.0.0.1 255.0.0.0 30.0.0.2|",
       "10.0.0.1 255.0.0.0 30.0.0.1|"},
      // Without network statements a router keeps no list, even with RIP on.
      {"no network statements", {{"ROA", "network", ""}}, "<absent>", ""},
      // A network statement advertises the interfaces whose address begins with its prefix.
      {"network 10.0.0.0",
       {{"ROA", "network", "10.0.0.0 255.0.0.0|"}},
       "20.0.0.1 255.0.0.0 30.0.0.2|",
       "10.0.0.1 255.0.0.0 30.0.0.1|"},
      {"network 30.0.0.0",
       {{"ROA", "network", "30.0.0.0 255.0.0.0|"}},
       "20.0.0.1 255.0.0.0 30.0.0.2|",
       ""},
      // Shutting the link down drops what was learnt over it.
      {"link shut down", {{"ROB", "s0-shutdown", "down"}}, "", ""},
      // A LAN interface without a cable is not advertised.
      {"LAN not cabled", {{"ROB", "ROBf0 to", ""}}, "", "10.0.0.1 255.0.0.0 30.0.0.1|"},
  };
  for (const Case& c : cases) {
    Network net;
    serialPair(net);
    for (const Key& key : c.keys)
      net.set(key.section, key.key, key.value);
    computeRoutes(net.lab());
    EXPECT_EQ(net.get("ROA", "route"), c.routeA) << c.name;
    EXPECT_EQ(net.get("ROB", "route"), c.routeB) << c.name;
  }
}

TEST(ComputeRoutes, ThreeRoutersInALineLearnTheFarLanThroughTheMiddleOne) {
  Network net;
  serialPair(net);
  // ROB's LAN moves to ROC, behind ROB's Serial1.
  net.set("ROB", "ROBf0 ip", "");
  ripEverywhere(net, "ROC");
  net.routerPort("ROBs1", "40.0.0.1 255.0.0.0");
  net.routerPort("ROCs1", "40.0.0.2 255.0.0.0");
  net.cable("ROBs1", "ROCs1");
  net.routerPort("ROCf0", "20.0.0.1 255.0.0.0");
  net.cable("ROCf0", "PCC");
  computeRoutes(net.lab());
  // ROA hears of ROC's LAN in the second pass, with ROB's address as next hop.
  EXPECT_EQ(net.get("ROA", "route"), "40.0.0.1 255.0.0.0 30.0.0.2|20.0.0.1 255.0.0.0 30.0.0.2|");
  EXPECT_EQ(net.get("ROB", "route"), "10.0.0.1 255.0.0.0 30.0.0.1|20.0.0.1 255.0.0.0 40.0.0.2|");
  EXPECT_EQ(net.get("ROC", "route"), "30.0.0.2 255.0.0.0 40.0.0.1|10.0.0.1 255.0.0.0 40.0.0.1|");
}

TEST(ComputeRoutes, RoutersOnOneSwitchLearnFromEachOther) {
  Network net;
  ripEverywhere(net, "ROA");
  ripEverywhere(net, "ROB");
  net.routerPort("ROAf0", "10.0.0.1 255.0.0.0");
  net.routerPort("ROBf0", "10.0.0.2 255.0.0.0");
  net.cable("ROAf0", "SWAf1");
  net.cable("ROBf0", "SWAf2");
  net.routerPort("ROAf1", "20.0.0.1 255.0.0.0");
  net.cable("ROAf1", "PCA");
  net.routerPort("ROBf1", "40.0.0.1 255.0.0.0");
  net.cable("ROBf1", "PCB");
  computeRoutes(net.lab());
  // The switch ports have no addresses: the link is judged by the two routers' own ports.
  EXPECT_EQ(net.get("ROA", "route"), "40.0.0.1 255.0.0.0 10.0.0.2|");
  EXPECT_EQ(net.get("ROB", "route"), "20.0.0.1 255.0.0.0 10.0.0.1|");

  // And the learnt routes carry a ping from one LAN to the other across the switch.
  net.host("PCA", "20.0.0.2 255.0.0.0", "20.0.0.1");
  net.host("PCB", "40.0.0.2 255.0.0.0", "40.0.0.1");
  net.lab().currentHost = "PCA";
  EXPECT_TRUE(pcping(net.lab(), net.lab().pingSource(), "40.0.0.2"));
  net.set("ROB", "rip", "");
  computeRoutes(net.lab());
  EXPECT_FALSE(pcping(net.lab(), net.lab().pingSource(), "40.0.0.2"));
}

TEST(ComputeRoutes, ASubnetWithoutAZeroOctetIsLearntOnce) {
  Network net;
  serialPair(net, {"192.168.2.1 255.255.255.0", "10.1.1.1 255.255.255.252",
                   "10.1.1.2 255.255.255.252", "192.168.1.129 255.255.255.128"});
  computeRoutes(net.lab());
  // Five passes, and neither a second copy nor ROB's own subnet sent back to it.
  EXPECT_EQ(net.get("ROA", "route"), "192.168.1.129 255.255.255.128 10.1.1.2|");
  EXPECT_EQ(net.get("ROB", "route"), "192.168.2.1 255.255.255.0 10.1.1.1|");
}

TEST(ComputeRoutes, ANetworkIsKnownByTheStartOfAnAddressNotByTextInsideOne) {
  struct Case {
    const char* name;
    Network::SerialPair addresses;
    const char* routeA;
    const char* routeB;
  };
  const Case cases[] = {
      // "10." occurs inside ROA's link address 192.168.10.1, but ROA has no network 10.
      {"link address holding the prefix",
       {"20.0.0.1 255.0.0.0", "192.168.10.1 255.255.255.0", "192.168.10.2 255.255.255.0",
        "10.0.0.1 255.0.0.0"},
       "10.0.0.1 255.0.0.0 192.168.10.2|",
       "20.0.0.1 255.0.0.0 192.168.10.1|"},
      // "55." occurs in every mask 255.x.
      {"mask holding the prefix",
       {"20.0.0.1 255.0.0.0", "30.0.0.1 255.0.0.0", "30.0.0.2 255.0.0.0", "55.0.0.1 255.0.0.0"},
       "55.0.0.1 255.0.0.0 30.0.0.2|",
       "20.0.0.1 255.0.0.0 30.0.0.1|"},
  };
  for (const Case& c : cases) {
    Network net;
    serialPair(net, c.addresses);
    computeRoutes(net.lab());
    EXPECT_EQ(net.get("ROA", "route"), c.routeA) << c.name;
    EXPECT_EQ(net.get("ROB", "route"), c.routeB) << c.name;
  }
}

TEST(Netwk, NetworkStatementsCoverAddressesByTheirPrefix) {
  RouteLearning learning;
  learning.networks = "all|";
  EXPECT_TRUE(netwk(learning, "99.1.2.3 255.0.0.0"));
  learning.networks = "172.16.0.0 255.255.0.0|10.0.0.0 255.0.0.0|";
  EXPECT_TRUE(netwk(learning, "10.9.9.9 255.255.255.0"));
  EXPECT_TRUE(netwk(learning, "172.16.5.1 255.255.255.0"));
  EXPECT_FALSE(netwk(learning, "110.1.1.1 255.0.0.0"));
  EXPECT_FALSE(netwk(learning, "172.17.0.1 255.255.0.0"));
  learning.networks = "";
  EXPECT_FALSE(netwk(learning, "10.9.9.9 255.0.0.0"));
}

TEST(Routeadd, AddsARouteThroughTheNextHopUnlessItIsKnown) {
  RouteLearning learning;
  learning.ownAddresses = "10.0.0.1 255.0.0.0|30.0.0.1 255.0.0.0|";
  learning.nextHop = "30.0.0.2";
  std::string list = routeadd(learning, "", "20.0.0.1 255.0.0.0");
  EXPECT_EQ(list, "20.0.0.1 255.0.0.0 30.0.0.2|");
  // Known by its prefix "20." in the list, or "10." among the router's own addresses.
  EXPECT_EQ(routeadd(learning, list, "20.5.0.1 255.0.0.0"), list);
  EXPECT_EQ(routeadd(learning, list, "10.0.0.7 255.0.0.0"), list);
  // Not by text inside an address, a mask or a next hop: "55." is in every mask 255.x, and
  // "168.1." in the next hop 192.168.1.2.
  EXPECT_EQ(routeadd(learning, list, "55.0.0.1 255.0.0.0"), list + "55.0.0.1 255.0.0.0 30.0.0.2|");
  const std::string viaLan = "20.0.0.1 255.0.0.0 192.168.1.2|";
  EXPECT_EQ(routeadd(learning, viaLan, "168.1.0.1 255.255.0.0"),
            viaLan + "168.1.0.1 255.255.0.0 30.0.0.2|");
  // A subnet without a prefix is known by its address value.
  std::string subnet = routeadd(learning, list, "192.168.1.129 255.255.255.128");
  EXPECT_EQ(subnet, list + "192.168.1.129 255.255.255.128 30.0.0.2|");
  EXPECT_EQ(routeadd(learning, subnet, "192.168.1.129 255.255.255.128"), subnet);
}

TEST(RouteTimer, OneComputationForEveryTriggerWithinItsInterval) {
  TemporaryFolder folder;
  testing::FakeShell shell;
  Program program({folder.path(), &shell});
  Lab& lab = program.lab();
  lab.store().writeString("ROA", "route", "stale|");
  lab.timers().start(TimerId::Routes, 100);
  lab.timers().setNow(60);
  lab.timers().start(TimerId::Routes, 100);
  EXPECT_EQ(lab.timers().dueAt(TimerId::Routes), 100);
  lab.timers().fire(TimerId::Routes);
  EXPECT_FALSE(lab.timers().active(TimerId::Routes));
  EXPECT_FALSE(lab.store().hasKey("ROA", "route"));
}

}  // namespace
}  // namespace lanmora
