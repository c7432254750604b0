// What switch commands cost on a fully configured workspace, against one store write (one
// file replacement, the least any configuring command costs). A command that moves eight ports
// writes dozens of keys in one store batch, so it should cost about one write. Displays write
// nothing: even the VLAN table of a VTP client, which searches trunks two switches deep, and
// the 59-line current configuration should cost a small part of one write.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/lab.h"
#include "core/temporary_folder.h"
#include "core/terminal.h"
#include "ratio_reporter.h"
#include "support/fake_shell.h"
#include "switch/switch_displays.h"
#include "switch/switch_interpreter.h"
#include "workspace_fixture.h"

namespace lanmora::bench {
namespace {

// One program folder with a full workspace, switch A a VTP client two trunks away from C.
struct Program {
  Program() : lab({folder.path(), &shell}) {
    Store& store = lab.store();
    fillFullWorkspace(store);
    Store::Batch batch(store);
    auto trunk = [&](const std::string& port, const std::string& far) {
      store.writeString(port.substr(0, 3), port + " to", far);
      for (const std::string& end : {port, far}) {
        store.writeString(end.substr(0, 3), end + " trunk", "yes");
        store.writeString(end.substr(0, 3), end + " dot1q", "yes");
        store.writeString(end.substr(0, 3), end + " trunk allowed", "all");
      }
    };
    trunk("SWAf8", "SWBf1");
    trunk("SWBf8", "SWCf1");
    store.writeString("SWA", "vtp mode", "client");
    store.writeString("SWB", "vtp mode", "client");
    store.writeString("SWC", "vtp mode", "server");
    store.writeString("SWC", "vlan", "1|10|20|30|40|");
  }

  TemporaryFolder folder;
  testing::FakeShell shell;
  Lab lab;
};

Program& program() {
  static Program instance;
  return instance;
}

void BM_OneStoreWrite(benchmark::State& state) {
  Store& store = program().lab.store();
  int i = 0;
  for (auto _ : state)
    store.writeString("SWD", "link-a", std::to_string(++i));
}
BENCHMARK(BM_OneStoreWrite)->Unit(benchmark::kMicrosecond);

void BM_PortRangeIntoVlan(benchmark::State& state) {
  Lab& lab = program().lab;
  Terminal screen;
  const std::string lines[] = {"[Quidway-vlan10]port e0/1 to e0/8",
                               "[Quidway-vlan20]port e0/1 to e0/8"};
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    // The interpreter writes one line's changes as one batch.
    benchmark::DoNotOptimize(swto(lab, screen, lines[odd ? 0 : 1]));
  }
}
BENCHMARK(BM_PortRangeIntoVlan)->Unit(benchmark::kMicrosecond);

void showVlans(benchmark::State& state, const char* sw) {
  Lab& lab = program().lab;
  lab.currentSwitch = sw;
  for (auto _ : state) {
    Terminal screen;
    shvln(lab, screen);
    benchmark::DoNotOptimize(screen.rows().size());
  }
}

void BM_VlanTableOfAServer(benchmark::State& state) {
  showVlans(state, "SWD");
}
BENCHMARK(BM_VlanTableOfAServer)->Unit(benchmark::kMicrosecond);

void BM_VlanTableOfAClientTwoHopsAway(benchmark::State& state) {
  showVlans(state, "SWA");
}
BENCHMARK(BM_VlanTableOfAClientTwoHopsAway)->Unit(benchmark::kMicrosecond);

void BM_CurrentConfiguration(benchmark::State& state) {
  Lab& lab = program().lab;
  lab.currentSwitch = "SWB";
  for (auto _ : state) {
    Terminal screen;
    shrun(lab, screen);
    benchmark::DoNotOptimize(screen.rows().size());
  }
}
BENCHMARK(BM_CurrentConfiguration)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lanmora::bench

int main(int argc, char** argv) {
  using lanmora::bench::Ratio;
  return lanmora::bench::runWithRatios(
      argc, argv,
      {
          {"BM_PortRangeIntoVlan", "BM_OneStoreWrite", "<= 2x", false},
          {"BM_VlanTableOfAClientTwoHopsAway", "BM_OneStoreWrite", ">= 50x", true},
          {"BM_CurrentConfiguration", "BM_OneStoreWrite", ">= 50x", true},
          {"BM_VlanTableOfAClientTwoHopsAway", "BM_VlanTableOfAServer", "<= 5x", false},
      });
}
