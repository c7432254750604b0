// The workspace on a fully configured store: the drawing pass and the overview against the
// store reads they are made of, the layout save against writing each key to the file on its
// own, and loading a topology file against a plain copy of it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/files.h"
#include "core/lab.h"
#include "core/temporary_folder.h"
#include "ratio_reporter.h"
#include "workspace/workspace.h"
#include "workspace_fixture.h"

namespace lanmora::bench {
namespace {

// Boxes answer OK, dialogs choose the file set beforehand.
class QuietShell : public Shell {
 public:
  void message(std::string_view) override {}
  bool question(std::string_view) override { return true; }
  std::optional<std::string> inputText(std::string_view, std::string_view,
                                       std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> chooseFileToOpen(const std::filesystem::path&) override {
    return file;
  }
  std::optional<std::filesystem::path> chooseFileToSave(const std::filesystem::path&) override {
    return file;
  }
  std::optional<std::filesystem::path> file;
};

// A program on a fresh folder whose store and workspace are full.
class FullProgram {
 public:
  FullProgram() : lab_(LabOptions{folder_.path(), &shell}), workspace_(lab_) {
    fillFullWorkspace(lab_.store());
    workspace_.addAll();
  }
  Lab& lab() { return lab_; }
  Workspace& workspace() { return workspace_; }
  const std::filesystem::path& folder() const { return folder_.path(); }
  QuietShell shell;

 private:
  TemporaryFolder folder_{"lanmora-workspace-bench"};
  Lab lab_;
  Workspace workspace_;
};

// As many reads of one key as `work` makes, to set against it.
std::size_t readsOf(Store& store, const std::function<void()>& work) {
  std::size_t before = store.readCount();
  work();
  return store.readCount() - before;
}

void bareReads(benchmark::State& state, std::size_t reads) {
  FullProgram program;
  const Store& store = program.lab().store();
  for (auto _ : state) {
    for (std::size_t i = 0; i < reads; ++i) {
      benchmark::DoNotOptimize(store.readString("SWC", "SWCf4 trunk allowed"));
    }
  }
}

void BM_DrawingPass(benchmark::State& state) {
  FullProgram program;
  for (auto _ : state)
    program.workspace().drawline();
  state.counters["lines"] = static_cast<double>(program.workspace().lines().size());
}
BENCHMARK(BM_DrawingPass);

void BM_DrawingPassReads(benchmark::State& state) {
  FullProgram program;
  bareReads(state, readsOf(program.lab().store(), [&] { program.workspace().drawline(); }));
}
BENCHMARK(BM_DrawingPassReads);

void BM_OverviewBuild(benchmark::State& state) {
  FullProgram program;
  for (auto _ : state)
    program.workspace().overview().show();
  state.counters["lines"] = static_cast<double>(program.workspace().overview().lines().size());
}
BENCHMARK(BM_OverviewBuild);

void BM_OverviewBuildReads(benchmark::State& state) {
  FullProgram program;
  bareReads(state, readsOf(program.lab().store(), [&] { program.workspace().overview().show(); }));
}
BENCHMARK(BM_OverviewBuildReads);

// The layout sections go before each round (untimed), so that every key is written afresh.
void dropLayout(benchmark::State& state, Store& store) {
  state.PauseTiming();
  store.eraseSection("device");
  store.eraseSection("Edit");
  state.ResumeTiming();
}

void BM_Savep(benchmark::State& state) {
  FullProgram program;
  for (auto _ : state) {
    dropLayout(state, program.lab().store());
    program.workspace().savep();
  }
}
BENCHMARK(BM_Savep)->Unit(benchmark::kMicrosecond);

// The same keys, each written to the file on its own.
void BM_SavepKeyByKey(benchmark::State& state) {
  FullProgram program;
  Store& store = program.lab().store();
  const std::vector<Element>& elements = program.workspace().elements();
  for (auto _ : state) {
    dropLayout(state, store);
    for (std::size_t i = 0; i < elements.size(); ++i) {
      store.writeString("device", std::to_string(i),
                        std::to_string(elements[i].rect.left) + "," +
                            std::to_string(elements[i].rect.top) +
                            (elements[i].visible ? "*" : ""));
    }
    for (std::string_view name : workspace_layout::kAnnotations) {
      std::string key = "edit" + std::string(name.substr(4));
      store.writeString("Edit", key, "");
      store.writeInteger("Edit", key + "w", workspace_layout::kAnnotationWidth);
    }
  }
}
BENCHMARK(BM_SavepKeyByKey)->Unit(benchmark::kMicrosecond);

void BM_LoadFile(benchmark::State& state) {
  FullProgram program;
  std::filesystem::path file = program.folder() / "saved.ini";
  program.workspace().savep();
  // Saved on this machine: the load has no marker to write.
  program.lab().store().writeString("computer", "id", program.lab().machineIdentity);
  program.lab().store().copyTo(file);
  program.shell.file = file;
  for (auto _ : state)
    program.workspace().loadFile();
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMicrosecond);

void BM_CopyFile(benchmark::State& state) {
  FullProgram program;
  std::filesystem::path file = program.folder() / "saved.ini";
  program.workspace().savep();
  program.lab().store().copyTo(file);
  for (auto _ : state)
    copyFileAtomically(file, program.folder() / "copy.ini");
}
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lanmora::bench

int main(int argc, char** argv) {
  using lanmora::bench::Ratio;
  return lanmora::bench::runWithRatios(
      argc, argv,
      {
          {"BM_DrawingPass", "BM_DrawingPassReads", "<= 2x", false},
          {"BM_OverviewBuild", "BM_OverviewBuildReads", "<= 3x", false},
          {"BM_Savep", "BM_SavepKeyByKey", ">= 20x", true},
          {"BM_LoadFile", "BM_CopyFile", "<= 3x", false},
      });
}
