/*
 * Wires one Program to its Qt widgets: the constructor builds the windows and registers them with
 * shell_ under a WindowId, some with a callback that repaints them. Actions from the windows come
 * back through run(), which dispatches them to the lab and then calls refreshAll(). Whether a
 * script shell was passed decides the rest: without one, real timers, the hot key, the teacher's
 * port and the paste timer are set up too. A paste is kept in pasted_ and pastedInto_ and worked
 * off one line per typePastedLine() call.
 */
#include "app/desktop.h"

#include <QApplication>
#include <QTimer>
#include <array>
#include <utility>

#include "app/app_texts.h"
#include "app/experiments_window.h"

namespace lanmora::app {

namespace {

// How often a paste looks whether the console has run the line typed before.
constexpr int kPastePoll = 5;  // ms

// The names the script's shot command knows the windows by.
constexpr std::pair<std::string_view, WindowId> kWindowNames[] = {
    {"main", WindowId::Main},
    {"router", WindowId::RouterConsole},
    {"switch", WindowId::SwitchConsole},
    {"host", WindowId::HostConsole},
    {"overview", WindowId::Overview},
    {"score", WindowId::SelfTestResult},
    {"report", WindowId::ScoreReport},
    {"homework", WindowId::Homework},
    {"commands", WindowId::CommandReference},
    {"experiments", WindowId::Experiments},
    {"theory", WindowId::Theory},
    {"notes", WindowId::UsageNotes},
    {"guide", WindowId::UsageGuide},
    {"why", WindowId::WhyTrace},
};

}  // namespace

// The members' declaration order matters here: program_ receives a pointer to shell_, so shell_ is
// built first. The windows are declared after program_ and hold references into it, so they are
// destroyed before it.
Desktop::Desktop(const std::filesystem::path& folder, ScriptShell* script)
    : script_(script), shell_(script), program_({folder, &shell_}) {
  EventRunner runner = [this](const Action& action) { run(action); };
  shell_.setRunner(runner);
  bool live = interactive();
  main_ = std::make_unique<MainWindow>(program_, runner, live);
  shell_.setWindow(WindowId::Main, main_.get(), [this] { main_->refresh(); });
  overview_ = std::make_unique<OverviewWindow>(program_.workspace().overview(), runner, live);
  shell_.setWindow(WindowId::Overview, overview_.get(), [this] { overview_->refresh(); });
  why_ = std::make_unique<WhyWindow>(program_.pingExplanation());
  shell_.setWindow(WindowId::WhyTrace, why_.get(), [this] { why_->refresh(); });
  // why_ is the connection's context object, so the click handler is dropped once that window is
  // gone.
  QObject::connect(&overview_->whyButton(), &QPushButton::clicked, why_.get(),
                   [this] { run([this] { program_.pingExplanation().show(); }); });
  selfTest_ = std::make_unique<SelfTestWindow>(program_.selfTest());
  shell_.setWindow(WindowId::SelfTestResult, selfTest_.get(), [this] { selfTest_->refresh(); });
  scoreReport_ = std::make_unique<ScoreReportWindow>(
      program_.scoreSummaries(), [this] { return studentsFolder(program_.lab()); }, live);
  shell_.setWindow(WindowId::ScoreReport, scoreReport_.get(), [this] { scoreReport_->refresh(); });
  homework_ = std::make_unique<HomeworkWindow>(program_.homework());
  shell_.setWindow(WindowId::Homework, homework_.get(), [this] { homework_->refresh(); });
  for (Console* console : program_.consoles()) {
    auto window = std::make_unique<ConsoleWindow>(*console, program_, runner, live);
    // The callbacks keep this raw pointer; it stays valid because moving the unique_ptr into
    // consoles_, or the vector growing, never moves the window itself.
    ConsoleWindow* shown = window.get();
    shell_.setWindow(console->window(), shown, [shown] { shown->refresh(); });
    shown->onPaste = [this](Console& into, const std::string& text) { paste(into, text); };
    consoles_.push_back(std::move(window));
  }
  Workspace& workspace = program_.workspace();
  for (auto make : {&ReferenceWindow::commandReference, &ReferenceWindow::theoryCourse,
                    &ReferenceWindow::usageNotes, &ReferenceWindow::usageGuide}) {
    references_.push_back(make(workspace, runner, live));
    shell_.setWindow(references_.back()->id(), references_.back().get());
  }
  references_.push_back(std::make_unique<ExperimentsWindow>(workspace, runner, live));
  shell_.setWindow(WindowId::Experiments, references_.back().get());
  if (live) {
    timers_ = std::make_unique<TimerDriver>(program_.lab(), [this] { refreshAll(); });
    hotKey_ = std::make_unique<HotKeyFilter>(
        [this] { run([this] { program_.workspace().toggleInput(); }); });
    QApplication::instance()->installEventFilter(hotKey_.get());
    // Owned by main_ as its Qt parent. The pointer stays null while a script plays, which is how
    // paste() tells the two cases apart.
    pasteTimer_ = new QTimer(main_.get());
    pasteTimer_->setInterval(kPastePoll);
    // The stop check follows the typing, so the tick that uses up the paste also ends the timer.
    QObject::connect(pasteTimer_, &QTimer::timeout, main_.get(), [this] {
      // The next line once the console has run the command of the one before.
      if (!program_.lab().timers().nextDue(isShortTimer)) typePastedLine();
      if (!pasting()) pasteTimer_->stop();
    });
    // A lab script hears the teacher through its udp command, or listens when told to.
    int port = program_.teacherLink().settings().listenPort;
    receiver_ = std::make_unique<TeacherReceiver>(program_, runner, shell_, port);
    // Another program on the port (a second copy, a test) leaves this one for practice.
    if (!receiver_->listening()) {
      program_.teacherLink().setNotice(
          std::string(app_texts::kTeacherPortStart) + std::to_string(port) +
          std::string(app_texts::kTeacherPortTaken) + receiver_->error());
    }
  }
}

// The returned reference holds until the next call, which replaces the receiver.
TeacherReceiver& Desktop::listen(int port) {
  receiver_ = std::make_unique<TeacherReceiver>(
      program_, [this](const Action& action) { run(action); }, shell_, port);
  return *receiver_;
}

// A new paste discards what is left of an earlier one. At the desktop the first line is typed at
// once and the timer starts only if the paste is not finished by then; under a script the text is
// just stored.
void Desktop::paste(Console& console, const std::string& text) {
  pasted_.emplace(text);
  pastedInto_ = &console;
  if (pasteTimer_ == nullptr) return;
  typePastedLine();
  if (pasting()) pasteTimer_->start();
}

// Visibility is checked again after typing because the line just run may have closed the console.
// Clearing pasted_ turns pasting() false, which lets the timer stop.
void Desktop::typePastedLine() {
  if (!pasted_) return;
  // A console closed meanwhile takes nothing more.
  if (pastedInto_->frame().visible) run([this] { pasted_->typeLine(*pastedInto_); });
  if (pasted_->done() || !pastedInto_->frame().visible) pasted_.reset();
}

Desktop::~Desktop() {
  if (hotKey_) QApplication::instance()->removeEventFilter(hotKey_.get());
}

const std::vector<std::string_view>& Desktop::windowNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    for (const auto& [name, id] : kWindowNames)
      list.push_back(name);
    return list;
  }();
  return names;
}

// Names must match exactly; an unknown one gives nullptr.
QWidget* Desktop::window(std::string_view name) {
  for (const auto& [known, id] : kWindowNames) {
    if (known == name) return shell_.window(id);
  }
  return nullptr;
}

void Desktop::run(const Action& action) {
  program_.lab().dispatch(action);
  refreshAll();
}

// Homework, self-test, score report, why and reference windows are not repainted here. quit() only
// asks the event loop to end, so callers still return normally.
void Desktop::refreshAll() {
  main_->refresh();
  for (const auto& console : consoles_)
    console->refresh();
  overview_->refresh();
  // The exit command has closed every window: the program ends.
  if (interactive() && program_.ended()) QApplication::quit();
}

void Desktop::showMainWindow() {
  main_->show();
  if (interactive()) main_->activateWindow();
}

}  // namespace lanmora::app
