// The router console's cost per key must not grow with the screen: a letter typed on a screen
// of 20,000 lines against one of 20 lines. Nor with the line: a letter typed at the end of a
// line of 200,000 characters against one of 20, in the router, switch and host consoles.
// Beside them, one address command through the interpreter against the single store write it
// cannot do without. On a busy machine run it with --benchmark_repetitions=6
// --benchmark_enable_random_interleaving=true: the fastest of the repetitions counts.
#include <benchmark/benchmark.h>

#include <string>

#include "core/keys.h"
#include "core/lab.h"
#include "core/temporary_folder.h"
#include "host/host_console.h"
#include "ratio_reporter.h"
#include "router/interpreter.h"
#include "router/router_console.h"
#include "support/fake_shell.h"
#include "switch/switch_console.h"
#include "workspace_fixture.h"

namespace lanmora::bench {
namespace {

struct Program {
  TemporaryFolder folder;
  testing::FakeShell shell;
  Lab lab{LabOptions{folder.path(), &shell}};
};

// Letters typed one after another; every 40 of them Ctrl+Z starts a fresh prompt line, as
// a person's lines stay short.
void BM_KeyLetter(benchmark::State& state) {
  Program program;
  Rows transcript(static_cast<std::size_t>(state.range(0)),
                  "[Quidway-Ethernet0]ip address 10.0.0.1 255.255.255.0");
  transcript.back() = "[Quidway]";
  program.lab.transcript("ROA") = transcript;
  RouterConsole console(program.lab);
  console.open("ROA");
  Key letter = *keyForCharacter("a");
  Key leave = *keyNamed("Ctrl+Z");
  int typed = 0;
  for (auto _ : state) {
    console.keyDown(letter);
    console.keyUp(letter);
    if (++typed == 40) {
      console.keyDown(leave);
      console.keyUp(leave);
      typed = 0;
    }
  }
  benchmark::DoNotOptimize(console.screen().lineCount());
}
BENCHMARK(BM_KeyLetter)->Arg(20)->Arg(20000);

// Letters typed at the end of a line that holds `state.range(0)` characters after its prompt.
// Every 256 letters the line is set back to its first length, outside the timing, so that it
// stays as long as it was; two letters typed then let the strings take their room for growth.
template <class TypedConsole>
void keyOnLongLine(benchmark::State& state, const std::string& tag, const std::string& prompt) {
  Program program;
  std::string line = prompt + std::string(static_cast<std::size_t>(state.range(0)), 'a');
  program.lab.transcript(tag) = Rows{"", line};
  TypedConsole console(program.lab);
  console.open(tag);
  Key letter = *keyForCharacter("a");
  auto setBack = [&] {
    program.lab.transcript(tag) = Rows{"", line};
    console.open(tag);
    for (int i = 0; i < 2; ++i) {
      console.keyDown(letter);
      console.keyUp(letter);
    }
  };
  setBack();
  int typed = 0;
  for (auto _ : state) {
    console.keyDown(letter);
    console.keyUp(letter);
    if (++typed == 256) {
      state.PauseTiming();
      setBack();
      typed = 0;
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(console.screen().lastLine().size());
}

void BM_RouterKeyOnLine(benchmark::State& state) {
  keyOnLongLine<RouterConsole>(state, "ROA", "[Quidway]");
}
void BM_SwitchKeyOnLine(benchmark::State& state) {
  keyOnLongLine<SwitchConsole>(state, "SWA", "[Quidway]");
}
void BM_HostKeyOnLine(benchmark::State& state) {
  keyOnLongLine<HostConsole>(state, "PCA", "[root@PCA root]# ");
}
BENCHMARK(BM_RouterKeyOnLine)->Arg(20)->Arg(2000)->Arg(200000);
BENCHMARK(BM_SwitchKeyOnLine)->Arg(20)->Arg(2000)->Arg(200000);
BENCHMARK(BM_HostKeyOnLine)->Arg(20)->Arg(2000)->Arg(200000);

// Two addresses in turn, so that every command changes the store.
constexpr const char* kAddressCommands[] = {"[Quidway-Ethernet0]ip address 10.0.0.1 24",
                                            "[Quidway-Ethernet0]ip address 10.0.0.2 24"};
constexpr const char* kAddressValues[] = {"10.0.0.1 255.255.255.0", "10.0.0.2 255.255.255.0"};

void BM_IntoAddressCommand(benchmark::State& state) {
  Program program;
  fillFullWorkspace(program.lab.store());
  program.lab.interfaceTag = "f0";
  Terminal screen;
  std::size_t turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(router::into(program.lab, screen, kAddressCommands[turn]));
    turn ^= 1;
  }
}
BENCHMARK(BM_IntoAddressCommand)->Unit(benchmark::kMicrosecond);

void BM_StoreWriteAddress(benchmark::State& state) {
  Program program;
  fillFullWorkspace(program.lab.store());
  std::size_t turn = 0;
  for (auto _ : state) {
    program.lab.store().writeString("ROA", "ROAf0 ip", kAddressValues[turn]);
    turn ^= 1;
  }
}
BENCHMARK(BM_StoreWriteAddress)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lanmora::bench

int main(int argc, char** argv) {
  return lanmora::bench::runWithRatios(
      argc, argv,
      {
          {"BM_KeyLetter/20000", "BM_KeyLetter/20", "<= 2x", false},
          {"BM_RouterKeyOnLine/2000", "BM_RouterKeyOnLine/20", "<= 1.2x", false},
          {"BM_RouterKeyOnLine/200000", "BM_RouterKeyOnLine/20", "<= 1.2x", false},
          {"BM_SwitchKeyOnLine/2000", "BM_SwitchKeyOnLine/20", "<= 1.2x", false},
          {"BM_SwitchKeyOnLine/200000", "BM_SwitchKeyOnLine/20", "<= 1.2x", false},
          {"BM_HostKeyOnLine/2000", "BM_HostKeyOnLine/20", "<= 1.2x", false},
          {"BM_HostKeyOnLine/200000", "BM_HostKeyOnLine/20", "<= 1.2x", false},
          {"BM_IntoAddressCommand", "BM_StoreWriteAddress", "<= 2x", false},
      });
}
