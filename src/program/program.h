// The whole simulator of one running program, as both shells drive it: the Lab and, on top of
// it, the subsystems that use it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/device.h"
#include "core/lab.h"
#include "coursework/homework.h"
#include "coursework/score_summaries.h"
#include "coursework/self_test.h"
#include "coursework/submission.h"
#include "coursework/teacher_link.h"
#include "host/host_console.h"
#include "program/ping_explanation.h"
#include "router/router_console.h"
#include "switch/switch_console.h"
#include "workspace/workspace.h"

namespace lanmora {

class Program {
 public:
  using Opener = std::function<void(const std::string& tag)>;

  explicit Program(LabOptions options);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Lab& lab() { return lab_; }
  RouterConsole& routerConsole() { return routerConsole_; }
  SwitchConsole& switchConsole() { return switchConsole_; }
  Workspace& workspace() { return workspace_; }
  // The self-test scoring (" 计算测验得分"; the submission scores through it too) and the
  // teacher's score summaries.
  SelfTest& selfTest() { return selfTest_; }
  ScoreSummaries& scoreSummaries() { return scoreSummaries_; }
  // Why the last ping answered as it did (the overview window's "为什么?").
  PingExplanation& pingExplanation() { return pingExplanation_; }
  TeacherLink& teacherLink() { return teacherLink_; }
  Homework& homework() { return homework_; }
  HomeworkSubmission& submission() { return submission_; }
  // The exam clock's second: at the exam's end the work is submitted and the main window takes
  // no more input.
  void examTick();
  // The exit command and the main window's close button: the work kept for the next run's last
  // operation, every window closed; the program has ended.
  void exitProgram();
  bool ended() const { return ended_; }

  // A console window and the opener that shows it for a device of its kind.
  void addConsole(DeviceKind kind, Console& console, Opener opener);
  // Opens the console of a device (any letter case); false when its kind has no console.
  bool openConsole(const std::string& tag);
  // The console window shown or opened last that is still shown; nullptr when none is.
  Console* activeConsole();
  // Makes a shown console the active one (the desktop shell calls this when a window gets the
  // focus).
  void activated(Console& console);
  // Brings a shown console window back to the front, as the window menu does.
  void bringToFront(Console& console);
  // The console windows registered so far, in the order they were added (the desktop shell
  // builds one window for each).
  std::vector<Console*> consoles() const;

 private:
  // When the program closes windows of its own accord.
  enum class Closing { AtExit, ForSubmission };
  void closeWindows(Closing when);

  struct ConsoleSlot {
    DeviceKind kind;
    Console* console;
    Opener opener;
  };

  Lab lab_;
  RouterConsole routerConsole_;
  SwitchConsole switchConsole_;
  HostConsole hostConsole_;
  Workspace workspace_;
  SelfTest selfTest_;
  ScoreSummaries scoreSummaries_;
  PingExplanation pingExplanation_{lab_};
  TeacherLink teacherLink_;
  Homework homework_;
  HomeworkSubmission submission_;
  std::vector<ConsoleSlot> consoles_;
  std::vector<Console*> activation_;  // least recently activated first
  bool ended_ = false;
};

}  // namespace lanmora
