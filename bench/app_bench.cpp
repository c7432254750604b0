// The desktop application against a bare Qt window (the floor): start-up of lanmora to its
// first painted main window against an empty window's start-up and paint, each a whole
// process; and a full redraw of a workspace with every element shown and 30 cables against
// the paint of an empty window of the same size, once for a workspace that did not change
// (a window passed over it) and once after each step of a drag; and typing into a console
// window with a long transcript against typing into a screen just full.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/console_window.h"
#include "app/workspace_view.h"
#include "core/device.h"
#include "core/temporary_folder.h"
#include "ratio_reporter.h"
#include "support/fake_shell.h"

namespace lanmora::bench {
namespace {

// Runs a program to its end; the benchmark fails when it does not end well.
void runProgram(benchmark::State& state, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program failed");
}

const TemporaryFolder& benchFolder() {
  static const TemporaryFolder folder("lanmora-app-bench");
  return folder;
}

void BM_LanmoraStartup(benchmark::State& state) {
  std::filesystem::path folder = benchFolder().path() / "program";
  std::filesystem::create_directories(folder);
  for (auto _ : state)
    runProgram(state, {LANMORA_FIRST_PAINT, "lanmora", folder.string()});
}
BENCHMARK(BM_LanmoraStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptyWindowStartup(benchmark::State& state) {
  for (auto _ : state)
    runProgram(state, {LANMORA_FIRST_PAINT, "empty"});
}
BENCHMARK(BM_EmptyWindowStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every element shown and 30 cables joining the routers' ports to the switches' ports.
struct FullWorkspace {
  testing::FakeShell shell;
  TemporaryFolder folder{"lanmora-app-bench-workspace"};
  Program program{{folder.path(), &shell}};
  app::WorkspaceView view{program, [](const app::Action& action) { action(); }, false};

  FullWorkspace() {
    Workspace& workspace = program.workspace();
    workspace.addAll();
    std::vector<std::string> routerPorts;
    for (std::string_view router : tags::kRouters) {
      for (std::string_view port : {"f0", "f1", "s0", "s1", "console"}) {
        routerPorts.push_back(portOf(router, port));
      }
    }
    std::size_t next = 0;
    for (std::string_view sw : tags::kSwitches) {
      for (std::string_view port : tags::kSwitchInterfaces) {
        if (next == routerPorts.size()) break;
        workspace.clickCablingPoint(routerPorts[next++]);
        workspace.clickCablingPoint(portOf(sw, port));
      }
    }
    workspace.drawline();
    view.resize(792, 546);
    view.refresh();
    view.show();
    QApplication::processEvents();
  }
};

void BM_WorkspaceRedraw(benchmark::State& state) {
  FullWorkspace full;
  QImage image(full.view.size(), QImage::Format_RGB32);
  state.counters["cables"] = static_cast<double>(full.program.workspace().lines().size());
  for (auto _ : state) {
    full.view.render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_WorkspaceRedraw)->Unit(benchmark::kMicrosecond);

void BM_EmptyWindowPaint(benchmark::State& state) {
  QWidget window;
  window.resize(792, 546);
  window.show();
  QApplication::processEvents();
  QImage image(window.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    window.render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_EmptyWindowPaint)->Unit(benchmark::kMicrosecond);

// The redraw after each step of a drag: the model changed, so everything is painted anew.
void BM_WorkspaceRedrawAfterChange(benchmark::State& state) {
  FullWorkspace full;
  Workspace& workspace = full.program.workspace();
  QImage image(full.view.size(), QImage::Format_RGB32);
  int step = 1;
  workspace.pressElement("ROC", MouseButton::Left, 10, 10);
  for (auto _ : state) {
    step = -step;
    workspace.moveElement("ROC", 10 + step, 10);
    full.view.render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
  workspace.releaseElement("ROC");
}
BENCHMARK(BM_WorkspaceRedrawAfterChange)->Unit(benchmark::kMicrosecond);

// A key typed into the router console window and taken back, through the whole path: the Qt
// key events, the model, the window's text view catching up and painting. Once on a screen
// just full (40 lines), once on a screen of 5000: typing must not slow down as the transcript
// grows.
void typeIntoRouterConsole(benchmark::State& state, std::size_t lines) {
  testing::FakeShell shell;
  TemporaryFolder folder("lanmora-app-bench-console");
  Program program({folder.path(), &shell});
  Rows transcript;
  for (std::size_t i = 0; i + 1 < lines; ++i) {
    transcript.push_back("[Quidway]display current-configuration line " + std::to_string(i));
  }
  transcript.push_back("[Quidway]");
  program.lab().transcript("ROA") = transcript;
  Console* router = program.consoles().front();
  std::unique_ptr<app::ConsoleWindow> window;
  window = std::make_unique<app::ConsoleWindow>(
      *router, program,
      [&](const app::Action& action) {
        program.lab().dispatch(action);
        window->refresh();
      },
      true);
  program.openConsole("ROA");
  window->refresh();
  window->show();
  QApplication::processEvents();
  auto press = [&](int key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&window->view(), &down);
    QApplication::sendEvent(&window->view(), &up);
  };
  for (auto _ : state) {
    press(Qt::Key_A, QStringLiteral("a"));
    press(Qt::Key_Backspace, QString());
    QApplication::processEvents();
  }
  state.counters["lines"] = static_cast<double>(router->screen().lineCount());
}

void BM_ConsoleKeysFullScreen(benchmark::State& state) {
  typeIntoRouterConsole(state, 40);
}
BENCHMARK(BM_ConsoleKeysFullScreen)->Unit(benchmark::kMicrosecond);

void BM_ConsoleKeysLongScreen(benchmark::State& state) {
  typeIntoRouterConsole(state, 5000);
}
BENCHMARK(BM_ConsoleKeysLongScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lanmora::bench

int main(int argc, char** argv) {
  // Offscreen, here and in the programs it starts, unless the caller chose a platform.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  using lanmora::bench::Ratio;
  return lanmora::bench::runWithRatios(
      argc, argv,
      {
          {"BM_LanmoraStartup/real_time", "BM_EmptyWindowStartup/real_time", "<= 2x", false},
          {"BM_WorkspaceRedraw", "BM_EmptyWindowPaint", "<= 2x", false},
          {"BM_WorkspaceRedrawAfterChange", "BM_EmptyWindowPaint", "<= 2x", false},
          {"BM_ConsoleKeysLongScreen", "BM_ConsoleKeysFullScreen", "<= 2x", false},
      });
}
