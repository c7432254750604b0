/*
 * Joins the room to what feeds it: roster and exam files, the shared folder, the students'
 * machines and the summaries. Slow work goes to `worker_` as two functions: the first fills
 * results held by a shared_ptr on the worker's thread, the second applies them on this object's
 * thread, where the room and the signals belong. runRoom() carries the exam, announcement, start
 * and status rounds, and rescanShare() brings the folder's files to the room. Refused input and
 * failures are reported through say(), finished work through tell().
 */
#include "station/station.h"

#include <QHostInfo>
#include <QMetaObject>
#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

#include "app/qt_text.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/platform.h"
#include "core/text.h"
#include "coursework/self_test.h"
#include "coursework/share_names.h"
#include "coursework/submission.h"
#include "coursework/teacher_commands.h"
#include "coursework/teacher_protocol.h"
#include "coursework/text_files.h"
#include "station/texts.h"
#include "teacher/classroom.h"
#include "teacher/roster.h"
#include "teacher/scan.h"

namespace lanmora::station {

namespace {

constexpr std::uintmax_t kLargestRoster = 1024 * 1024;
constexpr std::chrono::seconds kRescanEvery{2};

std::string shownPath(const std::filesystem::path& file) {
  return pathToUtf8(file);
}

std::string examProblem(const teacher::ExamFile& exam, const std::string& file) {
  using Problem = teacher::ExamFile::Problem;
  std::string line = std::to_string(exam.line);
  switch (exam.problem) {
    case Problem::kNone:
      return {};
    case Problem::kUnreadable:
      return texts::fill(texts::kExamUnreadable, {file});
    case Problem::kEmpty:
      return texts::fill(texts::kExamEmpty, {file});
    case Problem::kTooLarge:
      return texts::fill(texts::kExamTooLarge, {file});
    case Problem::kPoints:
      return texts::fill(texts::kExamPoints, {file, line, exam.points});
    case Problem::kPointsTotal:
      return texts::fill(texts::kExamPointsTotal, {file, line});
    case Problem::kUncuttable:
      return texts::fill(texts::kExamUncuttable, {file});
  }
  return {};
}

// Takes decimal digits only, to the last character: "80a" leaves a rest and "70000" is past 65535,
// so both give nullopt.
std::optional<int> portNumber(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
      value > 65535) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

// What the worker reports is queued to this object's event loop, so it runs on the thread this
// object lives in and not on the worker's.
Station::Station(StationOptions options)
    : options_(std::move(options)),
      folder_("lanmora-station"),
      lab_(std::make_unique<Lab>(LabOptions{folder_.path(), &shell_})),
      summaries_(*lab_),
      worker_(options_.replyPort, [this](std::function<void()> report) {
        // Dropped with the station when it is gone by then.
        QMetaObject::invokeMethod(this, std::move(report), Qt::QueuedConnection);
      }) {
  shell_.onMessage = [this](std::string_view text) {
    // The view may be gone when the queued call runs, so the text is copied into it.
    QMetaObject::invokeMethod(
        this, [this, text = std::string(text)] { say(text); }, Qt::QueuedConnection);
  };
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { rescanShare(); });
  // A watcher misses what a network share's server writes now and then, and loses a folder that
  // vanished: the folder is looked at again every few seconds as well.
  rescan_.setInterval(kRescanEvery);
  connect(&rescan_, &QTimer::timeout, this, [this] { rescanShare(); });
  connect(&refresh_, &QTimer::timeout, this, [this] { refresh(); });
  setRefreshEvery(options_.every);
}

Station::~Station() = default;

void Station::say(const std::string& text) {
  emit message(app::qt(text));
}

void Station::tell(const std::string& text) {
  emit notice(app::qt(text));
}

// Problems found in the lines are reported, but the students that were read are taken all the
// same. A refused file leaves the room and `rosterFile_` as they were.
bool Station::loadRoster(const std::filesystem::path& file) {
  std::string shown = shownPath(file);
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || !std::filesystem::is_regular_file(file, error)) {
    say(texts::fill(texts::kCannotReadRoster, {shown}));
    return false;
  }
  if (size > kLargestRoster) {
    say(texts::fill(texts::kRosterTooLarge, {shown}));
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    say(texts::fill(texts::kCannotReadRoster, {shown}));
    return false;
  }
  teacher::Roster roster = teacher::parseRoster(bytes, options_.port);
  std::string problems;
  for (const teacher::RosterProblem& problem : roster.problems) {
    problems +=
        (problems.empty() ? "" : "\n") +
        texts::fill(texts::kRosterLine, {shown, std::to_string(problem.line), problem.text});
  }
  // A file of no roster lines at all is no roster: what its lines are does not matter.
  if (roster.students.empty()) {
    say(texts::fill(texts::kRosterEmpty, {shown}));
    return false;
  }
  if (!problems.empty()) say(problems);
  room_.setStudents(roster.students);
  // Must be set before the scan: passOver() reads it, so that a roster kept in the shared folder
  // does not appear as a submission.
  rosterFile_ = file;
  rescanShare();
  emit roomChanged();
  return true;
}

bool Station::saveRoster(const std::filesystem::path& file) {
  std::string problem;
  if (!writeFileAtomically(file, teacher::rosterText(room_.students(), options_.port), &problem)) {
    say(texts::fill(texts::kCannotWrite, {shownPath(file), problem}));
    return false;
  }
  // Only after a successful write; from the next scan on the saved roster is passed over if it
  // lies in the shared folder.
  rosterFile_ = file;
  return true;
}

// A line with any problem adds nobody. Where the text yields several students, those not yet
// listed stay in the room even though the result is false for a duplicate among them.
bool Station::addStudent(const std::string& line) {
  teacher::Roster roster = teacher::parseRoster(line, options_.port);
  if (!roster.problems.empty() || roster.students.empty()) {
    say(texts::fill(texts::kBadStudent,
                    {line, roster.problems.empty() ? "" : roster.problems.front().text}));
    return false;
  }
  bool added = true;
  for (const teacher::Student& student : roster.students) {
    if (!room_.add(student)) {
      say(texts::fill(texts::kListedTwice, {student.endpoint.text()}));
      added = false;
    }
  }
  emit roomChanged();
  return added;
}

void Station::removeStudents(std::vector<std::size_t> rows) {
  // From the last row to the first, since each removal moves the rows behind it up: {1, 4, 4}
  // becomes {4, 1}. A row left in twice would take out the student who moved into its place.
  std::sort(rows.rbegin(), rows.rend());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (std::size_t row : rows)
    room_.remove(row);
  emit roomChanged();
}

// Changes a copy of the student and hands it to the room only once the new value has passed its
// check, so a refused edit leaves the row as it was.
bool Station::editStudent(std::size_t row, Column column, const std::string& value) {
  if (row >= room_.size()) return false;
  teacher::Student student = room_.rows()[row].student;
  std::string text = trim(value);
  if (column == kName) {
    // An empty name is allowed and clears the old one; only a name with text must pass the check.
    if (std::string problem = nameProblem(text); !text.empty() && !problem.empty()) {
      say(texts::fill(texts::kBadName, {text, problem}));
      return false;
    }
    student.name = text;
  } else if (column == kAddress) {
    if (!isIpv4Address(text)) {
      say(texts::fill(texts::kBadAddress, {text}));
      return false;
    }
    student.endpoint.address = text;
  } else if (column == kPort) {
    std::optional<int> port = portNumber(text);
    if (!port) {
      say(texts::fill(texts::kBadPort, {text}));
      return false;
    }
    student.endpoint.port = *port;
  } else {
    return false;
  }
  if (!room_.change(row, student)) {
    say(texts::fill(texts::kListedTwice, {student.endpoint.text()}));
    return false;
  }
  emit roomChanged();
  return true;
}

void Station::scan(const std::string& range) {
  teacher::AddressRange addresses = teacher::addressRange(range);
  if (!addresses.problem.empty()) {
    say(texts::fill(texts::kBadRange, {range, addresses.problem}));
    return;
  }
  auto found = std::make_shared<std::vector<teacher::Student>>();
  worker_.run(
      [this, found, addresses = std::move(addresses.addresses)](UdpSocket* socket,
                                                                const std::atomic<bool>& stop) {
        if (socket == nullptr) return;
        *found = teacher::answeringStudents(*socket, addresses, options_.port, options_.delivery,
                                            {}, &stop);
      },
      [this, found] {
        if (!networkError().empty()) {
          say(texts::fill(texts::kNoNetwork, {std::to_string(options_.replyPort), networkError()}));
          return;
        }
        // add() refuses students already listed: 30 answers with 5 of them known are told as 30
        // found and 25 added.
        std::size_t added = 0;
        for (const teacher::Student& student : *found)
          added += room_.add(student) ? 1 : 0;
        tell(texts::fill(texts::kScanned, {std::to_string(found->size()), std::to_string(added)}));
        rescanShare();
        emit roomChanged();
        emit workDone();
      });
}

bool Station::chooseExam(const std::filesystem::path& file) {
  teacher::ExamFile exam = teacher::readExamFile(file);
  if (!exam.usable()) {
    say(examProblem(exam, shownPath(file)));
    return false;
  }
  // The summaries score again against the exam, as the students' self-test does.
  std::string problem;
  if (!writeFileAtomically(lab_->pathOf("sim.txt"), exam.content, &problem)) say(problem);
  // Must come before the move below, which takes the content out of `exam`.
  room_.setExam(protocol::examFingerprint(exam.content));
  exam_ = std::move(exam);
  // Read by passOver() in the scan that follows, so an exam kept in the shared folder is not taken
  // for a submission.
  examFile_ = file;
  rescanShare();
  emit roomChanged();
  return true;
}

// Returns the lines without saving or choosing them; saveExam() does both. The failure has already
// been reported when nullopt comes back.
std::optional<std::vector<std::string>> Station::makeExam(const std::filesystem::path& topology,
                                                          const ExamOptions& options) {
  try {
    std::vector<std::string> lines = examFromNetwork(topology, options);
    if (std::string problem = pointsProblem(lines); !problem.empty()) {
      say(texts::fill(texts::kCannotMakeExam, {shownPath(topology), problem}));
      return std::nullopt;
    }
    return lines;
  } catch (const ExamError& failed) {
    say(texts::fill(texts::kCannotMakeExam, {shownPath(topology), failed.what()}));
  } catch (const std::exception& failed) {
    say(texts::fill(texts::kCannotMakeExam, {shownPath(topology), failed.what()}));
  }
  return std::nullopt;
}

bool Station::saveExam(const std::vector<std::string>& lines, const std::filesystem::path& file) {
  std::string problem;
  if (!writeFileAtomically(file, joinLines(lines), &problem)) {
    say(texts::fill(texts::kCannotWrite, {shownPath(file), problem}));
    return false;
  }
  // Reads the file back, so a saved exam passes the same checks as one picked by hand. False can
  // therefore also mean that the file was written but is not usable.
  return chooseExam(file);
}

// Sends one job to each student in a single round. Jobs and reports keep the order of `students`,
// so index i means the same student in the progress callback and in the final loop. kNone marks a
// status round. `make` is called on the worker's thread, later than this call, so what it needs
// must still exist then.
void Station::runRoom(std::vector<teacher::Student> students, ActionKind kind, MakeJob make) {
  auto reports = std::make_shared<std::vector<teacher::StudentReport>>();
  worker_.run(
      [this, students, kind, make, reports](UdpSocket* socket, const std::atomic<bool>& stop) {
        // Leaves `reports` empty; unless this is a status round, the second function then tells
        // why there is no network.
        if (socket == nullptr) return;
        std::vector<std::unique_ptr<teacher::StudentJob>> jobs;
        for (const teacher::Student& student : students)
          jobs.push_back(make(student));
        // A status round shows its answers together at its end; the work sent shows each
        // student's progress as it goes.
        teacher::ProgressCallback progress;
        if (kind != ActionKind::kNone) {
          // `students` by reference is the work's own copy, which outlives runJobs(). The posted
          // function runs later on the other thread and so takes the endpoint and the report by
          // value.
          progress = [this, &students, kind](std::size_t i, const teacher::StudentReport& report) {
            worker_.post([this, who = students[i].endpoint, kind, report] {
              room_.actionReport(who, kind, report, WallClock::now());
              emit roomChanged();
            });
          };
        }
        *reports = teacher::runJobs(*socket, jobs, options_.delivery, progress, &stop);
      },
      [this, students, kind, reports] {
        if (kind == ActionKind::kNone) {
          WallClock::time_point now = WallClock::now();
          for (std::size_t i = 0; i < reports->size(); ++i)
            room_.statusReport(students[i].endpoint, (*reports)[i], now);
          emit roomChanged();
        }
        // A status round stays silent without a network; the refresh timer would otherwise raise
        // the same message at each round.
        if (!networkError().empty() && kind != ActionKind::kNone) {
          say(texts::fill(texts::kNoNetwork, {std::to_string(options_.replyPort), networkError()}));
        } else if (kind != ActionKind::kNone && !reports->empty()) {
          std::size_t good = static_cast<std::size_t>(std::count_if(
              reports->begin(), reports->end(),
              [](const teacher::StudentReport& r) { return teacher::succeeded(r.result); }));
          std::string_view done = kind == ActionKind::kSend       ? texts::kSendDone
                                  : kind == ActionKind::kAnnounce ? texts::kAnnounceDone
                                                                  : texts::kStartDone;
          std::string line =
              texts::fill(done, {std::to_string(good), std::to_string(reports->size())});
          if (good < reports->size()) {
            line += texts::fill(texts::kSomeFailed, {std::to_string(reports->size() - good)});
          }
          tell(line);
        }
        emit workDone();
      });
}

void Station::send(const std::vector<teacher::Student>& to) {
  if (!exam_) {
    say(std::string(texts::kNoExamChosen));
    return;
  }
  if (to.empty()) {
    say(std::string(texts::kNoStudents));
    return;
  }
  // The parts point into the content, which the jobs share.
  auto content = std::make_shared<const std::string>(exam_->content);
  auto parts = std::make_shared<const std::vector<std::string_view>>(
      teacher::splitExam(*content, protocol::kDatagramBuffer));
  std::string fingerprint = protocol::examFingerprint(*content);
  // Holding `content` keeps the views in `parts` valid until the round ends, also when another
  // exam is chosen meanwhile and replaces `exam_`.
  runRoom(to, ActionKind::kSend,
          [this, content, parts, fingerprint](const teacher::Student& student) {
            return teacher::makeTransferJob(student, options_.delivery, *parts, fingerprint);
          });
}

void Station::sendAgainToFailed() {
  std::vector<teacher::Student> failed = room_.failedDeliveries();
  if (failed.empty()) {
    say(std::string(texts::kNoneFailed));
    return;
  }
  send(failed);
}

void Station::announce(const std::string& server) {
  // The students cut the announcement at "http", and submit only to a host name or address.
  if (server.find("http") != std::string::npos || !isServerName(server)) {
    say(texts::fill(texts::kBadServer, {server}));
    return;
  }
  if (room_.size() == 0) {
    say(std::string(texts::kNoStudents));
    return;
  }
  runRoom(room_.students(), ActionKind::kAnnounce, [this, server](const teacher::Student& student) {
    return teacher::makeAnnounceJob(student, options_.delivery, server);
  });
}

void Station::startExam(int minutes) {
  if (minutes < 1 || minutes > 999) {
    say(std::string(texts::kBadMinutes));
    return;
  }
  if (room_.size() == 0) {
    say(std::string(texts::kNoStudents));
    return;
  }
  // The countdown starts when the round is queued, not when a student receives it. The steady
  // clock keeps examLeft() right when the system time is set.
  examStart_ = std::chrono::steady_clock::now();
  examMinutes_ = minutes;
  runRoom(room_.students(), ActionKind::kStart, [this, minutes](const teacher::Student& student) {
    return teacher::makeStartJob(student, options_.delivery, minutes);
  });
}

void Station::refresh() {
  // Skips this turn while other work is queued or under way, so rounds slower than the interval do
  // not pile up behind one another.
  if (busy() || room_.size() == 0) return;
  runRoom(room_.students(), ActionKind::kNone, [this](const teacher::Student& student) {
    return teacher::makeStatusJob(student, options_.delivery);
  });
}

void Station::setRefreshEvery(std::chrono::seconds every) {
  options_.every = every;
  if (every.count() > 0) {
    refresh_.start(every);
  } else {
    refresh_.stop();
  }
}

std::optional<std::chrono::seconds> Station::examLeft() const {
  if (!examStart_) return std::nullopt;
  auto passed = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                 *examStart_);
  // Never below zero: 45 minutes less 44:30 leaves 30 seconds, less 50:00 leaves 0. Parts of a
  // second in the time passed are cut off, so the rest is rounded up.
  return std::max(std::chrono::seconds(0), std::chrono::minutes(examMinutes_) - passed);
}

std::string Station::serverName() {
  std::string name = app::fromQt(QHostInfo::localHostName());
  // The same two conditions as in announce(), so that the name offered is not refused there;
  // otherwise the machine's address is used.
  if (!name.empty() && isServerName(name) && name.find("http") == std::string::npos) return name;
  return readMachineAddress();
}

void Station::setShareFolder(const std::filesystem::path& folder) {
  // A new object has not scanned yet, so its first scan() counts as a change and the room gets the
  // files of the folder given, even when there are none.
  share_ = ShareFolder(folder);
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  if (folder.empty()) {
    rescan_.stop();
  } else {
    rescan_.start();
  }
  rescanShare();
}

ShareCheck Station::checkShare() const {
  // Qualified, because the member of the same name hides the free function.
  return station::checkShare(share_.folder(), options_.sambaConfig);
}

std::vector<std::filesystem::path> Station::passOver() const {
  std::vector<std::filesystem::path> files;
  if (!rosterFile_.empty()) files.push_back(rosterFile_);
  if (!examFile_.empty()) files.push_back(examFile_);
  return files;
}

void Station::watchShare() {
  QString folder = app::qtPath(share_.folder());
  bool watched = watcher_.directories().contains(folder);
  if (share_.exists() && !watched) {
    watcher_.addPath(folder);
  } else if (!share_.exists() && watched) {
    watcher_.removePath(folder);
  }
}

void Station::rescanShare() {
  if (share_.folder().empty()) return;
  bool changed = share_.scan(passOver());
  // A folder that came back is watched again; one that vanished is looked for every few seconds.
  watchShare();
  // The timer comes here every two seconds, so an unchanged folder must not redraw the window.
  if (!changed) return;
  room_.setShareFiles(share_.files());
  emit shareChanged();
  emit roomChanged();
  // Once files have been scored again, picture() no longer reads the share, so a change there does
  // not alter it.
  if (rescored_.empty()) emit pictureChanged();
}

std::vector<std::string> Station::requirements() const {
  return exam_ ? exam_->requirements : builtInRequirements();
}

void Station::rescore() {
  if (share_.folder().empty()) {
    say(std::string(texts::kNoShareFolder));
    return;
  }
  std::vector<std::filesystem::path> files = submissionFiles(share_.folder(), passOver());
  if (files.empty()) {
    say(texts::fill(texts::kNoSubmissions, {shownPath(share_.folder())}));
    return;
  }
  auto scored = std::make_shared<std::vector<RescoredSubmission>>();
  auto problem = std::make_shared<std::string>();
  // Fixed now and kept with the results: an exam chosen while the work waits changes neither what
  // is scored against nor what picture() counts.
  std::vector<std::string> against = requirements();
  worker_.run(
      [files, against, scored, problem](UdpSocket*, const std::atomic<bool>&) {
        // Nothing may escape: serve() has no handler, and an exception leaving a thread's function
        // ends the program.
        try {
          *scored = rescoreFiles(files, against);
        } catch (const InvalidIntegerError& bad) {
          *problem = texts::fill(texts::kBadRequirements, {bad.what()});
        } catch (const std::exception& failed) {
          *problem = failed.what();
        }
      },
      [this, scored, problem, against] {
        if (!problem->empty()) {
          say(*problem);
        } else {
          rescored_ = std::move(*scored);
          rescoredAgainst_ = against;
          std::map<std::string, std::string> totals;
          for (const RescoredSubmission& entry : rescored_) {
            // Unreadable files get no total; if a name came twice, the later entry would win.
            if (entry.readable) totals[entry.name] = std::to_string(entry.total);
          }
          room_.setRescored(std::move(totals));
          tell(texts::fill(texts::kRescored, {std::to_string(rescored_.size())}));
          emit roomChanged();
          emit pictureChanged();
        }
        emit workDone();
      });
}

bool Station::exportCsv(const std::filesystem::path& file, bool rescoreTable) {
  // Qualified, because the parameter of the same name hides the function.
  std::vector<std::vector<std::string>> rows =
      rescoreTable ? lanmora::rescoreTable(rescored_) : room_.table();
  std::string problem;
  if (!writeFileAtomically(file, csvText(rows), &problem)) {
    say(texts::fill(texts::kCannotWrite, {shownPath(file), problem}));
    return false;
  }
  return true;
}

void Station::summary(bool combined, int share, std::function<void(bool)> done) {
  if (share_.folder().empty()) {
    say(std::string(texts::kNoShareFolder));
    if (done) done(false);
    return;
  }
  // The summaries and their program belong to the worker until the summary is done.
  if (summarizing_) {
    if (done) done(false);
    return;
  }
  // Set and cleared on this object's thread, so it needs no lock; the worker never touches it.
  summarizing_ = true;
  // Taken now, because the share and the results may be replaced on this thread before the work
  // runs.
  SummarySource source{share_.folder(), !rescored_.empty()};
  auto made = std::make_shared<bool>(false);
  worker_.run(
      [this, combined, share, source, made](UdpSocket*, const std::atomic<bool>&) {
        shell_.share = std::to_string(share);
        summaries_.setSource(source);
        try {
          *made = combined ? summaries_.combined() : summaries_.simulation();
        } catch (const std::exception& failed) {
          shell_.message(failed.what());
        }
      },
      [this, made, done] {
        summarizing_ = false;
        if (done) done(*made);
        emit workDone();
      });
}

// Totals scored again take the place of the stored ones as soon as there are any. Of the stored
// ones, files with a problem or without a score are left out, so fewer totals than files can go
// into the picture.
RoomPicture Station::picture() const {
  if (!rescored_.empty()) return pictureOfRescoring(rescored_, rescoredAgainst_);
  std::vector<int> totals;
  for (const ShareFile& file : share_.files()) {
    if (file.problem.empty() && file.score) totals.push_back(*file.score);
  }
  return pictureOfTotals(totals);
}

}  // namespace lanmora::station
