// Reading and writing the configuration store against a bare hash map (the limit) and against
// a reader that opens and parses the file for every read (the classic profile-file way).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "core/store.h"
#include "core/text.h"
#include "ratio_reporter.h"
#include "workspace_fixture.h"

namespace lanmora::bench {
namespace {

const std::filesystem::path& benchFile() {
  static const std::filesystem::path file = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "lanmora-store-bench.ini";
    std::filesystem::remove(path);
    Store store(path);
    fillFullWorkspace(store);
    return path;
  }();
  return file;
}

// The classic profile reader: open the file, scan for the section, then for the key.
std::string profileRead(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view fallback) {
  std::ifstream in(file);
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    std::string text = trim(line);
    if (!text.empty() && text.front() == '[') {
      std::size_t close = text.find(']');
      inSection = equalsIgnoreCase(trim(text.substr(1, close - 1)), section);
      continue;
    }
    if (!inSection) continue;
    std::size_t equals = text.find('=');
    if (equals != std::string::npos && equalsIgnoreCase(trim(text.substr(0, equals)), key)) {
      return trim(text.substr(equals + 1));
    }
  }
  return std::string(fallback);
}

struct Key {
  const char* section;
  const char* key;
};
// A key from the middle of the file, and one its section lacks.
constexpr Key kPresent{"SWC", "SWCf4 trunk allowed"};
constexpr Key kAbsent{"SWC", "SWCf4 hybri"};

void BM_StoreReadPresent(benchmark::State& state) {
  Store store(benchFile());
  for (auto _ : state) benchmark::DoNotOptimize(store.readString(kPresent.section, kPresent.key));
}
BENCHMARK(BM_StoreReadPresent);

void BM_StoreReadAbsent(benchmark::State& state) {
  Store store(benchFile());
  for (auto _ : state) benchmark::DoNotOptimize(store.readString(kAbsent.section, kAbsent.key));
}
BENCHMARK(BM_StoreReadAbsent);

std::unordered_map<std::string, std::string> bareMap() {
  std::unordered_map<std::string, std::string> map;
  Store store(benchFile());
  for (const std::string& section : store.sectionNames()) {
    for (const auto& [key, value] : store.entries(section)) map[section + "\x1f" + key] = value;
  }
  return map;
}

void BM_MapReadPresent(benchmark::State& state) {
  auto map = bareMap();
  std::string key = std::string(kPresent.section) + "\x1f" + kPresent.key;
  for (auto _ : state) {
    auto found = map.find(key);
    benchmark::DoNotOptimize(found == map.end() ? std::string() : found->second);
  }
}
BENCHMARK(BM_MapReadPresent);

void BM_MapReadAbsent(benchmark::State& state) {
  auto map = bareMap();
  std::string key = std::string(kAbsent.section) + "\x1f" + kAbsent.key;
  for (auto _ : state) {
    auto found = map.find(key);
    benchmark::DoNotOptimize(found == map.end() ? std::string() : found->second);
  }
}
BENCHMARK(BM_MapReadAbsent);

void BM_ProfileReadPresent(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(profileRead(benchFile(), kPresent.section, kPresent.key, ""));
  }
}
BENCHMARK(BM_ProfileReadPresent);

void BM_ProfileReadAbsent(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(profileRead(benchFile(), kAbsent.section, kAbsent.key, ""));
  }
}
BENCHMARK(BM_ProfileReadAbsent);

void BM_StoreWrite(benchmark::State& state) {
  Store store(benchFile());
  int i = 0;
  for (auto _ : state) store.writeString("ROD", "RODs1 clock", std::to_string(++i));
  state.counters["file_bytes"] = static_cast<double>(store.serialize().size());
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lanmora::bench

int main(int argc, char** argv) {
  using lanmora::bench::Ratio;
  return lanmora::bench::runWithRatios(
      argc, argv,
      {
          {"BM_StoreReadPresent", "BM_MapReadPresent", "<= 3x", false},
          {"BM_StoreReadAbsent", "BM_MapReadAbsent", "<= 3x", false},
          {"BM_StoreReadPresent", "BM_ProfileReadPresent", ">= 1000x", true},
          {"BM_StoreReadAbsent", "BM_ProfileReadAbsent", ">= 1000x", true},
      });
}
