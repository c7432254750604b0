/*
 * Keeps one row per student PC, keyed by endpoint, and turns what is known of it into the texts
 * and states of the teacher's table. Reports from network jobs and the files found in the share
 * folder are written into the rows; the text functions only read them, so they can be called again
 * after any change. Two things are derived from the rows and must be renewed when the rows change:
 * the index from endpoint to position, and the matching of share files to student names. A row
 * keeps its last status after the PC falls silent, so what was known stays on show.
 */
#include "station/room.h"

#include <algorithm>
#include <ctime>

#include "core/text.h"
#include "coursework/teacher_protocol.h"
#include "station/texts.h"

namespace lanmora::station {

namespace {

namespace state = protocol::state;
using teacher::Result;

// The time of day of a local time "YYYY-MM-DDTHH:MM:SS"; the text as it is when it is no such.
std::string clockPart(const std::string& localTime) {
  // "2026-12-21T09:00:05" has 19 characters with the T at position 10, and gives "09:00:05".
  return localTime.size() == 19 && localTime[10] == 'T' ? localTime.substr(11) : localTime;
}

// The switch has no default, so the compiler can point out a result that is added and not handled;
// at run time such a value gives an empty text.
std::string shownResult(Result result) {
  switch (result) {
    case Result::kDelivered:
      return std::string(texts::kResultDelivered);
    case Result::kAnnounced:
      return std::string(texts::kAnnounced);
    case Result::kStarted:
      return std::string(texts::kStarted);
    case Result::kAnswered:
      return std::string(texts::kAnswering);
    case Result::kNoAnswer:
    case Result::kPending:
      return std::string(texts::kNoAnswer);
    case Result::kWrongContent:
      return std::string(texts::kResultWrongContent);
    case Result::kStillReceiving:
      return std::string(texts::kResultStillReceiving);
    case Result::kOldProgram:
      return std::string(texts::kOldProgram);
    case Result::kAnnouncementNotTaken:
      return std::string(texts::kResultAnnouncementNotTaken);
    case Result::kNameNotTaken:
      return std::string(texts::kResultNameNotTaken);
    case Result::kNotStarted:
      return std::string(texts::kResultNotStarted);
    case Result::kExamOver:
      return std::string(texts::kResultExamOver);
  }
  return {};
}

// Only a finished job can have failed: a row without a job, or one whose job is running or
// pending, does not count.
bool failed(const Action& action) {
  return action.kind != ActionKind::kNone && !action.running && action.result != Result::kPending &&
         !teacher::succeeded(action.result);
}

// A program that takes the datagrams of old but knows no status query.
bool oldProgram(const Row& row) {
  return row.delivery.result == Result::kOldProgram || row.action.result == Result::kOldProgram;
}

bool sameName(std::string_view a, std::string_view b) {
  return a == b || equalsIgnoreCase(a, b);  // a Windows share keeps one file for both
}

}  // namespace

// Gives an empty text when the time cannot be converted to local time.
std::string timeOfDay(WallClock::time_point when) {
  std::time_t seconds = WallClock::to_time_t(when);
  char text[16] = "";
  if (const std::tm* local = std::localtime(&seconds)) {
    std::strftime(text, sizeof text, "%H:%M:%S", local);
  }
  return text;
}

const std::vector<std::string>& columnTitles() {
  static const std::vector<std::string> titles(std::begin(texts::kColumns),
                                               std::end(texts::kColumns));
  return titles;
}

std::vector<teacher::Student> Room::students() const {
  std::vector<teacher::Student> students;
  for (const Row& row : rows_)
    students.push_back(row.student);
  return students;
}

// Replaces the list but carries over what is known of endpoints that stay, so editing a name loses
// no status. Of several entries with the same endpoint the first one wins.
void Room::setStudents(const std::vector<teacher::Student>& students) {
  std::vector<Row> rows;
  for (const teacher::Student& student : students) {
    if (std::any_of(rows.begin(), rows.end(),
                    [&](const Row& row) { return row.student.endpoint == student.endpoint; })) {
      continue;
    }
    Row row;
    // find() still answers from the old rows here: `rows_` and its index must not be touched until
    // the loop is done.
    if (std::optional<std::size_t> known = find(student.endpoint)) row = rows_[*known];
    row.student = student;
    rows.push_back(std::move(row));
  }
  rows_ = std::move(rows);
  index();
  matchShare();
}

void Room::index() {
  byEndpoint_.clear();
  // The index holds positions, so it has to be rebuilt whenever rows move; a stale one would hand
  // a report to the wrong student.
  for (std::size_t i = 0; i < rows_.size(); ++i)
    byEndpoint_.emplace(rows_[i].student.endpoint.text(), i);
}

// Refuses an endpoint that is already listed. The new row goes to the end and moves no other, so
// one index entry is enough and index() need not run.
bool Room::add(const teacher::Student& student) {
  if (find(student.endpoint)) return false;
  rows_.push_back({});
  rows_.back().student = student;
  byEndpoint_.emplace(student.endpoint.text(), rows_.size() - 1);
  matchShare();
  return true;
}

void Room::remove(std::size_t row) {
  if (row >= rows_.size()) return;
  // The rows behind the removed one move up by one, which makes their index entries wrong until
  // index() has run.
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  index();
  matchShare();
}

// Returns false for a row that does not exist and for an endpoint that another row holds. Finding
// the row itself is no conflict, so a change of name alone passes and keeps the status.
bool Room::change(std::size_t row, const teacher::Student& student) {
  if (row >= rows_.size()) return false;
  std::optional<std::size_t> other = find(student.endpoint);
  if (other && *other != row) return false;
  if (!(rows_[row].student.endpoint == student.endpoint)) {
    // Another machine: nothing known of the old one holds for it.
    rows_[row] = Row{};
  }
  rows_[row].student = student;
  index();
  matchShare();
  return true;
}

std::optional<std::size_t> Room::find(const Endpoint& endpoint) const {
  auto found = byEndpoint_.find(endpoint.text());
  if (found == byEndpoint_.end()) return std::nullopt;
  return found->second;
}

// Takes the outcome of a status query. A report for an endpoint no longer listed is dropped, and a
// pending one changes nothing, so the row shows the earlier answer until the new one is in.
void Room::statusReport(const Endpoint& student, const teacher::StudentReport& report,
                        WallClock::time_point now) {
  std::optional<std::size_t> index = find(student);
  if (!index || report.result == Result::kPending) return;
  Row& row = rows_[*index];
  row.asked = true;
  // Needs a status as well as the result: state() dereferences `row.status` for an answered row
  // without looking again.
  row.answered = report.result == Result::kAnswered && report.status.has_value();
  row.unreadable = !row.answered && report.unreadable;
  // Without an answer the old status stays, and examText() and clockText() go on showing it.
  if (row.answered) row.status = report.status;
  if (report.lastSeen) row.lastSeen = now;
}

// Takes the progress and the end of a send, announce or start. Pending reports come through here
// too, and update only the job's counters and the time last seen.
void Room::actionReport(const Endpoint& student, ActionKind kind,
                        const teacher::StudentReport& report, WallClock::time_point now) {
  std::optional<std::size_t> index = find(student);
  if (!index) return;
  // A send has a slot of its own, so the outcome of a delivery is still known after an
  // announcement or a start; those two share the other slot and replace each other.
  Row& row = rows_[*index];
  (kind == ActionKind::kSend ? row.delivery : row.action) = {kind,
                                                             report.result,
                                                             report.result == Result::kPending,
                                                             report.progress,
                                                             report.partsSent,
                                                             report.parts};
  if (report.lastSeen) row.lastSeen = now;
  if (report.result == Result::kPending) return;
  // What the job learnt on the way is the student's status now.
  row.asked = true;
  if (report.status) row.status = report.status;
  // Unlike a status query, any final result but "no answer" counts here, provided a status came
  // with it: a job may fail although the PC replied.
  row.answered = report.result != Result::kNoAnswer && report.status.has_value();
  row.unreadable = !row.answered && report.unreadable;
}

void Room::setShareFiles(std::vector<ShareFile> files) {
  shareFiles_ = std::move(files);
  matchShare();
}

// Works everything out anew from the rows and files, so it can run after any change to either. A
// file goes to one row at most: when two students share a name, the upper row takes the first file
// and the lower one the next that fits, if there is one.
void Room::matchShare() {
  unmatched_.clear();
  std::vector<bool> taken(shareFiles_.size(), false);
  for (Row& row : rows_) {
    row.submission.reset();
    if (row.student.name.empty()) continue;
    for (std::size_t i = 0; i < shareFiles_.size(); ++i) {
      // A file with a problem is never given to a student; it ends up among the unmatched ones
      // below.
      if (taken[i] || !shareFiles_[i].problem.empty()) continue;
      if (!sameName(shareFiles_[i].stem, row.student.name)) continue;
      row.submission = shareFiles_[i];
      taken[i] = true;
      break;
    }
  }
  for (std::size_t i = 0; i < shareFiles_.size(); ++i) {
    if (!taken[i]) unmatched_.push_back(shareFiles_[i]);
  }
}

std::vector<teacher::Student> Room::failedDeliveries() const {
  std::vector<teacher::Student> students;
  for (const Row& row : rows_) {
    // A failed send is left out once the student's status shows the right exam, since there is
    // nothing to send again.
    if (failed(row.delivery) && !examVerified(row)) {
      students.push_back(row.student);
    }
  }
  return students;
}

// True only when the room has an exam, the student reports exactly that one and no transfer is
// under way. Without a chosen exam nothing can be verified.
bool Room::examVerified(const Row& row) const {
  return row.status && exam_ && row.status->transfer() == teacher::Transfer::kNone &&
         row.status->text(state::kExam) == *exam_;
}

bool Room::hasExam(const Row& row) const {
  if (!row.status || row.status->transfer() != teacher::Transfer::kNone) return false;
  std::string exam = row.status->text(state::kExam, state::kNone);
  // More lenient than examVerified(): as long as the room has no exam of its own, any exam on the
  // student's PC will do.
  return exam != state::kNone && (!exam_ || exam == *exam_);
}

// Either proof is enough: a file in the share folder, or the student's own status saying the
// submission went through.
bool Room::submitted(const Row& row) const {
  return row.submission.has_value() ||
         (row.status && row.status->text(state::kSubmitted) == state::kOk);
}

// The first test that fits decides, so the order is the ranking: a running delivery comes first,
// then the cases without an answer, then failures, then the stages of the exam from the latest
// back. `index` must be a row that exists.
State Room::state(std::size_t index) const {
  const Row& row = rows_[index];
  if (row.delivery.running) return State::kReceiving;
  if (!row.answered) {
    if (row.submission) return State::kSubmitted;  // the work is there, whatever the PC does now
    if (!row.asked) return State::kNotAsked;
    if (oldProgram(row)) return State::kOldProgram;
    if (row.unreadable) return State::kUnreadable;
    // A PC that was heard before is silent; one never heard has given no answer.
    return row.lastSeen ? State::kSilent : State::kNoAnswer;
  }
  const teacher::StudentStatus& status = *row.status;
  // A failed delivery is forgiven when the status shows the exam in place after all; a failed
  // announcement or start has no such check.
  if ((failed(row.delivery) && !examVerified(row)) || failed(row.action)) return State::kFailed;
  std::string submission = status.text(state::kSubmitted);
  if (submission == state::kRunning) return State::kSubmitting;
  if (submission == state::kFailed) return State::kSubmitFailed;
  // Tested before the transfer and the clock, so a student who handed in is shown as such even
  // while the exam still runs.
  if (submitted(row)) return State::kSubmitted;
  if (status.transfer() != teacher::Transfer::kNone) return State::kReceiving;
  if (status.ended()) return State::kExamEnded;
  // A duration in the status means the exam was started. The ended case is caught just before, as
  // clockText() shows a duration for an ended exam too.
  if (!status.text(state::kDuration).empty()) return State::kExamRunning;
  if (status.text(state::kExam, state::kNone) == state::kNone) return State::kAnswering;
  return hasExam(row) ? State::kHasExam : State::kWrongExam;
}

// Running jobs come before the last known answer, and failed ones are told only for a PC that
// answers. For the others, the reason they cannot be reached is shown instead.
std::string Room::programText(std::size_t index) const {
  const Row& row = rows_[index];
  if (row.action.running && row.action.kind == ActionKind::kAnnounce) {
    return std::string(texts::kAnnouncing);
  }
  if (row.action.running && row.action.kind == ActionKind::kStart) {
    return std::string(texts::kStarting);
  }
  // A program taking the exam file answers its parts.
  if (row.delivery.running && row.lastSeen) return std::string(texts::kAnswering);
  if (!row.answered) {
    if (!row.asked) return std::string(texts::kNotAsked);
    if (oldProgram(row)) return std::string(texts::kOldProgram);
    if (row.unreadable) return std::string(texts::kUnreadable);
    if (row.lastSeen) {
      return std::string(texts::kLastSeen) + timeOfDay(*row.lastSeen) +
             std::string(texts::kLastSeenEnd);
    }
    return std::string(texts::kNoAnswer);
  }
  if (failed(row.action) && row.action.kind == ActionKind::kAnnounce) {
    return std::string(texts::kAnnounceFailed) + shownResult(row.action.result);
  }
  if (failed(row.action) && row.action.kind == ActionKind::kStart) {
    return std::string(texts::kStartFailed) + shownResult(row.action.result);
  }
  return std::string(texts::kAnswering);
}

// The teacher's own delivery is told first, while it runs or when it failed; otherwise the text
// comes from the student's last status, whether or not the PC still answers.
std::string Room::examText(std::size_t index) const {
  const Row& row = rows_[index];
  const Action& action = row.delivery;
  if (action.running) {
    if (action.partsSent == 0 || action.parts == 0) return std::string(texts::kPreparing);
    // Relies on the word "checking" in the job's progress text. With all parts out but without
    // that word, the cell still reads as sending, such as 40/40.
    if (action.partsSent >= action.parts && action.progress.find("checking") != std::string::npos) {
      return std::string(texts::kChecking);
    }
    return std::string(texts::kSending) + std::to_string(action.partsSent) + "/" +
           std::to_string(action.parts);
  }
  if (failed(action) && !examVerified(row)) {
    return std::string(texts::kSendFailed) + shownResult(action.result);
  }
  if (!row.status) return {};
  const teacher::StudentStatus& status = *row.status;
  switch (status.transfer()) {
    case teacher::Transfer::kHeader:
      return std::string(texts::kReceivingHeader);
    case teacher::Transfer::kParts:
      return std::string(texts::kReceivingParts) + status.text(state::kExpected, "?") +
             std::string(texts::kReceivingPartsEnd);
    default:
      break;
  }
  std::string exam = status.text(state::kExam, state::kNone);
  if (exam == state::kNone) return std::string(texts::kNoExam);
  // With an exam chosen, the student's is compared as a whole, and any difference counts as
  // another exam.
  if (exam_) return std::string(exam == *exam_ ? texts::kVerified : texts::kDifferent);
  // Only the part before the first colon is shown; without a colon find() gives npos and the whole
  // text stays.
  return std::string(texts::kReceived) + exam.substr(0, exam.find(':')) +
         std::string(texts::kReceivedEnd);
}

std::string Room::clockText(std::size_t index) const {
  const Row& row = rows_[index];
  if (!row.status) return {};
  std::string duration = row.status->text(state::kDuration);
  if (duration.empty()) return std::string(texts::kNotStarted);
  std::string clock = row.status->text(state::kClock, "?");
  // Minutes are not folded into hours: 3725 seconds give "62:05", the seconds padded to two
  // digits. When the status has no readable number of seconds, its raw clock text stays, or "?" if
  // it has none.
  if (std::optional<long long> seconds = row.status->clockSeconds()) {
    std::string second = std::to_string(*seconds % 60);
    clock = std::to_string(*seconds / 60) + ":" + (second.size() < 2 ? "0" : "") + second;
  }
  clock += " / " + duration + std::string(texts::kMinutes);
  if (row.status->ended()) clock += texts::kEnded;
  return clock;
}

// A submission that is running or failed comes before the file in the share folder, so a new
// attempt shows even when an earlier file lies there. After that the file is preferred to the
// student's own word.
std::string Room::submittedText(std::size_t index) const {
  const Row& row = rows_[index];
  std::string submission = row.status ? row.status->text(state::kSubmitted) : std::string();
  if (submission == state::kRunning) return std::string(texts::kSubmitting);
  if (submission == state::kFailed) {
    return std::string(texts::kSubmitFailed) + row.status->text(state::kReason);
  }
  if (row.submission) {
    return row.submission->file +
           (row.submission->time.empty() ? "" : " " + clockPart(row.submission->time));
  }
  if (submission == state::kOk) {
    return row.status->text(state::kSubmittedName) + " " +
           clockPart(row.status->text(state::kSubmittedAt));
  }
  return {};
}

std::string Room::totalText(std::size_t index) const {
  const Row& row = rows_[index];
  if (!row.submission) return {};
  // Rescored totals are looked up by the stem of the file, not by the student's name, which may
  // differ in case. The old total stays in front of the new one.
  auto again = rescored_.find(row.submission->stem);
  if (again == rescored_.end()) return row.submission->total;
  return row.submission->total + std::string(texts::kRescoredTotal) + again->second;
}

std::string Room::lastSeenText(std::size_t index) const {
  const Row& row = rows_[index];
  return row.lastSeen ? timeOfDay(*row.lastSeen) : std::string();
}

std::optional<double> Room::transferProgress(std::size_t index) const {
  const Action& action = rows_[index].delivery;
  // No value when nothing is being sent or the number of parts is still unknown, which also avoids
  // dividing by zero. 12 of 40 parts give 0.3.
  if (!action.running || action.parts == 0) return std::nullopt;
  return static_cast<double>(action.partsSent) / static_cast<double>(action.parts);
}

// Each row falls into at most one of the groups for its exam or its connection, and handing in is
// counted apart from them. A student who answers, has the exam and has submitted therefore counts
// twice, so the numbers can add up to more than the class.
std::string Room::countLine() const {
  std::size_t received = 0;
  std::size_t receiving = 0;
  std::size_t missing = 0;
  std::size_t done = 0;
  std::size_t unreadable = 0;
  std::size_t silent = 0;
  std::size_t notAsked = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    bool handedIn = submitted(row);
    if (handedIn) ++done;
    State shown = state(i);
    // state() is asked here because receiving has two sources: a delivery running on this side, or
    // a transfer the student reports.
    if (shown == State::kReceiving) {
      ++receiving;
    } else if (row.answered) {
      // The conditional yields the counter itself, so the increment goes to whichever of the two
      // was chosen.
      ++(hasExam(row) ? received : missing);
    } else if (handedIn) {
      // Its work is there: that its machine no longer answers is no problem.
    } else if (!row.asked) {
      ++notAsked;
    } else if (row.unreadable) {
      ++unreadable;
    } else {
      ++silent;
    }
  }
  std::string line = std::to_string(rows_.size()) + std::string(texts::kStudents);
  bool first = true;
  // Groups of zero are left out. The first one printed opens the list and the later ones follow a
  // separator, so the order of the calls below is the order in the line.
  auto count = [&](std::size_t n, std::string_view what) {
    if (n == 0) return;
    line += first ? texts::kCountsBegin : texts::kCountsSeparator;
    line += std::to_string(n) + std::string(what);
    first = false;
  };
  count(received, texts::kCountReceived);
  count(receiving, texts::kCountReceiving);
  count(missing, texts::kCountMissing);
  count(done, texts::kCountSubmitted);
  count(unreadable, texts::kCountUnreadable);
  count(silent, texts::kCountNoAnswer);
  count(notAsked, texts::kCountNotAsked);
  return line;
}

std::vector<std::vector<std::string>> Room::table() const {
  // The titles form the first row, so student i stands in row i + 1. The cells below must keep the
  // order of `texts::kColumns`.
  std::vector<std::vector<std::string>> rows = {columnTitles()};
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const teacher::Student& student = rows_[i].student;
    rows.push_back({student.name, student.endpoint.address, std::to_string(student.endpoint.port),
                    programText(i), examText(i), clockText(i), submittedText(i), totalText(i),
                    lastSeenText(i)});
  }
  return rows;
}

}  // namespace lanmora::station
