// Reading and writing the configuration store against a bare hash map (the limit) and against
// a reader that opens and parses the file for every read (the classic profile-file way);
// reading a store file against the decoding of the whole file at once.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "core/encoding.h"
#include "core/files.h"
#include "core/store.h"
#include "core/temporary_folder.h"
#include "core/text.h"
#include "profile_reader.h"
#include "ratio_reporter.h"
#include "workspace_fixture.h"

namespace lanmora::bench {
namespace {

// The files of this run, in a folder of its own.
const TemporaryFolder& benchFolder() {
  static const TemporaryFolder folder("lanmora-store-bench");
  return folder;
}

const std::filesystem::path& benchFile() {
  static const std::filesystem::path file = [] {
    std::filesystem::path path = benchFolder() / "store.ini";
    Store store(path);
    fillFullWorkspace(store);
    return path;
  }();
  return file;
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
  for (auto _ : state)
    benchmark::DoNotOptimize(store.readString(kPresent.section, kPresent.key));
}
BENCHMARK(BM_StoreReadPresent);

void BM_StoreReadAbsent(benchmark::State& state) {
  Store store(benchFile());
  for (auto _ : state)
    benchmark::DoNotOptimize(store.readString(kAbsent.section, kAbsent.key));
}
BENCHMARK(BM_StoreReadAbsent);

std::unordered_map<std::string, std::string> bareMap() {
  std::unordered_map<std::string, std::string> map;
  Store store(benchFile());
  for (const std::string& section : store.sectionNames()) {
    for (const auto& [key, value] : store.entries(section))
      map[section + "\x1f" + key] = value;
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
  for (auto _ : state)
    store.writeString("ROD", "RODs1 clock", std::to_string(++i));
  state.counters["file_bytes"] = static_cast<double>(store.serialize().size());
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond);

// Reading a store file: its bytes and their decoding, line by line, against the decoding the
// store had before (the whole file is UTF-8 or the whole file is GBK), in a file that is all
// UTF-8 and in one with a single line cut inside a character.
std::string decodeWholeFile(std::string_view bytes) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  if (isValidUtf8(bytes)) return std::string(bytes);
  iconv_t converter = iconv_open("UTF-8", "GB18030");
  std::string input(bytes);
  std::string result(input.size() * 2 + 16, '\0');
  char* in = input.data();
  std::size_t inLeft = input.size();
  char* out = result.data();
  std::size_t outLeft = result.size();
  while (inLeft > 0) {
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
      ++in, --inLeft;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(converter);
  result.resize(result.size() - outLeft);
  return result;
}

const std::filesystem::path& cutFile() {
  static const std::filesystem::path file = [] {
    std::filesystem::path path = benchFolder() / "cut.ini";
    std::string bytes = readWholeFile(benchFile()).value();
    bytes.insert(bytes.find('\n') + 1, "s0 clock=1234567\xE4\xB8\n");
    writeFileAtomically(path, bytes);
    return path;
  }();
  return file;
}

template <typename Decode>
void readStoreFile(benchmark::State& state, const std::filesystem::path& file, Decode decode) {
  for (auto _ : state)
    benchmark::DoNotOptimize(decode(readWholeFile(file).value()));
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

void BM_ReadStoreFile(benchmark::State& state) {
  readStoreFile(state, benchFile(), decodeStoredText);
}
BENCHMARK(BM_ReadStoreFile)->Unit(benchmark::kMicrosecond);

void BM_ReadStoreFileWholeFileDecoding(benchmark::State& state) {
  readStoreFile(state, benchFile(), decodeWholeFile);
}
BENCHMARK(BM_ReadStoreFileWholeFileDecoding)->Unit(benchmark::kMicrosecond);

void BM_ReadCutStoreFile(benchmark::State& state) {
  readStoreFile(state, cutFile(), decodeStoredText);
}
BENCHMARK(BM_ReadCutStoreFile)->Unit(benchmark::kMicrosecond);

void BM_ReadCutStoreFileWholeFileDecoding(benchmark::State& state) {
  readStoreFile(state, cutFile(), decodeWholeFile);
}
BENCHMARK(BM_ReadCutStoreFileWholeFileDecoding)->Unit(benchmark::kMicrosecond);

// Opening the store on the file: reading, decoding and parsing.
void BM_StoreOpen(benchmark::State& state) {
  for (auto _ : state) {
    Store store(benchFile());
    benchmark::DoNotOptimize(store.hasSection("ROA"));
  }
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMicrosecond);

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
          {"BM_ReadStoreFile", "BM_ReadStoreFileWholeFileDecoding", "<= 1.10x", false},
          {"BM_ReadCutStoreFile", "BM_ReadCutStoreFileWholeFileDecoding", "informative", false},
      });
}
