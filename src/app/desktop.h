// The desktop program as a whole: the simulator (Program) with the Qt shell under it, and the
// windows that show its models. A person's actions and the real timers go through run(); while
// a lab script plays, the script drives the models instead and the windows only show them.
#pragma once

#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/console_window.h"
#include "app/event_runner.h"
#include "app/homework_window.h"
#include "app/hot_key.h"
#include "app/main_window.h"
#include "app/overview_window.h"
#include "app/qt_shell.h"
#include "app/reference_windows.h"
#include "app/score_report_window.h"
#include "app/self_test_window.h"
#include "app/teacher_receiver.h"
#include "app/timer_driver.h"
#include "app/why_window.h"
#include "core/pasting.h"
#include "program/program.h"
#include "script/script_shell.h"

namespace lanmora::app {

class Desktop {
 public:
  // Throws StartupError when the program folder cannot be used (another program holds it).
  // `script` is the lab script's shell when one plays, else nullptr.
  Desktop(const std::filesystem::path& folder, ScriptShell* script);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  Program& program() { return program_; }
  QtShell& shell() { return shell_; }
  MainWindow& mainWindow() { return *main_; }
  OverviewWindow& overviewWindow() { return *overview_; }
  HomeworkWindow& homeworkWindow() { return *homework_; }
  bool interactive() const { return script_ == nullptr; }

  // A window by the name a lab script uses: main, router, switch, host, overview; nullptr
  // when the program has no such window (yet).
  QWidget* window(std::string_view name);
  static const std::vector<std::string_view>& windowNames();

  // While a script plays: the teacher is heard for real on UDP `port` (0: a free one), as at
  // the desktop; listening() says whether it worked.
  TeacherReceiver& listen(int port);

  // Runs a person's action, then brings every window up to date.
  void run(const Action& action);
  void refreshAll();
  void showMainWindow();

  // Text pasted into a console window is typed into it line by line, each line once the
  // console has run the one before. At the desktop the lines follow by themselves; while a
  // script plays, the script types each one and lets the timers settle.
  void paste(Console& console, const std::string& text);
  bool pasting() const { return pasted_.has_value(); }
  void typePastedLine();

 private:
  ScriptShell* script_;
  QtShell shell_;
  Program program_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<OverviewWindow> overview_;
  std::unique_ptr<WhyWindow> why_;
  std::unique_ptr<SelfTestWindow> selfTest_;
  std::unique_ptr<ScoreReportWindow> scoreReport_;
  std::unique_ptr<HomeworkWindow> homework_;
  std::unique_ptr<TeacherReceiver> receiver_;
  std::vector<std::unique_ptr<ConsoleWindow>> consoles_;
  std::vector<std::unique_ptr<ReferenceWindow>> references_;
  std::unique_ptr<TimerDriver> timers_;
  std::unique_ptr<HotKeyFilter> hotKey_;
  std::optional<PastedText> pasted_;
  Console* pastedInto_ = nullptr;
  QTimer* pasteTimer_ = nullptr;  // at the desktop: waits for each command to have run
};

}  // namespace lanmora::app
