#include "coursework/submission.h"

#include <cctype>

#include "core/files.h"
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

void HomeworkSubmission::run() {
  Shell& shell = lab_.shell();
  if (!lab_.submissionAllowed) {
    end(kNotAllowed, false);
    return;
  }
  const std::string& server = link_.serverName();
  if (server.empty()) {
    end(kNoServer, false);
    return;
  }
  if (hooks_.score) hooks_.score();
  if (hooks_.closeWindows) hooks_.closeWindows();
  std::string address = shell.machineAddress();
  lab_.store().writeString("computer", "ip", address);
  if (hooks_.savep) hooks_.savep();

  // The server and the name become a path on the teacher's machine: neither may lead out of
  // its share.
  if (!isServerName(server)) {
    end(std::string(kBadServer) + server, false);
    return;
  }
  std::string name = shell.inputText(kNameCaption, kNamePrompt, "").value_or("");
  if (name.empty()) name = address;
  if (std::string problem = nameProblem(name); !problem.empty()) {
    end(std::string(kBadName) + problem, false);
    return;
  }

  Store& store = lab_.store();
  store.copyTo(lab_.pathOf(kLocalCopy));
  const TeacherSettings& settings = link_.settings();
  ShareTarget target{server,
                     name + ".txt",
                     settings.shareFolder,
                     settings.sharePort,
                     settings.shareUser,
                     settings.sharePassword};
  std::string error = shell.copyToShare(store.file(), target);
  if (error.empty()) {
    end(kSubmitted, true, target.fileName);
  } else {
    end(std::string(kCopyFailed) + error, false, target.fileName);
  }
}

void HomeworkSubmission::end(std::string_view text, bool ok, std::string fileName) {
  SubmissionReport report;
  report.outcome = ok ? SubmissionReport::Outcome::Ok : SubmissionReport::Outcome::Failed;
  report.fileName = std::move(fileName);
  report.endedAt = lab_.shell().localTime();
  if (!ok) report.reason = std::string(text);
  link_.reportSubmission(std::move(report));
  lab_.shell().message(text);
}

}  // namespace lanmora
