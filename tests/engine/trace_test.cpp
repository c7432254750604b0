/*
 * Checks the explanations that go with a ping. Random topologies show that passing a ReachTrace
 * changes neither pcping's answer nor the values left in lab.reach, and hand-built ones break one
 * thing at a time and look for its cause in the deciding line. Further tests cover
 * explainLastPing, which must leave the lab as it found it, and the wording of ports and links.
 * The expected texts are the Chinese sentences shown to the user, so a change of wording in the
 * engine has to be repeated here.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/delivery.h"
#include "engine/reach_trace.h"
#include "engine/reachability.h"
#include "network.h"
#include "random_network.h"

namespace lanmora::testing {
namespace {

// Sets the console kind as well as the host, so that the ping source does not depend on the lab's
// defaults.
void fromHost(Lab& lab, std::string_view host) {
  lab.activeConsoleKind = ConsoleKind::Host;
  lab.currentHost = host;
}

// Asking why never changes the answer, nor what the run leaves for the next one.
TEST(ReachTrace, TracedAndUntracedRunsAgreeOnRandomTopologies) {
  int reachable = 0;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    Network plain;
    Network traced;
    // Equal seeds give both networks the same store, while each keeps its own folder and lab.
    RandomNetwork plainBuilder(plain, seed);
    RandomNetwork tracedBuilder(traced, seed);
    plainBuilder.build();
    tracedBuilder.build();
    std::vector<std::string> targets = plainBuilder.targets();
    // The 40 pings run on the same two labs without a reset, so values left by one ping feed the
    // next, and a difference in them can surface later.
    for (int i = 0; i < 40; ++i) {
      // After building, only plainBuilder draws. Each drawn value goes to both labs, which keeps
      // them in step.
      int kind = plainBuilder.below(3);
      std::string target = plainBuilder.pick(targets);
      for (Network* net : {&plain, &traced}) {
        Lab& lab = net->lab();
        lab.activeConsoleKind = kind == 0   ? ConsoleKind::Host
                                : kind == 1 ? ConsoleKind::Switch
                                            : ConsoleKind::Router;
      }
      // All three devices are drawn whatever the console kind, since a device that is not the
      // source can still matter, as the current switch does through its isolate-user VLAN.
      plain.lab().currentHost = traced.lab().currentHost = plainBuilder.pick(tags::kHosts);
      plain.lab().currentSwitch = traced.lab().currentSwitch = plainBuilder.pick(tags::kSwitches);
      plain.lab().currentRouter = traced.lab().currentRouter = plainBuilder.pick(tags::kRouters);

      ReachTrace trace;
      bool answer = pcping(plain.lab(), plain.lab().pingSource(), target);
      // A mismatch stops the test at once, because later pings on labs that have diverged would
      // tell nothing new.
      ASSERT_EQ(pcping(traced.lab(), traced.lab().pingSource(), target, &trace), answer)
          << "seed " << seed << " ping " << i;
      ASSERT_TRUE(plain.lab().reach == traced.lab().reach) << "seed " << seed << " ping " << i;
      // Successful runs need a deciding line too, not just failed ones.
      ASSERT_FALSE(trace.decidingLine().empty());
      reachable += answer ? 1 : 0;
    }
  }
  // The generator must give both answers often enough for the comparison to mean something.
  EXPECT_GT(reachable, 400);
}

// Two routers joined by a serial link, a host behind each, routing and routes set: PCA reaches
// PCB. Each case breaks one thing and expects the deciding line to name it.
void routedPair(Network& net) {
  net.serialPair({});
  net.host("PCA", "10.0.0.2 255.0.0.0", "10.0.0.1");
  net.host("PCB", "20.0.0.2 255.0.0.0", "20.0.0.1");
  net.routing("ROA");
  net.routing("ROB");
  net.set("ROA", "ip route", "20.0.0.0 255.0.0.0 30.0.0.2|");
  // ROB gets the route back as well, so the pair is complete in both directions before a case
  // breaks something.
  net.set("ROB", "ip route", "10.0.0.0 255.0.0.0 30.0.0.1|");
}

// PCA and PCB on switch SWA (PCA on port 1, PCB on port 2), both in VLAN 2, one network.
void oneSwitch(Network& net) {
  // No device here owns the gateway 10.0.0.1. The hosts share a network, so the reachable case
  // works without it.
  net.host("PCA", "10.0.0.2 255.0.0.0", "10.0.0.1");
  net.host("PCB", "10.0.0.3 255.0.0.0", "10.0.0.1");
  net.cable("SWAf1", "PCA");
  net.cable("SWAf2", "PCB");
  net.set("SWA", "SWAf1", "2");
  net.set("SWA", "SWAf2", "2");
}

TEST(ReachTrace, TheDecidingLineNamesTheCause) {
  // The cause is a piece of text to be found within the deciding line, not the whole line. The
  // build step can be one of the functions above or a lambda that starts from it and then changes
  // the store.
  struct Case {
    const char* name;
    std::function<void(Network&)> build;
    const char* target;
    bool reachable;
    const char* cause;
  };
  const Case cases[] = {
      {"reachable", routedPair, "20.0.0.2", true, "ROB 把数据送到了 20.0.0.2"},
      {"shut port on the way",
       [](Network& net) {
         routedPair(net);
         // The far end of the serial link is shut while ROA's own port stays up, so the line must
         // name ROB rather than ROA.
         net.set("ROB", "s0-shutdown", "down");
       },
       "20.0.0.2", false, "ROB 的 S0 口已关闭"},
      {"missing route",
       [](Network& net) {
         routedPair(net);
         net.set("ROA", "ip route", "");
       },
       "20.0.0.2", false, "ROA 没有到 20.0.0.0 的路由"},
      {"missing gateway",
       [](Network& net) {
         routedPair(net);
         net.set("PCA", "PCA gw", "");
       },
       "20.0.0.2", false, "PCA 没有设置网关"},
      {"gateway in another network",
       [](Network& net) {
         routedPair(net);
         net.set("PCA", "PCA gw", "20.0.0.1");
       },
       "20.0.0.2", false, "PCA 的网关 20.0.0.1 与它的地址不在同一网络"},
      {"filter on the first router",
       [](Network& net) {
         routedPair(net);
         net.set("ROA", "ROAf0 in", "3000@deny ip 10.0.0.0 0.255.255.255 any|");
       },
       "20.0.0.2", false,
       "ROA E0 入方向的访问列表 3000 拒绝 10.0.0.2 → 20.0.0.2（规则“deny ip 10.0.0.0 "
       "0.255.255.255 any”）"},
      {"next router does not route",
       [](Network& net) {
         routedPair(net);
         // ROB has the target's network on its own Ethernet0 and still has to have routing
         // enabled.
         net.set("ROB", "ip routing", "");
       },
       "20.0.0.2", false, "ROB 没有启用 ip routing"},
      {"target's router port shut",
       [](Network& net) {
         routedPair(net);
         net.set("ROB", "f0-shutdown", "down");
       },
       "20.0.0.2", false, "ROB 的 E0 口已关闭"},
      {"source without cable",
       [](Network& net) {
         routedPair(net);
         // Clearing PCA's own key is enough; the key of ROAf0 still names PCA.
         net.set("PCA", "PCA to", "");
       },
       "20.0.0.2", false, "PCA 没有接线"},
      {"target without cable",
       [](Network& net) {
         routedPair(net);
         net.set("PCB", "PCB to", "");
       },
       "20.0.0.2", false, "目标 PCB 没有接线"},
      {"nobody has the address", routedPair, "99.0.0.9", false, "没有哪台设备的地址是 99.0.0.9"},
      {"same VLAN on one switch", oneSwitch, "10.0.0.3", true, "源和目标都在 SWA 的 VLAN 2 中"},
      {"wrong VLAN",
       [](Network& net) {
         oneSwitch(net);
         net.set("SWA", "SWAf2", "3");
       },
       "10.0.0.3", false, "源在 VLAN 2，目标在 VLAN 3，不在同一个 VLAN"},
      {"trunk without the VLAN",
       [](Network& net) {
         oneSwitch(net);
         net.set("PCB", "PCB to", "");
         net.set("SWA", "SWAf2", "1");
         // This rewrites PCB's own cable key, so PCB now hangs behind SWB, on a port that is in
         // VLAN 2 like PCA's.
         net.cable("SWBf1", "PCB");
         net.set("SWB", "SWBf1", "2");
         net.cable("SWAf8", "SWBf8");
         for (std::string_view port : {"SWAf8", "SWBf8"}) {
           net.set(deviceOf(port), std::string(port) + " trunk", "yes");
           // Both ends are complete trunks except that they allow VLAN 3 alone, so the missing
           // VLAN 2 is the one cause left.
           net.set(deviceOf(port), std::string(port) + " trunk allowed", "3");
           net.set(deviceOf(port), std::string(port) + " dot1q", "yes");
         }
       },
       "10.0.0.3", false, "链路 SWA E0/8 → SWB E0/8 不在 VLAN 2 中，也不是承载它的 trunk"},
  };
  for (const Case& c : cases) {
    // A new network for each case keeps one case's change out of the next.
    Network net;
    c.build(net);
    fromHost(net.lab(), "PCA");
    ReachTrace trace;
    EXPECT_EQ(pcping(net.lab(), net.lab().pingSource(), c.target, &trace), c.reachable) << c.name;
    // The trace was filled by the pcping call above, so that check has to come first.
    EXPECT_NE(trace.decidingLine().find(c.cause), std::string::npos)
        << c.name << ": " << trace.decidingLine();
  }
}

TEST(ReachTrace, TheLastPingIsExplainedWithoutTouchingTheSharedValues) {
  Network net;
  routedPair(net);
  Lab& lab = net.lab();
  fromHost(lab, "PCA");
  ASSERT_TRUE(pcping(lab, lab.pingSource(), "20.0.0.2"));
  // A copy taken before explaining, to compare with afterwards.
  ReachabilityValues left = lab.reach;
  // The console and the host move away from the ping's source, so the explanation must rely on the
  // recorded ping and not on the current selection.
  lab.activeConsoleKind = ConsoleKind::Router;
  lab.currentHost = "PCC";

  ReachTrace trace = explainLastPing(lab);
  ASSERT_FALSE(trace.lines().empty());
  EXPECT_EQ(trace.lines().front(), "问题：从 PCA ping 20.0.0.2");
  EXPECT_EQ(trace.decidingLine(), "ROB 把数据送到了 20.0.0.2");
  // Explaining must restore or leave alone both the reach values and the console selection.
  EXPECT_TRUE(lab.reach == left);
  EXPECT_EQ(lab.activeConsoleKind, ConsoleKind::Router);
  EXPECT_EQ(lab.currentHost, "PCC");

  // A change since the ping is explained as things are now, and said so.
  net.set("ROB", "s0-shutdown", "down");
  trace = explainLastPing(lab);
  EXPECT_EQ(trace.decidingLine(), "ROB 的 S0 口已关闭");
  // The note about the changed configuration is the last line, after the deciding one.
  EXPECT_EQ(trace.lines().back(), "（那次 ping 之后配置已有改动，以上按现在的配置说明）");
}

TEST(ReachTrace, NothingToExplainBeforeTheFirstPing) {
  Network net;
  // A new lab has no recorded ping, so the trace comes back empty.
  EXPECT_TRUE(explainLastPing(net.lab()).lines().empty());
}

TEST(PortName, NamesPortsAsTheWorkspaceShowsThem) {
  EXPECT_EQ(portName("ROAs0"), "ROA S0");
  // Ethernet ports are stored with the letter f and shown with E; a router port shows just its
  // number, a switch port gets "0/" before it.
  EXPECT_EQ(portName("ROAf0"), "ROA E0");
  EXPECT_EQ(portName("ROBf1"), "ROB E1");
  EXPECT_EQ(portName("SWCf3"), "SWC E0/3");
  EXPECT_EQ(portName("PCB"), "PCB");
  // PCI is the one host tag here that is not shown as itself.
  EXPECT_EQ(portName("PCI"), "Internet");
}

// A link says what it is for the VLAN of the walk, in the words of the switch displays.
TEST(LinkSentence, SaysWhatTheLinkIsForTheVlan) {
  // SWAf8 to SWBf8 between two switches, SWAf1 to ROAf0 to a router.
  auto trunk = [](Network& net, std::string_view port, std::string_view allowed) {
    // These are the same three keys the trunk case of the ping test writes. The allowed value is a
    // VLAN list or "all".
    net.set(deviceOf(port), std::string(port) + " trunk", "yes");
    net.set(deviceOf(port), std::string(port) + " trunk allowed", allowed);
    net.set(deviceOf(port), std::string(port) + " dot1q", "yes");
  };
  struct Case {
    const char* name;
    std::function<void(Network&)> build;
    const char* near;
    const char* far;
    // This is the VLAN being walked, which need not be that of either end.
    const char* vlan;
    const char* sentence;
  };
  // A switch port with no VLAN key counts as an access port of VLAN 1, which explains the cases
  // that set nothing on an end. When the two ends differ, the sentence describes them one by one.
  // A router end is named but not described.
  const Case cases[] = {
      {"access link of VLAN 1", [](Network&) {}, "SWAf8", "SWBf8", "1",
       "链路 SWA E0/8 → SWB E0/8：access 链路，属于 VLAN 1"},
      {"access link of VLAN 3",
       [](Network& net) {
         net.set("SWA", "SWAf8", "3");
         net.set("SWB", "SWBf8", "3");
       },
       "SWAf8", "SWBf8", "3", "链路 SWA E0/8 → SWB E0/8：access 链路，属于 VLAN 3"},
      {"ends in two VLANs", [](Network& net) { net.set("SWB", "SWBf8", "3"); }, "SWAf8", "SWBf8",
       "1",
       "链路 SWA E0/8 → SWB E0/8：SWA E0/8 是 VLAN 1 的 access 口，SWB E0/8 是 VLAN 3 的 access "
       "口"},
      {"trunk carrying the VLAN",
       [&](Network& net) {
         trunk(net, "SWAf8", "3");
         // "all" includes VLAN 3, so the ends agree although their lists differ.
         trunk(net, "SWBf8", "all");
       },
       "SWAf8", "SWBf8", "3", "链路 SWA E0/8 → SWB E0/8：trunk，承载 VLAN 3"},
      {"one trunk end without the VLAN",
       [&](Network& net) {
         trunk(net, "SWAf8", "3");
         // SWBf8 allows VLAN 2 alone, so it is a trunk that does not carry the walked VLAN 3.
         trunk(net, "SWBf8", "2");
       },
       "SWAf8", "SWBf8", "3",
       "链路 SWA E0/8 → SWB E0/8：SWA E0/8 是承载 VLAN 3 的 trunk 口，SWB E0/8 是 trunk 口，"
       "但不承载 VLAN 3"},
      {"trunk facing an access port", [&](Network& net) { trunk(net, "SWAf8", "3"); }, "SWAf8",
       "SWBf8", "3",
       "链路 SWA E0/8 → SWB E0/8：SWA E0/8 是承载 VLAN 3 的 trunk 口，SWB E0/8 是 VLAN 1 的 "
       "access 口"},
      {"to a router", [](Network&) {}, "SWAf1", "ROAf0", "1",
       "链路 SWA E0/1 → ROA E0：SWA E0/1 是 VLAN 1 的 access 口"},
  };
  for (const Case& c : cases) {
    Network net;
    // The cable comes first and the build step then changes port settings on top of it.
    net.cable(c.near, c.far);
    c.build(net);
    Link link = walkLink(net.store(), c.near, c.far, c.vlan);
    // The link must come from walkLink with the same ports and VLAN. The near port is the one the
    // sentence names first.
    EXPECT_EQ(linkSentence(net.store(), c.near, c.far, link, c.vlan), c.sentence) << c.name;
  }
}

}  // namespace
}  // namespace lanmora::testing
