// The host console on a long session against a fresh one: a key press must cost the same
// however much the screen holds, and a whole command cycle (run, prompt, transcript saved) on a
// long screen must cost no more than the one store write every configuring command pays anyway.
#include <benchmark/benchmark.h>

#include "core/keys.h"
#include "core/lab.h"
#include "core/temporary_folder.h"
#include "host/host_console.h"
#include "ratio_reporter.h"
#include "support/fake_shell.h"

namespace lanmora::bench {
namespace {

// A program folder of its own, a logged-in host console on PCA, and the screen of a session
// that has run `commands` commands.
class Session {
 public:
  explicit Session(int commands) : lab_({folder_.path(), &shell_}), console_(lab_) {
    lab_.timers().bind(TimerId::HostCommand, [this] { console_.runCommand(); });
    console_.open("PCA");
    enter("root");
    enter("tazmo");
    enter("ifconfig eth0 10.0.0.1 netmask 255.0.0.0");
    for (int i = 0; i < commands; ++i)
      enter("ifconfig");
    screen_ = console_.screen().rows();
  }
  void press(const Key& key) {
    console_.keyDown(key);
    console_.keyUp(key);
    if (lab_.timers().active(TimerId::HostCommand)) lab_.timers().fire(TimerId::HostCommand);
  }
  void enter(std::string_view text) {
    for (char c : text)
      press(*keyForCharacter(std::string(1, c)));
    press(*keyNamed("Enter"));
  }
  // Back to the screen the session was built with.
  void restore() {
    lab_.transcript("PCA") = screen_;
    console_.open("PCA");
  }
  Lab& lab() { return lab_; }
  std::size_t rows() const { return console_.screen().rows().size(); }

 private:
  TemporaryFolder folder_;
  testing::FakeShell shell_;
  Lab lab_;
  HostConsole console_;
  Rows screen_;
};

constexpr int kLongSession = 2000;  // commands: about 14,000 screen lines

void keyPresses(benchmark::State& state, int commands) {
  Session session(commands);
  const Key letter = *keyForCharacter("a");
  const Key backspace = *keyNamed("Backspace");
  for (auto _ : state) {
    session.press(letter);
    session.press(backspace);
  }
  state.counters["rows"] = static_cast<double>(session.rows());
}
void BM_KeysFreshScreen(benchmark::State& state) {
  keyPresses(state, 0);
}
void BM_KeysLongScreen(benchmark::State& state) {
  keyPresses(state, kLongSession);
}
BENCHMARK(BM_KeysFreshScreen);
BENCHMARK(BM_KeysLongScreen);

void command(benchmark::State& state, int commands) {
  Session session(commands);
  for (auto _ : state) {
    state.PauseTiming();
    session.restore();
    state.ResumeTiming();
    session.enter("route");
  }
  state.counters["rows"] = static_cast<double>(session.rows());
}
void BM_CommandFreshScreen(benchmark::State& state) {
  command(state, 0);
}
void BM_CommandLongScreen(benchmark::State& state) {
  command(state, kLongSession);
}
BENCHMARK(BM_CommandFreshScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommandLongScreen)->Unit(benchmark::kMicrosecond);

void BM_StoreWrite(benchmark::State& state) {
  Session session(0);
  int i = 0;
  for (auto _ : state)
    session.lab().store().writeString("PCA", "PCA gw", std::to_string(++i));
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lanmora::bench

int main(int argc, char** argv) {
  using lanmora::bench::Ratio;
  return lanmora::bench::runWithRatios(
      argc, argv,
      {
          {"BM_KeysLongScreen", "BM_KeysFreshScreen", "<= 2x", false},
          {"BM_CommandLongScreen", "BM_StoreWrite", "<= 1x", false},
      });
}
