// The homework submission: the work scored, the machine's address and the layout written into
// the store, the student's name asked, and the store file copied to ks.txt and to the share
// qvt$ of the teacher's server as NAME.txt. The exam clock runs it when the exam time is up.
#pragma once

#include <functional>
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

  struct Hooks {
    std::function<void()> score;         // the self-test: its window opens, "sum" is stored
    std::function<void()> closeWindows;  // the consoles and every auxiliary window
    std::function<void()> savep;         // the layout into the store
  };

  HomeworkSubmission(Lab& lab, TeacherLink& link, Hooks hooks);

  // The menu entry " 作业提交到教师机" and the end of an exam.
  void run();

 private:
  // Shows `text` and tells the link that the submission ended so.
  void end(std::string_view text, bool ok, std::string fileName = {});

  Lab& lab_;
  TeacherLink& link_;
  Hooks hooks_;
};

}  // namespace lanmora
