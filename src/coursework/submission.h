// The homework submission: the work scored, the machine's address and identity and the layout
// written into the store, the student's name asked, and the store file copied to ks.txt and to
// the share qvt$ of the teacher's server as NAME.txt. The exam clock runs it when the exam
// time is up.
//
// It never waits: the name box and the copy to the share come back when they are done, so a
// submission is a run of steps, and the program goes on (the teacher link hears the teacher)
// between them. The name box gives up after the settings' name wait, so that the work of a
// student who has left the PC is submitted all the same.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/lab.h"
#include "coursework/share_names.h"
#include "coursework/teacher_link.h"

namespace lanmora {

// True for a host name (letters, digits, "-" and "_" in dot-separated labels) or an IPv4
// address: what may stand between "\\" and the share name.
bool isServerName(std::string_view name);

class HomeworkSubmission {
 public:
  static constexpr std::string_view kLocalCopy = "ks.txt";

  enum class Trigger {
    Menu,     // the menu entry " 作业提交到教师机"
    ExamEnd,  // the exam clock at the end of the exam
  };

  struct Hooks {
    // The self-test: its window opens, "sum" is stored; the reason when no total could be
    // computed (then the store says so), else empty.
    std::function<std::string()> score;
    std::function<void()> closeWindows;  // the consoles and every auxiliary window
    std::function<void()> savep;         // the layout into the store
  };

  HomeworkSubmission(Lab& lab, TeacherLink& link, Hooks hooks);

  // Starts a submission; `ended` runs once it has ended, however it ended. While one runs, a
  // menu submission is not started again, and the exam's end waits for the running one.
  void start(Trigger trigger, std::function<void()> ended = {});
  bool running() const { return step_ != Step::Idle; }

 private:
  enum class Step { Idle, Naming, Copying };
  void named(std::optional<std::string> answer);
  void writeSubmission();
  void copied(const std::string& error);
  // Shows `text` and tells the link that the submission ended so.
  void end(std::string_view text, bool ok);

  Lab& lab_;
  TeacherLink& link_;
  Hooks hooks_;

  Step step_ = Step::Idle;
  Trigger trigger_ = Trigger::Menu;
  std::function<void()> ended_;
  std::string server_;     // the server checked at the start: a later announcement is for the next
  std::string address_;    // the machine's address, the name when none is given
  std::string initial_;    // what the name box offered
  std::string name_;       // the name the file is submitted under
  std::string givenName_;  // the name given at the last submission of this run
  // The exam's end that came while a submission ran: it starts when that one has ended.
  std::optional<std::function<void()>> examEnd_;
};

}  // namespace lanmora
