// The coursework on realistic inputs: the self-test scoring of the built-in list on a fully
// configured workspace against the same pings asked of the engine alone, and the simulation
// summary over 5,000 submitted files against only reading each file's total, and the teacher's
// re-scoring of 500 submitted files (each loaded into a fresh program) against scoring the same
// list 500 times on one store already open.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/device.h"
#include "core/lab.h"
#include "core/temporary_folder.h"
#include "core/text.h"
#include "coursework/rescore.h"
#include "coursework/score_summaries.h"
#include "coursework/self_test.h"
#include "engine/reachability.h"
#include "ratio_reporter.h"
#include "support/fake_shell.h"
#include "workspace_fixture.h"

namespace lanmora::bench {
namespace {

// The order of the members matters: the lab is given the folder's path and a pointer to the shell,
// so both are declared first and outlive it, members being destroyed in reverse.
struct ScoringBench {
  TemporaryFolder folder;
  testing::FakeShell shell;
  std::unique_ptr<Lab> lab;

  // The ping rules of the built-in list as the engine alone is asked them: source and the
  // target's address, looked up beforehand.
  struct Ping {
    std::string source;
    std::string address;
  };
  std::vector<Ping> pings;

  ScoringBench() {
    lab = std::make_unique<Lab>(LabOptions{folder.path(), &shell});
    fillFullWorkspace(lab->store());
    for (const std::string& line : builtInRequirements()) {
      // Rules without a ping are left out here but still scored by scoreRequirements, so their
      // cost shows up in the ratio.
      if (!contains(line, "ping")) continue;
      std::string rule(before(line, ";"));
      std::string target(after(rule, ">"));
      // The first three characters of the target name the section and the whole target the key:
      // "ROAf0" reads "ROAf0 ip" in "ROA".
      std::string address = lab->store().readString(target.substr(0, 3), target + " ip");
      pings.push_back(
          {rule.substr(rule.find(' ') + 1, 3), std::string(before(address + " ", " "))});
    }
  }
};

// Built on the first call and then shared by three benchmarks. Each fetches it ahead of its loop,
// which keeps the set-up out of the timing.
ScoringBench& scoring() {
  static ScoringBench bench;
  return bench;
}

void BM_ScoreBuiltInList(benchmark::State& state) {
  ScoringBench& bench = scoring();
  for (auto _ : state) {
    ScoreSheet sheet = scoreRequirements(*bench.lab, builtInRequirements());
    benchmark::DoNotOptimize(sheet.total);
  }
}
BENCHMARK(BM_ScoreBuiltInList)->Unit(benchmark::kMicrosecond);

void BM_PlainPings(benchmark::State& state) {
  ScoringBench& bench = scoring();
  Lab& lab = *bench.lab;
  for (auto _ : state) {
    int answered = 0;
    for (const ScoringBench::Ping& ping : bench.pings) {
      // A source that is neither router nor switch is asked as a host.
      ConsoleKind kind = kindOf(ping.source) == DeviceKind::Router   ? ConsoleKind::Router
                         : kindOf(ping.source) == DeviceKind::Switch ? ConsoleKind::Switch
                                                                     : ConsoleKind::Host;
      PingSource source = lab.pingSource().askedFrom(kind, ping.source);
      lab.pingTarget = ping.address;
      answered += pcping(lab, source, ping.address) ? 1 : 0;
    }
    // The count is not compared with an expected one; it only keeps the pings from being optimised
    // away.
    benchmark::DoNotOptimize(answered);
  }
}
BENCHMARK(BM_PlainPings)->Unit(benchmark::kMicrosecond);

constexpr int kStudents = 5000;

struct SummaryBench {
  TemporaryFolder folder;
  testing::FakeShell shell;
  std::unique_ptr<Lab> lab;
  std::vector<std::filesystem::path> files;

  SummaryBench() {
    lab = std::make_unique<Lab>(LabOptions{folder.path(), &shell});
    // A store apart from the lab's own, needed only to produce the text that every student file
    // starts from.
    Store store(folder / "template.ini");
    fillFullWorkspace(store);
    std::string text = store.serialize();
    for (int i = 0; i < kStudents; ++i) {
      std::filesystem::path file = folder / ("学生" + std::to_string(i) + ".txt");
      std::string student = text;
      // The filled workspace must hold "sum=85": were it not found, replace() would throw
      // std::out_of_range. The 6 is the length of that text.
      std::size_t at = student.find("sum=85");
      // Totals run from 0 to 100 and start over: student 203 gets 203 % 101 = 1, so "sum=1".
      student.replace(at, 6, "sum=" + std::to_string(i % 101));
      // The temporary stream closes at the end of the statement, so the file is complete before
      // anything reads it.
      std::ofstream(file, std::ios::binary) << student;
      files.push_back(file);
    }
    std::filesystem::remove(folder / "template.ini");
  }
};

SummaryBench& summary() {
  static SummaryBench bench;
  return bench;
}

void BM_SimulationSummary(benchmark::State& state) {
  SummaryBench& bench = summary();
  ScoreSummaries summaries(*bench.lab);
  for (auto _ : state) {
    bool shown = summaries.simulation();
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_SimulationSummary)->Unit(benchmark::kMillisecond);

void BM_ReadTotalsOnly(benchmark::State& state) {
  SummaryBench& bench = summary();
  for (auto _ : state) {
    long long total = 0;
    // Each file gets a Store of its own, dropped after one read; a file without a total counts as
    // 0.
    for (const std::filesystem::path& file : bench.files)
      total += Store(file).readInteger("成绩", "sum", 0);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ReadTotalsOnly)->Unit(benchmark::kMillisecond);

// Both the number of files and the number of scorings on the open store, so the two sides of the
// ratio do equal work.
constexpr int kRescored = 500;

struct RescoreBench {
  TemporaryFolder folder;
  std::vector<std::filesystem::path> files;

  // The files are identical copies of the workspace that ScoringBench fills, so both sides score
  // the same content. No lab is needed, as rescoreFiles takes only the paths and the list.
  RescoreBench() {
    Store store(folder / "template.ini");
    fillFullWorkspace(store);
    std::string text = store.serialize();
    for (int i = 0; i < kRescored; ++i) {
      std::filesystem::path file = folder / ("学生" + std::to_string(i) + ".txt");
      std::ofstream(file, std::ios::binary) << text;
      files.push_back(file);
    }
    std::filesystem::remove(folder / "template.ini");
  }
};

RescoreBench& rescoring() {
  static RescoreBench bench;
  return bench;
}

void BM_Rescore500(benchmark::State& state) {
  RescoreBench& bench = rescoring();
  for (auto _ : state) {
    std::vector<RescoredSubmission> rescored = rescoreFiles(bench.files, builtInRequirements());
    benchmark::DoNotOptimize(rescored.data());
  }
}
BENCHMARK(BM_Rescore500)->Unit(benchmark::kMillisecond);

void BM_Score500OnOpenStore(benchmark::State& state) {
  // Reuses the store that the scoring benchmarks opened, so no loading falls inside the loop.
  ScoringBench& bench = scoring();
  for (auto _ : state) {
    long long total = 0;
    for (int i = 0; i < kRescored; ++i)
      total += scoreRequirements(*bench.lab, builtInRequirements()).total;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_Score500OnOpenStore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lanmora::bench

int main(int argc, char** argv) {
  // Each entry names the measured benchmark, then its baseline. The names must match the
  // registered ones, here without "/real_time" because none of these uses UseRealTime().
  return lanmora::bench::runWithRatios(argc, argv,
                                       {{"BM_ScoreBuiltInList", "BM_PlainPings", "<= 1.5x"},
                                        {"BM_SimulationSummary", "BM_ReadTotalsOnly", "<= 2x"},
                                        {"BM_Rescore500", "BM_Score500OnOpenStore", "<= 1.5x"}});
}
