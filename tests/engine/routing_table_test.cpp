#include "engine/routing_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "network.h"

namespace lanmora {
namespace {

using testing::Network;
using Lines = std::vector<std::string>;

TEST(Shiprou, WithoutRoutingOnlyTheHeadersAndTheNotice) {
  Network net;
  net.routerPort("ROAf0", "10.0.0.1 255.0.0.0");
  net.cable("ROAf0", "PCA");
  EXPECT_EQ(shiprou(net.lab()),
            (Lines{"Routing Table:", "Destination/Mask  Proto  perf  Mertic  Nexthop  interface",
                   "ip routing is not set", ""}));
}

TEST(Shiprou, DirectStaticAndLearntRowsInStoreOrder) {
  Network net;
  net.lab().currentRouter = "ROA";
  net.routing("ROA");
  net.routerPort("ROAf0", "10.0.0.1 255.0.0.0");
  net.cable("ROAf0", "PCA");
  net.routerPort("ROAf1", "172.16.0.1 255.255.0.0");
  net.cable("ROAf1", "SWAf1");
  net.routerPort("ROAs0", "30.0.0.1 255.255.255.128");
  net.cable("ROAs0", "ROBs0");
  net.routerPort("ROAs1", "40.0.0.1 255.0.0.0");  // up, but no cable: no row
  net.routerPort("ROBs0", "30.0.0.2 255.255.255.128");
  net.routerPort("ROBf0", "20.0.0.1 255.0.0.0");
  net.address("ROCs1", "70.0.0.2 255.0.0.0");      // shut down
  net.routerPort("RODf1", "80.0.0.2 255.0.0.0");   // up, no cable
  net.address("PCB", "30.0.0.3 255.255.255.128");  // a host as next hop
  net.set("ROA", "ip route",
          "20.0.0.0 255.0.0.0 30.0.0.2|50.0.0.0 255.0.0.0 30.0.0.2|0.0.0.0 0.0.0.0 30.0.0.2|"
          "60.0.0.0 255.0.0.0 99.9.9.9|70.0.0.0 255.0.0.0 70.0.0.2|80.0.0.0 255.0.0.0 80.0.0.2|"
          "90.0.0.0 255.255.255.128 30.0.0.2|95.0.0.0 255.0.0.0 30.0.0.3|");
  net.set("ROA", "route",
          "20.0.0.1 255.0.0.0 30.0.0.2|85.0.0.1 255.0.0.0 80.0.0.2|86.0.0.1 255.0.0.0 99.9.9.9|");
  EXPECT_EQ(
      shiprou(net.lab()),
      (Lines{
          "Routing Table:",
          "Destination/Mask  Proto  perf  Mertic  Nexthop  interface",
          "   10.0.0.0/8       Direct    0       0     127.0.0.1  FastEthernet0/0",
          "   172.16.0.0/16       Direct    0       0     127.0.0.1  FastEthernet0/1",
          "   30.0.0.0/25       Direct    0       0     127.0.0.1  Serial0/0",
          // The next hop's router is connected to 20.0.0.0/8: metric 1; to 50.0.0.0/8 it is not.
          "   20.0.0.0/8       Static    60      1     30.0.0.2  Serial0/0",
          "   50.0.0.0/8       Static    60      2     30.0.0.2  Serial0/0",
          "   0.0.0.0/0       Static    60      2     30.0.0.2  Serial0/0",
          "   60.0.0.0/8       Static    60      x           next hop error!   ",
          "   70.0.0.0/8       Static    60      1           shutdown  Serial0/1",
          "   80.0.0.0/8       Static    60      1          no connect  FastEthernet0/1",
          "   90.0.0.0/25       Static    60      2     30.0.0.2  Serial0/0",
          "   95.0.0.0/8       Static    60      2           shutdown  connect error!",
          // Learnt routes whose next hop leads to no cable are left out.
          "   20.0.0.0/8        RIP     100     1     30.0.0.2  Serial0/0",
          "",
      }));

  // A shut interface loses its direct row.
  net.set("ROA", "f1-shutdown", "down");
  Lines lines = shiprou(net.lab());
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "   172.16.0.0/16       Direct    0       0     127.0.0.1  FastEthernet0/1"),
            0);
}

TEST(Netmk, ShowsTheLengthOfTheMask) {
  struct Case {
    const char* text;
    const char* length;
  };
  const Case cases[] = {
      {"10.0.0.1 255.0.0.0", "/8"},
      {"10.0.0.1 255.255.0.0", "/16"},
      {"10.0.0.1 255.255.255.0", "/24"},
      {"10.0.0.1 255.255.255.128", "/25"},
      {"10.0.0.1 255.255.255.252", "/30"},
      {"10.0.0.1 255.255.255.255", "/32"},
      {"192.168.10.128 255.255.255.192 30.0.0.2", "/26"},  // a route item: mask, next hop
      {"0.0.0.0 0.0.0.0 30.0.0.2", "/0"},                  // a default route
      {"172.16.0.0 255.240.0.0 30.0.0.2", "/12"},
      // No mask, or a text that is none: ones after a zero, a part out of range or missing.
      {"10.0.0.1 255.0.255.0", "/xx"},
      {"10.0.0.1 256.0.0.0", "/xx"},
      {"10.0.0.1 255.255.0", "/xx"},
      {"10.0.0.1 255.255.0.0.0", "/xx"},
      {"10.0.0.1 255.255.x.0", "/xx"},
      {"10.0.0.1", "/xx"},
      {"", "/xx"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(netmk(c.text), c.length) << c.text;
}

TEST(Metric, UnknownNextHopIsX) {
  Network net;
  EXPECT_EQ(metric(net.lab(), "10.0.0.0 255.0.0.0 1.2.3.4"), "x");
  EXPECT_EQ(metric(net.lab(), "10.0.0.0 255.0.0.0"), "x");
  // A sub-interface of the next hop's router counts as connected.
  net.address("ROBs0", "30.0.0.2 255.0.0.0");
  net.address("ROBf1b", "10.5.0.1 255.0.0.0");
  EXPECT_EQ(metric(net.lab(), "10.0.0.0 255.0.0.0 30.0.0.2"), "1");
}

}  // namespace
}  // namespace lanmora
