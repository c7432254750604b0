/*
 * Puts lab-script answers in the place of a person: what a box would show is printed to the
 * output, and the reply comes from an answer stored beforehand. Each stored answer is taken once
 * and then cleared, so the script must give it again for the next box. An input box with no stored
 * answer stays open in `box_` until the script supplies a text or the box is expired, and its
 * callback then carries the program on. The same clock drives the boxes' time limits and the
 * simulated local time.
 */
#include "script/script_shell.h"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "core/files.h"
#include "core/platform.h"

namespace lanmora {

// An empty `folder_` has to be skipped, since an empty search text matches everywhere and the loop
// would never end. The search resumes 6 characters on, the length of "FOLDER", so the word just
// put in is not searched again. With the folder "/tmp/x", "/tmp/x/a.txt" prints as "FOLDER/a.txt".
void ScriptShell::printLines(std::string_view label, std::string_view shown) {
  std::string text(shown);
  if (!folder_.empty()) {
    for (std::size_t at = text.find(folder_); at != std::string::npos;
         at = text.find(folder_, at + 6)) {
      text.replace(at, folder_.size(), "FOLDER");
      // Nor on the system: the rest of the path takes "/" between its names on Windows too.
      if constexpr (std::filesystem::path::preferred_separator == '\\') {
        for (std::size_t i = at + 6; i < text.size() && text[i] != ' ' && text[i] != '\n'; ++i) {
          if (text[i] == '\\') text[i] = '/';
        }
      }
    }
  }
  // A box text of several lines prints one output line per text line.
  std::size_t start = 0;
  // The label is repeated on each line: "a\nb" under "message" gives "message: a" and "message:
  // b". An empty text still prints one line with the label alone.
  while (true) {
    std::size_t end = text.find('\n', start);
    out_ << label << ": "
         << std::string_view(text).substr(start, end == std::string::npos ? text.npos : end - start)
         << '\n';
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

void ScriptShell::message(std::string_view text) {
  printLines("message", text);
}

bool ScriptShell::question(std::string_view text) {
  printLines("question", text);
  // Without a prepared answer the question counts as confirmed.
  bool ok = questionAnswer_.value_or(true);
  questionAnswer_.reset();
  return ok;
}

std::optional<std::string> ScriptShell::inputText(std::string_view /*caption*/,
                                                  std::string_view prompt,
                                                  std::string_view /*initial*/) {
  printLines("input", prompt);
  std::optional<std::string> answer = std::move(textAnswer_);
  // A moved-from optional still holds a value, so without the reset the next box would take an
  // emptied text as its answer.
  textAnswer_.reset();
  return answer;
}

void ScriptShell::askText(std::string_view /*caption*/, std::string_view prompt,
                          std::string_view initial, std::chrono::milliseconds timeLimit,
                          TextAnswer answered) {
  printLines("input", prompt);
  // With an answer waiting, the callback runs before askText() returns and no box is opened.
  if (textAnswer_) {
    std::optional<std::string> answer = std::move(textAnswer_);
    textAnswer_.reset();
    return answered(std::move(answer));
  }
  OpenBox box{std::string(initial), std::nullopt, std::move(answered)};
  // The limit becomes a point on the clock: 5000 ms asked for at 2000 is due at 7000. A limit of
  // zero, or no clock, leaves `due` empty.
  if (timeLimit.count() > 0 && clock_) box.due = clock_() + timeLimit.count();
  box_ = std::move(box);
}

void ScriptShell::answerText(std::string text) {
  if (!box_) {
    textAnswer_ = std::move(text);
    return;
  }
  // The box is closed before its callback runs, because the callback may open the next box, and a
  // later reset would throw that one away.
  TextAnswer answered = std::move(box_->answered);
  box_.reset();
  answered(std::move(text));
}

std::optional<std::int64_t> ScriptShell::boxDue() const {
  return box_ ? box_->due : std::nullopt;
}

void ScriptShell::expireBox() {
  if (!box_) return;
  // Taken out of `box_` first, as in answerText(), so that the callback can open another box. The
  // answer is the initial text.
  OpenBox box = std::move(*box_);
  box_.reset();
  box.answered(std::move(box.initial));
}

std::string ScriptShell::localTime() {
  if (realTime_ || !clock_) return Shell::localTime();
  using namespace std::chrono;
  // The clock counts from 09:00: 3661000 ms gives 2026-12-21T10:01:01, and 54000000 ms rolls over
  // to midnight of the 22nd.
  auto time = sys_days(year(2026) / December / 21) + hours(9) + milliseconds(clock_());
  year_month_day date(floor<days>(time));
  hh_mm_ss clock(floor<seconds>(time - floor<days>(time)));
  char text[32] = {};
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::optional<std::filesystem::path> ScriptShell::takeFile(const std::filesystem::path& folder) {
  lastDialogFolder_ = folder;
  std::optional<std::filesystem::path> answer = std::move(fileAnswer_);
  fileAnswer_.reset();
  return answer;
}

std::optional<std::filesystem::path> ScriptShell::chooseFileToOpen(
    const std::filesystem::path& folder) {
  return takeFile(folder);
}

std::optional<std::filesystem::path> ScriptShell::chooseFileToSave(
    const std::filesystem::path& folder) {
  return takeFile(folder);
}

void ScriptShell::sendDatagram(std::string_view address, int port, std::string_view bytes) {
  if (sender_) return sender_(address, port, bytes);
  out_ << "sent " << address << ":" << port << " " << bytes << '\n';
}

std::string ScriptShell::copyToShare(const std::filesystem::path& file, const ShareTarget& target) {
  if (!shareFolder_) return "no share folder";
  // The error is not looked at here: if the folder could not be made, the copy below fails and
  // reports it.
  std::error_code error;
  std::filesystem::create_directories(*shareFolder_, error);
  // The student's name is UTF-8; on Windows a path made from a narrow string would read it in
  // the ANSI code page.
  const std::filesystem::path copy = *shareFolder_ / pathFromUtf8(target.fileName);
  if (!copyFileAtomically(file, copy)) return "cannot write " + pathToUtf8(copy);
  return "";
}

}  // namespace lanmora
