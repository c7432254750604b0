#include "engine/lookup.h"

#include <gtest/gtest.h>

#include "network.h"

namespace lanmora {
namespace {

using testing::Network;

TEST(Searchjk, FindsTheOwningPortInSearchOrder) {
  Network net;
  net.address("ROBf0", "10.0.0.1 255.0.0.0");
  net.address("ROBf0a", "10.1.1.1 255.255.255.0");
  net.address("ROBs1b", "10.2.2.1 255.255.255.0");
  net.address("SWCv3", "172.16.0.3 255.255.0.0");
  net.address("SWDf4", "172.17.0.4 255.255.0.0");
  net.address("SWE", "172.18.0.5 255.255.0.0");
  // One address on three devices of letter A and on a host of letter B.
  for (const char* port : {"PCA", "SWA", "ROAs1", "PCB"})
    net.address(port, "192.168.0.9 255.255.255.0");

  struct Case {
    const char* address;
    const char* port;
    const char* matched;
  };
  const Case cases[] = {
      {"10.0.0.1", "ROBf0", "10.0.0.1 255.0.0.0"},
      // A sub-interface is found as its parent port, with its own address value.
      {"10.1.1.1", "ROBf0", "10.1.1.1 255.255.255.0"},
      {"10.2.2.1", "ROBs1", "10.2.2.1 255.255.255.0"},
      {"172.16.0.3", "SWCv3", "172.16.0.3 255.255.0.0"},
      {"172.17.0.4", "SWDf4", "172.17.0.4 255.255.0.0"},
      {"172.18.0.5", "SWE", "172.18.0.5 255.255.0.0"},
      // The host before the switch before the router, and letter A before letter B.
      {"192.168.0.9", "PCA", "192.168.0.9 255.255.255.0"},
      // The comparison is exact.
      {"10.0.0.10", "", ""},
      {"10.0.0", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(searchjk(net.lab(), c.address), c.port) << c.address;
    EXPECT_EQ(net.lab().reach.matchedAddress, c.matched) << c.address;
  }

  net.address("PCA", "");
  EXPECT_EQ(searchjk(net.lab(), "192.168.0.9"), "SWA");
  net.address("SWA", "");
  EXPECT_EQ(searchjk(net.lab(), "192.168.0.9"), "ROAs1");
  net.address("ROAs1", "");
  EXPECT_EQ(searchjk(net.lab(), "192.168.0.9"), "PCB");
}

TEST(Searchjk, OnlyAddressesWithAMaskAreFoundAndNamesAreNotLookedUp) {
  Network net;
  net.address("PCC", "10.0.0.5");
  EXPECT_EQ(searchjk(net.lab(), "10.0.0.5"), "");

  net.address("PCD", "abc 255.0.0.0");
  net.lab().reach.matchedAddress = "left by the last search";
  EXPECT_EQ(searchjk(net.lab(), "abc"), "");
  EXPECT_EQ(searchjk(net.lab(), ""), "");
  EXPECT_EQ(net.lab().reach.matchedAddress, "left by the last search");
}

TEST(Findro, LooksBehindANeighbouringSwitchBeforeLaterPorts) {
  Network net;
  net.cable("SWAf1", "SWBf1");
  net.cable("ROAf0", "SWAf5");
  net.cable("SWBf3", "ROBf0");
  net.cable("SWAf8", "PCA");
  // Port 1 comes before port 5: the neighbouring switch's router is found first.
  EXPECT_EQ(findro(net.store(), "SWAf8"), "ROBf0");
  EXPECT_EQ(findro(net.store(), "SWAf8f"), "ROBf0");
  // Without a router behind the neighbour, port 5's router.
  net.set("SWB", "SWBf3 to", "");
  EXPECT_EQ(findro(net.store(), "SWAf8"), "ROAf0");
  // The neighbour's hosts and its port back are passed over.
  net.cable("SWBf2", "PCB");
  EXPECT_EQ(findro(net.store(), "SWAf8"), "ROAf0");
}

TEST(Findro, NeverAnswersThePortTheSearchCameIn) {
  Network net;
  net.cable("ROCf0", "SWCf2");
  net.cable("SWCf1", "PCC");
  EXPECT_EQ(findro(net.store(), "SWCf2"), "");
  EXPECT_EQ(findro(net.store(), "SWCf2f"), "");
  EXPECT_EQ(findro(net.store(), "SWCf1"), "ROCf0");
}

TEST(Ckjk, ALinkIsUsableWhenBothEndsAreUpAndInOneNetwork) {
  struct Case {
    const char* name;
    const char* stateB;
    const char* addressB;
    bool unusable;
  };
  const Case cases[] = {
      {"usable", "up", "30.0.0.2 255.0.0.0", false},
      {"different networks", "up", "31.0.0.2 255.0.0.0", true},
      {"far end shut down", "down", "30.0.0.2 255.0.0.0", true},
      {"far end without state", "", "30.0.0.2 255.0.0.0", true},
      {"far end without address", "up", "", true},
  };
  for (const Case& c : cases) {
    Network net;
    net.routerPort("ROAs0", "30.0.0.1 255.0.0.0");
    net.cable("ROAs0", "ROBs0");
    net.address("ROBs0", c.addressB);
    net.set("ROB", "s0-shutdown", c.stateB);
    EXPECT_EQ(ckjk(net.store(), "ROAs0", "ROBs0"), c.unusable) << c.name;
    EXPECT_EQ(ckjk(net.store(), "ROBs0", "ROAs0"), c.unusable) << c.name;
  }
}

}  // namespace
}  // namespace lanmora
