#include "program/program.h"

#include <algorithm>

#include "coursework/texts.h"
#include "engine/dynamic_routes.h"
#include "host/remote_login.h"
#include "reference/experiments.h"

namespace lanmora {

Program::Program(LabOptions options)
    : lab_(std::move(options)),
      routerConsole_(lab_),
      switchConsole_(lab_),
      hostConsole_(lab_),
      workspace_(lab_),
      selfTest_(lab_),
      scoreSummaries_(lab_),
      teacherLink_(lab_, readTeacherSettings(lab_.settings())),
      homework_(lab_),
      submission_(
          lab_, teacherLink_,
          {[this] { return selfTest_.runForSubmission(); },
           [this] { closeWindows(Closing::ForSubmission); }, [this] { workspace_.savep(); }}) {
  // The experiments' networks wait in the folder the file dialogs start in.
  reference::installExperimentFiles(lab_.pathOf(Lab::kExperimentsFolder));
  lab_.hooks.openConsole = [this](const std::string& tag) { openConsole(tag); };
  lab_.hooks.remoteLogin = [this](ConsoleKind console, const std::string& line) {
    return remoteLogin(lab_, console, line);
  };

  // The timer drivers run every handler through lab_.dispatch, so an error that aborts a
  // command becomes a message there.
  Timers& timers = lab_.timers();
  timers.bind(TimerId::Drawing, [this] { workspace_.drawingTimerFired(); });
  // Every drawing pass and every routing command starts the dynamic-route timer; it is
  // one-shot, so every trigger within its interval leads to one computation.
  timers.bind(TimerId::Routes, [this] {
    lab_.timers().stop(TimerId::Routes);
    computeRoutes(lab_);
  });

  lab_.hooks.consoleClosed = [this] { workspace_.clickWorkspace(); };
  lab_.hooks.commandDone = [this] { workspace_.overview().refreshIfShown(); };
  lab_.hooks.hostAddressSet = [this](const std::string& host, const std::string& address) {
    workspace_.showHostAddress(host, address);
  };

  teacherLink_.setHooks({[this] { workspace_.clickWorkspace(); }});
  // The exam clock runs from start-up.
  timers.bind(TimerId::ExamClock, [this] { examTick(); });
  timers.start(TimerId::ExamClock, 1000);

  addConsole(DeviceKind::Router, routerConsole_,
             [this](const std::string& tag) { routerConsole_.open(tag); });
  timers.bind(TimerId::RouterCommand, [this] { routerConsole_.runCommand(); });
  timers.bind(TimerId::RouterHelp, [this] { routerConsole_.showHelp(); });
  timers.bind(TimerId::RouterProgress, [this] { routerConsole_.tick(); });

  addConsole(DeviceKind::Switch, switchConsole_,
             [this](const std::string& tag) { switchConsole_.open(tag); });
  timers.bind(TimerId::SwitchCommand, [this] { switchConsole_.runCommand(); });
  timers.bind(TimerId::SwitchHelp, [this] { switchConsole_.showHelp(); });

  addConsole(DeviceKind::Host, hostConsole_,
             [this](const std::string& tag) { hostConsole_.open(tag); });
  timers.bind(TimerId::HostCommand, [this] { hostConsole_.runCommand(); });
}

void Program::examTick() {
  if (!teacherLink_.tick()) return;
  lab_.timers().stop(TimerId::ExamClock);
  // The work is what it is now: the main window takes no more input from here on, while the
  // work is submitted and for good.
  workspace_.endInput();
  submission_.start(HomeworkSubmission::Trigger::ExamEnd,
                    [this] { lab_.shell().notice(coursework_texts::kExamOver); });
}

void Program::exitProgram() {
  workspace_.keepSnapshot();
  closeWindows(Closing::AtExit);
  lab_.shell().closeWindow(WindowId::Main);
  ended_ = true;
}

namespace {

// Every window besides the main window, and when the program closes it: at exit, and before a
// submission (which closes what could change the work or show it as it was).
struct ClosedWindow {
  WindowId window;
  bool atExit;
  bool forSubmission;
};
constexpr ClosedWindow kClosedWindows[] = {
    {WindowId::RouterConsole, true, true}, {WindowId::SwitchConsole, true, true},
    {WindowId::HostConsole, true, true},   {WindowId::CommandReference, true, true},
    {WindowId::Experiments, true, true},   {WindowId::Theory, true, false},
    {WindowId::UsageNotes, true, false},   {WindowId::UsageGuide, true, false},
    {WindowId::Overview, true, true},      {WindowId::Homework, false, true},
    {WindowId::ScoreReport, false, true},  {WindowId::SelfTestResult, false, true},
};

}  // namespace

void Program::closeWindows(Closing when) {
  for (const ClosedWindow& closed : kClosedWindows) {
    if (!(when == Closing::AtExit ? closed.atExit : closed.forSubmission)) continue;
    if (closed.window == WindowId::Overview) {
      workspace_.overview().close();
      continue;
    }
    auto console = std::find_if(consoles_.begin(), consoles_.end(), [&](const ConsoleSlot& slot) {
      return slot.console->window() == closed.window;
    });
    // Before a submission a shown console closes as its close button does; at exit the program
    // is ending and only the window goes.
    if (console != consoles_.end() && when == Closing::ForSubmission) {
      if (console->console->frame().visible) console->console->close();
    } else {
      lab_.shell().closeWindow(closed.window);
    }
  }
}

void Program::addConsole(DeviceKind kind, Console& console, Opener opener) {
  consoles_.push_back({kind, &console, std::move(opener)});
}

bool Program::openConsole(const std::string& tag) {
  DeviceKind kind = kindOf(tag);
  for (ConsoleSlot& slot : consoles_) {
    if (slot.kind != kind) continue;
    slot.opener(tag);
    activated(*slot.console);
    return true;
  }
  return false;
}

void Program::activated(Console& console) {
  activation_.erase(std::remove(activation_.begin(), activation_.end(), &console),
                    activation_.end());
  activation_.push_back(&console);
}

void Program::bringToFront(Console& console) {
  if (!console.frame().visible) return;
  activated(console);
  lab_.shell().focusWindow(console.window());
}

std::vector<Console*> Program::consoles() const {
  std::vector<Console*> result;
  for (const ConsoleSlot& slot : consoles_)
    result.push_back(slot.console);
  return result;
}

Console* Program::activeConsole() {
  for (auto it = activation_.rbegin(); it != activation_.rend(); ++it) {
    if ((*it)->frame().visible) return *it;
  }
  return nullptr;
}

}  // namespace lanmora
