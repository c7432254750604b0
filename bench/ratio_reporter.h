// Benchmarks report ratios against a baseline measured in the same run: timings differ from
// machine to machine, ratios much less. Each benchmark binary names its pairs; after the run
// one line per pair shows how many times faster (or slower) the subject is than its baseline.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace lanmora::bench {

struct Ratio {
  std::string subject;      // benchmark name
  std::string baseline;     // benchmark name
  std::string goal;         // e.g. "<= 3x" (subject time / baseline time) or ">= 1000x faster"
  bool fasterThan = false;  // true: report baseline/subject ("N times faster")
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        // With --benchmark_repetitions the fastest run counts: on a busy machine the others
        // mostly measure the neighbours.
        auto known = times_.find(run.benchmark_name());
        double time = run.GetAdjustedRealTime();
        if (known == times_.end() || time < known->second) times_[run.benchmark_name()] = time;
        units_[run.benchmark_name()] = run.time_unit;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nRatios (measured in this run):\n");
    for (const Ratio& ratio : ratios_) {
      auto subject = times_.find(ratio.subject);
      auto baseline = times_.find(ratio.baseline);
      if (subject == times_.end() || baseline == times_.end()) continue;
      double s = seconds(ratio.subject, subject->second);
      double b = seconds(ratio.baseline, baseline->second);
      if (ratio.fasterThan) {
        std::printf("  %-44s %10.1fx faster than %s (goal %s)\n", ratio.subject.c_str(), b / s,
                    ratio.baseline.c_str(), ratio.goal.c_str());
      } else {
        std::printf("  %-44s %10.2fx the time of %s (goal %s)\n", ratio.subject.c_str(), s / b,
                    ratio.baseline.c_str(), ratio.goal.c_str());
      }
    }
  }

 private:
  double seconds(const std::string& name, double value) const {
    return value / benchmark::GetTimeUnitMultiplier(units_.at(name));
  }
  std::vector<Ratio> ratios_;
  std::map<std::string, double> times_;
  std::map<std::string, benchmark::TimeUnit> units_;
};

// main() of a benchmark binary with ratio lines.
inline int runWithRatios(int argc, char** argv, std::vector<Ratio> ratios) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace lanmora::bench
