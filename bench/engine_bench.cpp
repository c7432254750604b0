// The network engine on a fully built workspace: pings and the dynamic-route pass against the
// same calls paying a scan of the file for every read (the classic profile-file way), and the
// engine's reads against a bare hash map (the limit).
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/device.h"
#include "core/lab.h"
#include "core/temporary_folder.h"
#include "engine/dynamic_routes.h"
#include "engine/reach_trace.h"
#include "engine/reachability.h"
#include "profile_reader.h"
#include "ratio_reporter.h"
#include "support/fake_shell.h"
#include "workspace_fixture.h"

namespace lanmora::bench {
namespace {

// Six routers in a chain over serial links (ROA s1 - ROB s0, ..., ROE s1 - ROF s0), each with a
// LAN 192.168.N.0/24 on Ethernet0, cabled to port 1 of its own switch (SWA for ROA ... SWF for
// ROF); static routes to every LAN along the chain; RIP on ROA, ROB and ROC; filters on ROB's
// and ROD's Serial0; VLANs 1, 10 and 20 on every switch and trunks between neighbouring
// switches; eight hosts; the layout and notes.
void fillChainWorkspace(Store& store) {
  Store::Batch batch(store);
  for (int n = 1; n <= 6; ++n) {
    std::string r(tags::kRouters[n - 1]);
    std::string s(tags::kSwitches[n - 1]);
    std::string lan = "192.168." + std::to_string(n) + ".";
    store.writeString(r, "hostname:", "R" + std::to_string(n));
    store.writeString(r, "ip routing", "yes");
    store.writeString(r, r + "f0 ip", lan + "1 255.255.255.0");
    store.writeString(r, "f0-shutdown", "up");
    store.writeString(r, r + "f0 to", s + "f1f");
    store.writeString(s, s + "f1 to", r + "f0");
    if (n < 6) {
      std::string next(tags::kRouters[n]);
      std::string link = "10.0." + std::to_string(n) + ".";
      store.writeString(r, r + "s1 ip", link + "1 255.255.255.0");
      store.writeString(r, "s1-shutdown", "up");
      store.writeString(r, "s1 clock", "64000");
      store.writeString(r, r + "s1 to", next + "s0f");
      store.writeString(next, next + "s0 to", r + "s1");
      store.writeString(next, next + "s0 ip", link + "2 255.255.255.0");
      store.writeString(next, "s0-shutdown", "up");
    }
    std::string routes;
    for (int other = 1; other <= 6; ++other) {
      if (other == n) continue;
      std::string via =
          other > n ? "10.0." + std::to_string(n) + ".2" : "10.0." + std::to_string(n - 1) + ".1";
      routes += "192.168." + std::to_string(other) + ".0 255.255.255.0 " + via + "|";
    }
    store.writeString(r, "ip route", routes);
    if (n <= 3) {
      store.writeString(r, "rip", "yes");
      store.writeString(r, "network", "all|");
    }
    store.writeString(r, "vty-passwd", "123456");
    store.writeString(r, "vty-login", "login");
    store.writeString(r, "s-password:", "abcd");
    for (std::string_view tag : tags::kRouterInterfaces) {
      store.writeString(r, r + std::string(tag) + "x", std::to_string(100 + 40 * n));
      store.writeString(r, r + std::string(tag) + "y", std::to_string(80 + 60 * n));
    }

    store.writeString(s, "vlan", "1|10|20|");
    store.writeString(s, "1", s + "f1|" + s + "f2|" + s + "f3|" + s + "f7|" + s + "f8|");
    store.writeString(s, "10", s + "f4|" + s + "f5|");
    store.writeString(s, "20", s + "f6|");
    for (std::string_view port : {"f4", "f5"})
      store.writeString(s, s + std::string(port), "10");
    store.writeString(s, s + "f6", "20");
    store.writeString(s, s + "f7 trunk", "yes");
    store.writeString(s, s + "f7 trunk allowed", "all");
    store.writeString(s, s + "f7 dot1q", "yes");
    store.writeString(s, s + " ip", lan + "250 255.255.255.0");
    store.writeString(s, s + "v1 ip", lan + "250 255.255.255.0");
    store.writeString(s, s + " gw", lan + "1");
    store.writeString(s, "sw-vlan", "1");
    for (std::string_view tag : tags::kSwitchInterfaces) {
      store.writeString(s, s + std::string(tag) + "x", std::to_string(300 + 21 * n));
      store.writeString(s, s + std::string(tag) + "y", std::to_string(90 + 60 * n));
    }
  }
  // Trunks between SWA-SWB, SWC-SWD and SWE-SWF on port 7.
  for (int n = 0; n < 6; n += 2) {
    std::string a(tags::kSwitches[n]);
    std::string b(tags::kSwitches[n + 1]);
    store.writeString(a, a + "f7 to", b + "f7f");
    store.writeString(b, b + "f7 to", a + "f7");
  }
  // Hosts: PCA and PCB on SWA, PCC..PCF on SWB..SWE, PCG and PCH on SWF (PCH in VLAN 20).
  const std::pair<const char*, int> placement[] = {{"SWAf2", 1}, {"SWAf3", 1}, {"SWBf2", 2},
                                                   {"SWCf2", 3}, {"SWDf2", 4}, {"SWEf2", 5},
                                                   {"SWFf2", 6}, {"SWFf6", 6}};
  for (int i = 0; i < 8; ++i) {
    std::string h(tags::kHosts[static_cast<std::size_t>(i)]);
    auto [port, lan] = placement[i];
    std::string net = "192.168." + std::to_string(lan) + ".";
    store.writeString(h, h + " ip", net + std::to_string(11 + i) + " 255.255.255.0");
    store.writeString(h, h + " gw", net + "1");
    store.writeString(std::string(deviceOf(port)), std::string(port) + " to", h + "f");
    store.writeString(h, h + " to", port);
    store.writeString(h, h + "x", std::to_string(600 + 10 * i));
    store.writeString(h, h + "y", std::to_string(100 + 50 * i));
  }
  // Filters on two hops of the chain.
  store.writeString("ROB", "ROBs0 in",
                    "3000@permit ip 192.168.0.0 0.0.255.255 any|deny ip any any|");
  store.writeString("ROD", "RODs0 in",
                    "3001@deny ip 172.16.0.0 0.0.255.255 any|permit ip any any|");
  store.writeString("ROB", "firewall default", "deny");
  fillLayoutAndNotes(store);
}

// One program on the chain workspace, shared by every benchmark of the run.
struct Bench {
  Bench() : lab({folder.path(), &shell}) {
    fillChainWorkspace(lab.store());
    computeRoutes(lab);
  }
  TemporaryFolder folder;
  lanmora::testing::FakeShell shell;
  Lab lab;
  PingSource fromPca = PingSource{}.askedFrom(ConsoleKind::Host, "PCA");
};

Bench& bench() {
  static Bench instance;
  return instance;
}

// PCA to PCG: six routers, through both filters. PCA to PCH: the same way, then refused by
// the VLAN of PCH's switch port.
constexpr const char* kReachable = "192.168.6.17";
constexpr const char* kUnreachable = "192.168.6.18";

struct ReadSet;
const ReadSet& readSet();
void profileReads(std::size_t count);

// Runs `call` on the store as it is, or as it would cost with every read scanning the file:
// the call, then as many profile reads as the call made, taken in turn from the workspace's
// keys and as many absent ones.
template <typename Call>
void measure(benchmark::State& state, bool profileReading, Call call) {
  Store& store = bench().lab.store();
  std::size_t before = store.readCount();
  call();
  std::size_t readsPerCall = store.readCount() - before;
  if (profileReading) readSet();
  std::size_t readsBefore = store.readCount();
  for (auto _ : state) {
    call();
    if (profileReading) profileReads(readsPerCall);
  }
  state.counters["reads"] = benchmark::Counter(static_cast<double>(store.readCount() - readsBefore),
                                               benchmark::Counter::kAvgIterations);
}

void pingOnce(const char* target, bool expected) {
  bool reachable = pcping(bench().lab, bench().fromPca, target);
  if (reachable != expected) std::abort();  // the fixture no longer shows what it should
  benchmark::DoNotOptimize(reachable);
}

void BM_PcpingReachable(benchmark::State& state) {
  measure(state, false, [] { pingOnce(kReachable, true); });
}
BENCHMARK(BM_PcpingReachable)->Unit(benchmark::kMicrosecond);

// The same ping asked why: every step written down as a sentence.
void BM_PcpingReachableTraced(benchmark::State& state) {
  measure(state, false, [] {
    ReachTrace trace;
    if (!pcping(bench().lab, bench().fromPca, kReachable, &trace)) std::abort();
    benchmark::DoNotOptimize(trace.lines().size());
  });
}
BENCHMARK(BM_PcpingReachableTraced)->Unit(benchmark::kMicrosecond);

void BM_PcpingReachableProfile(benchmark::State& state) {
  measure(state, true, [] { pingOnce(kReachable, true); });
}
BENCHMARK(BM_PcpingReachableProfile)->Unit(benchmark::kMicrosecond);

void BM_PcpingUnreachable(benchmark::State& state) {
  measure(state, false, [] { pingOnce(kUnreachable, false); });
}
BENCHMARK(BM_PcpingUnreachable)->Unit(benchmark::kMicrosecond);

void BM_PcpingUnreachableProfile(benchmark::State& state) {
  measure(state, true, [] { pingOnce(kUnreachable, false); });
}
BENCHMARK(BM_PcpingUnreachableProfile)->Unit(benchmark::kMicrosecond);

// The dynamic-route pass as the drawing pass runs it: the routes come out as they were.
void BM_ComputeRoutes(benchmark::State& state) {
  measure(state, false, [] { computeRoutes(bench().lab); });
}
BENCHMARK(BM_ComputeRoutes)->Unit(benchmark::kMicrosecond);

void BM_ComputeRoutesProfile(benchmark::State& state) {
  measure(state, true, [] { computeRoutes(bench().lab); });
}
BENCHMARK(BM_ComputeRoutesProfile)->Unit(benchmark::kMicrosecond);

// The pass after a change: ROB's LAN interface goes down and comes up again, so every other
// pass writes new lists (and the file) and the next brings the old ones back.
void BM_ComputeRoutesChanging(benchmark::State& state) {
  Store& store = bench().lab.store();
  bool up = true;
  measure(state, false, [&] {
    up = !up;
    store.writeString("ROB", "f0-shutdown", up ? "up" : "down");
    computeRoutes(bench().lab);
  });
  store.writeString("ROB", "f0-shutdown", "up");
  computeRoutes(bench().lab);
}
BENCHMARK(BM_ComputeRoutesChanging)->Unit(benchmark::kMicrosecond);

// The reads of one reachable ping, as a rotation over the workspace's keys and as many absent
// ones (the engine asks for many keys a device does not have), on the store and on a bare map.
struct ReadSet {
  std::vector<std::pair<std::string, std::string>> keys;  // section, key
  std::vector<std::string> joined;                        // section + "\x1f" + key
  std::unordered_map<std::string, std::string> map;
  std::size_t readsPerPing = 0;
};

const ReadSet& readSet() {
  static const ReadSet set = [] {
    ReadSet result;
    Store& store = bench().lab.store();
    for (const std::string& section : store.sectionNames()) {
      for (const auto& [key, value] : store.entries(section)) {
        result.keys.emplace_back(section, key);
        result.keys.emplace_back(section, key + " absent");
        result.map[section + "\x1f" + key] = value;
      }
    }
    for (const auto& [section, key] : result.keys)
      result.joined.push_back(section + "\x1f" + key);
    std::size_t before = store.readCount();
    pingOnce(kReachable, true);
    result.readsPerPing = store.readCount() - before;
    return result;
  }();
  return set;
}

void profileReads(std::size_t count) {
  const ReadSet& set = readSet();
  const std::filesystem::path& file = bench().lab.store().file();
  static std::size_t next = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto& [section, key] = set.keys[next];
    benchmark::DoNotOptimize(profileRead(file, section, key));
    next = next + 1 == set.keys.size() ? 0 : next + 1;
  }
}

void BM_StoreReadsOfOnePing(benchmark::State& state) {
  const ReadSet& set = readSet();
  const Store& store = bench().lab.store();
  std::size_t next = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < set.readsPerPing; ++i) {
      const auto& [section, key] = set.keys[next];
      benchmark::DoNotOptimize(store.readString(section, key));
      next = next + 1 == set.keys.size() ? 0 : next + 1;
    }
  }
  state.counters["reads"] = static_cast<double>(set.readsPerPing);
}
BENCHMARK(BM_StoreReadsOfOnePing)->Unit(benchmark::kMicrosecond);

void BM_MapReadsOfOnePing(benchmark::State& state) {
  const ReadSet& set = readSet();
  std::size_t next = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < set.readsPerPing; ++i) {
      auto found = set.map.find(set.joined[next]);
      benchmark::DoNotOptimize(found == set.map.end() ? std::string() : found->second);
      next = next + 1 == set.joined.size() ? 0 : next + 1;
    }
  }
  state.counters["reads"] = static_cast<double>(set.readsPerPing);
}
BENCHMARK(BM_MapReadsOfOnePing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lanmora::bench

int main(int argc, char** argv) {
  using lanmora::bench::Ratio;
  return lanmora::bench::runWithRatios(
      argc, argv,
      {
          {"BM_PcpingReachable", "BM_PcpingReachableProfile", ">= 500x", true},
          {"BM_PcpingUnreachable", "BM_PcpingUnreachableProfile", ">= 500x", true},
          {"BM_ComputeRoutes", "BM_ComputeRoutesProfile", ">= 500x", true},
          {"BM_StoreReadsOfOnePing", "BM_MapReadsOfOnePing", "<= 3x", false},
          {"BM_PcpingReachable", "BM_MapReadsOfOnePing",
           "<= 3x, per read with the engine's own work", false},
          {"BM_PcpingReachableTraced", "BM_PcpingReachable", "asking why, against not asking",
           false},
      });
}
