#include "coursework/submission.h"

#include <cctype>
#include <utility>

#include "core/files.h"
#include "core/store_keys.h"
#include "coursework/texts.h"

namespace lanmora {

namespace {

using namespace coursework_texts;  // the submission's messages and name box

}  // namespace

bool isServerName(std::string_view name) {
  if (name.empty() || name.size() > 253) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = name.find('.', start);
    std::string_view label =
        name.substr(start, dot == std::string_view::npos ? name.npos : dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
      return false;
    }
    for (char c : label) {
      bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
      if (!ok) return false;
    }
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

HomeworkSubmission::HomeworkSubmission(Lab& lab, TeacherLink& link, Hooks hooks)
    : lab_(lab), link_(link), hooks_(std::move(hooks)) {}

void HomeworkSubmission::start(Trigger trigger, std::function<void()> ended) {
  if (running()) {
    if (trigger == Trigger::ExamEnd) examEnd_ = std::move(ended);
    return;
  }
  Shell& shell = lab_.shell();
  step_ = Step::Naming;
  trigger_ = trigger;
  ended_ = std::move(ended);
  name_.clear();
  link_.reportSubmission({SubmissionReport::Outcome::Running, "", "", ""});
  link_.setActivity(std::string(kSubmitting));
  if (!lab_.submissionAllowed) return end(kNotAllowed, false);
  server_ = link_.serverName();
  if (server_.empty()) return end(kNoServer, false);
  // Requirements the self-test cannot total do not stop the submission: the file goes with
  // the total marked as not computed, and the student sees why.
  if (hooks_.score) {
    if (std::string unscored = hooks_.score(); !unscored.empty()) shell.notice(unscored);
  }
  if (hooks_.closeWindows) hooks_.closeWindows();
  address_ = shell.machineAddress();
  {
    Store::Batch batch(lab_.store());
    lab_.store().writeString(keys::kComputerSection, keys::kSubmitterAddress, address_);
    // The machine identity as a save writes it, so that the teacher can tell machines apart.
    if (lab_.store().readString(keys::kComputerSection, keys::kMachine).empty())
      lab_.store().writeString(keys::kComputerSection, keys::kMachine, lab_.machineIdentity);
  }
  if (hooks_.savep) hooks_.savep();

  // The server and the name become a path on the teacher's machine: neither may lead out of
  // its share.
  if (!isServerName(server_)) return end(std::string(kBadServer) + server_, false);
  initial_ = !link_.rosterName().empty() ? link_.rosterName() : givenName_;
  auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(link_.settings().nameWait);
  // The answer may come at once (a lab script's), so nothing follows this call.
  shell.askText(kNameCaption, kNamePrompt, initial_, wait,
                [this](std::optional<std::string> answer) { named(std::move(answer)); });
}

void HomeworkSubmission::named(std::optional<std::string> answer) {
  if (step_ != Step::Naming) return;
  // Cancelling keeps what the box offered, as an input box gives back its preset text.
  std::string name = answer.value_or(initial_);
  if (name.empty()) {
    name = address_;
  } else if (nameProblem(name).empty()) {
    givenName_ = name;
  }
  if (std::string problem = nameProblem(name); !problem.empty()) {
    return end(std::string(kBadName) + problem, false);
  }
  name_ = name;
  writeSubmission();

  Store& store = lab_.store();
  bool copiedLocally = store.copyTo(lab_.pathOf(kLocalCopy));
  const TeacherSettings& settings = link_.settings();
  ShareTarget target{server_,
                     name_ + ".txt",
                     settings.shareFolder,
                     settings.sharePort,
                     settings.shareUser,
                     settings.sharePassword,
                     std::chrono::duration_cast<std::chrono::milliseconds>(settings.shareTimeout)};
  step_ = Step::Copying;
  // The copy runs away from the window while the student may still work: it takes the store
  // as it stood now, from ks.txt, and no later change.
  std::filesystem::path copy = copiedLocally ? lab_.pathOf(kLocalCopy) : store.file();
  lab_.shell().copyToShareInBackground(copy, target,
                                       [this](const std::string& error) { copied(error); });
}

void HomeworkSubmission::writeSubmission() {
  std::string_view exam = link_.examStartedAt().empty() ? "none"
                          : link_.clock().ended()       ? "ended"
                                                        : "running";
  Store& store = lab_.store();
  Store::Batch batch(store);
  store.writeString(keys::kSubmissionSection, keys::kSubmissionTime, lab_.shell().localTime());
  store.writeString(keys::kSubmissionSection, keys::kSubmissionTrigger,
                    trigger_ == Trigger::ExamEnd ? "exam end" : "menu");
  store.writeString(keys::kSubmissionSection, keys::kSubmissionExam, exam);
  store.writeString(keys::kSubmissionSection, keys::kSubmissionExamStarted, link_.examStartedAt());
  store.writeString(keys::kSubmissionSection, keys::kSubmissionExamDuration,
                    link_.clock().duration());
  store.writeString(keys::kSubmissionSection, keys::kSubmissionRoster, link_.rosterName());
  store.writeString(keys::kSubmissionSection, keys::kSubmissionName, name_);
}

void HomeworkSubmission::copied(const std::string& error) {
  if (step_ != Step::Copying) return;
  if (error.empty()) {
    end(kSubmitted, true);
  } else {
    end(std::string(kCopyFailed) + error, false);
  }
}

void HomeworkSubmission::end(std::string_view text, bool ok) {
  SubmissionReport report;
  report.outcome = ok ? SubmissionReport::Outcome::Ok : SubmissionReport::Outcome::Failed;
  report.fileName = name_.empty() ? std::string() : name_ + ".txt";
  report.endedAt = lab_.shell().localTime();
  if (!ok) report.reason = std::string(text);
  link_.reportSubmission(std::move(report));
  link_.setActivity("");
  step_ = Step::Idle;
  lab_.shell().notice(text);
  std::function<void()> ended = std::exchange(ended_, nullptr);
  if (ended) ended();
  if (examEnd_) {
    std::function<void()> next = std::move(*examEnd_);
    examEnd_.reset();
    start(Trigger::ExamEnd, std::move(next));
  }
}

}  // namespace lanmora
