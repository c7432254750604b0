/*
 * Runs the teacher's subcommands: a table pairs each name with the function that main calls. The
 * network commands wrap their work in guarded, where parse reads the arguments, studentsOf gathers
 * the room (scan finds it instead) and one job per machine goes out over a UDP socket. The sending
 * commands share runRoom, which draws progress and counts successes, while status and watch share
 * statusRound. Arguments are checked before a socket is opened, so bad ones leave with nothing
 * sent.
 */
#include "teacher/subcommands.h"

#include <charconv>
#include <ctime>
#include <fstream>
#include <iostream>
#include <thread>

#include "core/files.h"
#include "core/platform.h"
#include "coursework/rescore.h"
#include "coursework/submission.h"
#include "coursework/teacher_commands.h"
#include "coursework/teacher_protocol.h"
#include "coursework/text_files.h"
#include "teacher/classroom.h"
#include "teacher/collect.h"
#include "teacher/delivery.h"
#include "teacher/exam_file.h"
#include "teacher/roster.h"
#include "teacher/scan.h"

namespace lanmora::teacher {

namespace {

// Carries a message about bad arguments or unreadable input from any depth up to guarded, which
// prints it after the subcommand's name. Throw it only inside a body run by guarded, as main has
// no handler.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Which options a subcommand takes beside the students and ports that all classroom
// subcommands take.
enum Takes : unsigned {
  kAttempts = 1,      // --attempts
  kAnnouncement = 2,  // --marker, --ack
  kExamCheck = 4,     // --exam
  kRepeats = 8,       // --every, --rounds
  kScan = 16,         // --output, and no students: they are to be found
};

// Filled by parse for the network subcommands; runCollect sets rosterFiles by hand to reuse
// studentsOf. Addresses and files stay as typed here, because the --port that applies to them may
// come later on the command line.
struct ClassroomOptions {
  std::string operand;
  std::vector<std::string> lists;        // --to, as given
  std::vector<std::string> rosterFiles;  // --to-file, as given
  int port = protocol::kDefaultListenPort;
  int replyPort = protocol::kDefaultReplyPort;
  DeliveryOptions delivery;
  std::string examFile;
  int everySeconds = 3;
  int rounds = 0;  // 0: until interrupted
  std::string output;
};

// Reads text as a whole decimal number from low to high, both ends allowed. Leftover characters
// are refused, so '5s' is an error and not 5, and a value too big for int fails through error
// rather than wrapping.
int number(const std::string& text, std::string_view option, int low, int high) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
      value > high) {
    throw UsageError(std::string(option) + " needs a number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not '" + text + "'");
  }
  return value;
}

std::string readWhole(const std::string& file) {
  std::ifstream in(pathFromUtf8(file), std::ios::binary);
  if (!in) throw UsageError("cannot read " + file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// takes holds the Takes bits of the subcommand, and operand says whether exactly one free argument
// is required. Options and the operand may come in any order. When an option is repeated the last
// value wins, except for --to and --to-file, whose values add up.
ClassroomOptions parse(const std::vector<std::string>& arguments, unsigned takes, bool operand) {
  ClassroomOptions options;
  options.delivery.marker = protocol::kDefaultMarker;
  options.delivery.acknowledgement = protocol::kDefaultAcknowledgement;
  bool haveOperand = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Steps i on to the next argument, so that the loop does not read an option's value as an
    // option itself. Call it once per option: a second call would swallow another argument. The
    // argument after an option is taken whatever it looks like, even with a leading --.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw UsageError(argument + " needs a value");
      return arguments[++i];
    };
    if (argument == "--to") {
      options.lists.push_back(value());
    } else if (argument == "--to-file") {
      options.rosterFiles.push_back(value());
    } else if (argument == "--port") {
      options.port = number(value(), argument, 1, 65535);
    } else if (argument == "--reply-port") {
      options.replyPort = number(value(), argument, 0, 65535);
    } else if (argument == "--timeout") {
      options.delivery.timeout = std::chrono::seconds(number(value(), argument, 1, 3600));
    } else if ((takes & kAttempts) != 0 && argument == "--attempts") {
      options.delivery.attempts = number(value(), argument, 1, 100);
    } else if ((takes & kAnnouncement) != 0 && argument == "--marker") {
      options.delivery.marker = value();
    } else if ((takes & kAnnouncement) != 0 && argument == "--ack") {
      options.delivery.acknowledgement = value();
    } else if ((takes & kExamCheck) != 0 && argument == "--exam") {
      options.examFile = value();
    } else if ((takes & kRepeats) != 0 && argument == "--every") {
      options.everySeconds = number(value(), argument, 1, 3600);
    } else if ((takes & kRepeats) != 0 && argument == "--rounds") {
      options.rounds = number(value(), argument, 1, 1000000);
    } else if ((takes & kScan) != 0 && argument == "--output") {
      options.output = value();
    } else if (argument.rfind("--", 0) == 0 || haveOperand || !operand) {
      // Three cases end here: an unknown option, a second operand, and an operand where none is
      // taken. An option that belongs to other subcommands counts as unknown, because its branch
      // above needs the bit in takes: status --attempts 3 is refused.
      throw UsageError("unexpected argument '" + argument + "'");
    } else {
      options.operand = argument;
      haveOperand = true;
    }
  }
  if (operand && !haveOperand) throw UsageError("missing operand");
  if ((takes & kScan) != 0) {
    if (!options.lists.empty() || !options.rosterFiles.empty()) {
      throw UsageError("scan finds the students: it takes no --to or --to-file");
    }
  } else if (options.lists.empty() && options.rosterFiles.empty()) {
    throw UsageError("no students: give --to or --to-file");
  }
  return options;
}

// The students of --to and --to-file; the lines that name none are reported and skipped.
std::vector<Student> studentsOf(const ClassroomOptions& options, std::ostream& err,
                                std::string_view subcommand) {
  std::vector<Student> students;
  auto take = [&](Roster roster, const std::string& source) {
    for (const RosterProblem& problem : roster.problems) {
      err << "lanmora-teacher " << subcommand << ": " << source;
      if (problem.line > 0) err << " line " << problem.line;
      err << ": " << problem.text << "\n";
    }
    for (Student& student : roster.students) {
      // addLine removes duplicates within one roster; this removes them between sources. The first
      // entry wins, and --to lists are taken before the files, so a machine given in both keeps
      // the entry from --to even if the file has a name for it.
      bool known = false;
      for (const Student& other : students)
        known = known || other.endpoint == student.endpoint;
      if (!known) students.push_back(std::move(student));
    }
  };
  for (const std::string& list : options.lists) {
    Roster roster;
    addAddresses(roster, list, options.port);
    take(std::move(roster), "--to");
  }
  for (const std::string& file : options.rosterFiles)
    take(parseRoster(readWhole(file), options.port), file);
  if (students.empty()) throw UsageError("no students");
  return students;
}

// Runs a subcommand's body and turns the two expected failures into a message and exit status 2.
// Other exceptions pass through. The body supplies the status itself when nothing is thrown.
template <typename Body>
int guarded(std::string_view name, std::ostream& err, Body body) {
  try {
    return body();
  } catch (const UsageError& error) {
    err << "lanmora-teacher " << name << ": " << error.what() << "\n";
    return 2;
  } catch (const NetworkError& error) {
    err << "lanmora-teacher " << name << ": " << error.what() << "\n";
    return 2;
  }
}

// Counts columns with displayWidth because the bytes of a UTF-8 name are not its width on the
// screen. Text already wide enough is returned whole, never cut.
std::string padded(const std::string& text, std::size_t width) {
  std::size_t shown = displayWidth(text);
  return shown >= width ? text : text + std::string(width - shown, ' ');
}

// The students' lines while the jobs run: on a terminal each student's line is rewritten in
// place as it goes (one line for the whole room where the room does not fit on the screen);
// elsewhere only the end is written.
class ProgressLines {
 public:
  // Measures the columns, then draws a first line for each student or one empty line for the
  // summary. fits_ needs fewer students than rows, since the cursor rests on the row below the
  // last line: 23 students fit on 24 rows, 24 do not. The later methods count rows upwards from
  // that resting place, so the lines must be drawn here before update is called.
  ProgressLines(std::ostream& out, const std::vector<Student>& students, bool live, int rows)
      : out_(out), live_(live), fits_(static_cast<int>(students.size()) < rows) {
    for (const Student& student : students) {
      addressWidth_ = std::max(addressWidth_, displayWidth(student.endpoint.text()));
      nameWidth_ = std::max(nameWidth_, displayWidth(student.name));
      heads_.push_back(student.endpoint.text());
      names_.push_back(student.name);
    }
    shown_.assign(students.size(), std::string());
    results_.assign(students.size(), Result::kPending);
    if (!live_) return;
    if (fits_) {
      for (std::size_t i = 0; i < heads_.size(); ++i)
        out_ << line(i, "waiting") << "\n";
    } else {
      out_ << "\n";
    }
    out_.flush();
  }

  void update(std::size_t i, const StudentReport& report) {
    results_[i] = report.result;
    shown_[i] = report.result == Result::kPending ? report.progress
                                                  : std::string(resultText(report.result));
    if (!live_) return;
    Clock::time_point now = Clock::now();
    // A room's answers come by the thousand: the screen is redrawn ten times a second.
    if (report.result == Result::kPending && now - drawn_ < std::chrono::milliseconds(100)) {
      // The text is already stored but not on the screen. dirty_ remembers that some line lags
      // behind, and the next drawing then repaints all of them. A final result is never held back,
      // as only pending reports are throttled.
      dirty_ = true;
      return;
    }
    if (fits_) {
      rewrite(i);
      if (dirty_) {
        for (std::size_t j = 0; j < shown_.size(); ++j)
          rewrite(j);
      }
    } else {
      rewriteSummary();
    }
    dirty_ = false;
    drawn_ = now;
    out_.flush();
  }

  // The final lines (in place on a terminal).
  void finish() {
    // Three endings meet here. With one line per student, all are repainted to catch up with
    // throttled updates. With the summary line, that line is erased and the full list is printed
    // in its place. Off a terminal nothing has been drawn yet and the list is simply written.
    if (live_ && fits_) {
      for (std::size_t i = 0; i < shown_.size(); ++i)
        rewrite(i);
    } else {
      if (live_) out_ << "\x1b[1A\r\x1b[2K";
      for (std::size_t i = 0; i < shown_.size(); ++i)
        out_ << line(i, shown_[i]) << "\n";
    }
    out_.flush();
  }

 private:
  std::string line(std::size_t i, const std::string& text) const {
    std::string head = padded(heads_[i], addressWidth_) + "  ";
    if (nameWidth_ > 0) head += padded(names_[i], nameWidth_) + "  ";
    return head + text;
  }
  // Goes up to student i's row, erases and writes it, then returns to the row below the list. With
  // 5 students, i = 0 moves 5 rows up and i = 4 moves 1. This holds as long as a student takes one
  // row and nothing else is printed between the constructor and finish.
  void rewrite(std::size_t i) {
    std::size_t up = shown_.size() - i;
    out_ << "\x1b[" << up << "A\r\x1b[2K" << line(i, shown_[i]) << "\x1b[" << up << "B\r";
  }
  // Recounts everything from results_ each time, so repeated reports for one student cannot be
  // counted twice. The closing newline puts the cursor back below the line, where the next redraw
  // expects it.
  void rewriteSummary() {
    std::size_t done = 0;
    std::size_t failed = 0;
    for (Result result : results_) {
      if (result == Result::kPending) continue;
      ++done;
      if (!succeeded(result)) ++failed;
    }
    out_ << "\x1b[1A\r\x1b[2K" << done << " of " << results_.size() << " students done, " << failed
         << " failed\n";
  }

  std::ostream& out_;
  bool live_;
  bool fits_;
  std::size_t addressWidth_ = 0;
  std::size_t nameWidth_ = 0;
  // heads_, names_, shown_ and results_ share one index, the student's place in the list given to
  // the constructor.
  std::vector<std::string> heads_;
  std::vector<std::string> names_;
  std::vector<std::string> shown_;
  std::vector<Result> results_;
  Clock::time_point drawn_{};
  bool dirty_ = false;
};

// Whether progress may be drawn on `out`: only on the program's own standard output when that
// is a terminal.
int terminalRowsOf(const std::ostream& out) {
  return &out == &std::cout ? standardOutputTerminalRows() : 0;
}

// Runs one job per student and reports each student's result, then how many succeeded.
int runRoom(const ClassroomOptions& options, const std::vector<Student>& students,
            std::vector<std::unique_ptr<StudentJob>> jobs, std::string_view done,
            std::ostream& out) {
  // The socket is opened before the first line is drawn, so an error in opening it is reported
  // without a half-drawn list above.
  UdpSocket socket(options.replyPort);
  int rows = terminalRowsOf(out);
  ProgressLines lines(out, students, rows > 0, rows);
  std::vector<StudentReport> reports =
      runJobs(socket, jobs, options.delivery,
              [&](std::size_t i, const StudentReport& report) { lines.update(i, report); });
  lines.finish();
  std::size_t good = 0;
  for (const StudentReport& report : reports)
    good += succeeded(report.result) ? 1 : 0;
  out << done << " " << good << " of " << reports.size() << " students";
  if (good < reports.size()) out << "; " << reports.size() - good << " failed";
  out << "\n";
  return good == reports.size() ? 0 : 1;
}

// The exam as the students will score it: refused when they could not.
std::string checkedExam(const std::string& file) {
  ExamFile exam = readExamFile(pathFromUtf8(file));
  if (!exam.usable()) throw UsageError(exam.message(file));
  return std::move(exam.content);
}

int runSendExam(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return guarded("send-exam", err, [&] {
    ClassroomOptions options = parse(arguments, kAttempts, true);
    std::string content = checkedExam(options.operand);
    std::vector<Student> to = studentsOf(options, err, "send-exam");
    // parts holds views, not copies, so content must stay alive and unchanged until runRoom
    // returns; both live in this body. The buffer size matches the one readExamFile tested with.
    std::vector<std::string_view> parts = splitExam(content, protocol::kDatagramBuffer);
    std::string exam = protocol::examFingerprint(content);
    std::vector<std::unique_ptr<StudentJob>> jobs;
    for (const Student& student : to)
      jobs.push_back(makeTransferJob(student, options.delivery, parts, exam));
    return runRoom(options, to, std::move(jobs), "delivered to", out);
  });
}

int runAnnounce(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return guarded("announce", err, [&] {
    ClassroomOptions options = parse(arguments, kAttempts | kAnnouncement, true);
    // The students cut the announcement at "http", and submit only to a host name or address.
    if (options.operand.find("http") != std::string::npos) {
      throw UsageError("the server name must not contain \"http\"");
    }
    if (!isServerName(options.operand)) {
      throw UsageError("'" + options.operand + "' is not a host name or an IPv4 address");
    }
    std::vector<Student> to = studentsOf(options, err, "announce");
    std::vector<std::unique_ptr<StudentJob>> jobs;
    for (const Student& student : to)
      jobs.push_back(makeAnnounceJob(student, options.delivery, options.operand));
    return runRoom(options, to, std::move(jobs), "announced to", out);
  });
}

// Takes the duration as the operand and hands it on as an int, so '090' is passed on as 90. number
// gets the subcommand's name in place of an option, and its message then reads 'start-exam needs a
// number from 1 to 999'.
int runStartExam(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return guarded("start-exam", err, [&] {
    ClassroomOptions options = parse(arguments, kAttempts, true);
    // The students compare the duration with their minute count written in decimal: only a
    // plain number of at most three digits can ever match.
    int minutes = number(options.operand, "start-exam", 1, 999);
    std::vector<Student> to = studentsOf(options, err, "start-exam");
    std::vector<std::unique_ptr<StudentJob>> jobs;
    for (const Student& student : to)
      jobs.push_back(makeStartJob(student, options.delivery, minutes));
    return runRoom(options, to, std::move(jobs), "started for", out);
  });
}

std::string clockTime(std::chrono::system_clock::time_point when) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  char text[16] = "";
  if (const std::tm* local = std::localtime(&seconds)) {
    std::strftime(text, sizeof text, "%H:%M:%S", local);
  }
  return text;
}

// One row of the room's status: name, address, exam, clock, submitted, last seen.
std::vector<std::string> statusRow(const Student& student, const StudentReport& report,
                                   const std::optional<std::string>& exam,
                                   const std::string& lastSeen) {
  std::vector<std::string> row = {student.name.empty() ? "-" : student.name,
                                  student.endpoint.text()};
  // A silent student keeps its row. lastSeen then holds the time of an earlier round, or nothing
  // if it has not answered since the command began.
  if (report.result != Result::kAnswered || !report.status) {
    row.insert(row.end(), {"no answer", "-", "-", lastSeen.empty() ? "never" : lastSeen});
    return row;
  }
  const StudentStatus& status = *report.status;
  std::string file;
  // An unfinished transfer is tested first, so 'verified' does not appear while parts are still
  // due. A transfer state that is missing or not recognised lands here too.
  if (status.transfer() != Transfer::kNone) {
    file = "receiving, " + status.text("expected", "?") + " parts to come";
  } else if (status.text("exam") == "none") {
    file = "none";
  } else if (!exam) {
    file = status.text("exam", "?");
  } else {
    file = status.text(protocol::state::kExam) == *exam ? "verified" : "different";
  }
  std::string clock = status.text("clock", "?");
  if (!status.text("duration").empty()) clock += " of " + status.text("duration");
  if (status.ended()) clock += ", ended";
  std::string submitted = status.text("submitted", "?");
  if (submitted == "ok") {
    submitted += " " + status.text("submitted-name") + " " + status.text("submitted-at");
  } else if (submitted == "failed") {
    submitted += ": " + status.text("reason");
  }
  row.insert(row.end(), {file, clock, submitted, lastSeen});
  return row;
}

// Asks every student its status once; the rows and a count line.
std::string statusRound(UdpSocket& socket, const ClassroomOptions& options,
                        const std::vector<Student>& students,
                        const std::optional<std::string>& exam,
                        std::vector<std::string>& lastSeen) {
  // lastSeen must have one entry per student, in the same order. It belongs to the caller, and
  // only an answer changes an entry, so watch can show when a student that fell silent was last
  // heard.
  std::vector<std::unique_ptr<StudentJob>> jobs;
  for (const Student& student : students)
    jobs.push_back(makeStatusJob(student, options.delivery));
  std::vector<StudentReport> reports = runJobs(socket, jobs, options.delivery);
  std::vector<std::vector<std::string>> rows = {
      {"name", "address", "exam", "clock", "submitted", "last seen"}};
  std::size_t answering = 0;
  std::size_t withExam = 0;
  std::size_t submitted = 0;
  for (std::size_t i = 0; i < students.size(); ++i) {
    const StudentReport& report = reports[i];
    if (report.result == Result::kAnswered) {
      lastSeen[i] = clockTime(std::chrono::system_clock::now());
      ++answering;
      std::string has = report.status->text(protocol::state::kExam, protocol::state::kNone);
      // Counts a student only when its file is complete: it has an exam, no transfer is running
      // and, when --exam was given, the fingerprint matches. Without --exam any exam will do.
      if (has != protocol::state::kNone && report.status->transfer() == Transfer::kNone &&
          (!exam || has == *exam)) {
        ++withExam;
      }
      if (report.status->text("submitted") == "ok") ++submitted;
    }
    rows.push_back(statusRow(students[i], report, exam, lastSeen[i]));
  }
  std::string text = alignedTable(rows);
  text += std::to_string(students.size()) + " students: " + std::to_string(answering) +
          " answering, " + std::to_string(withExam) + (exam ? " with the exam" : " with an exam") +
          ", " + std::to_string(submitted) + " submitted, " +
          std::to_string(students.size() - answering) + " no answer\n";
  return text;
}

// The "SIZE:CRC" of the exam the students should have, when one is given.
std::optional<std::string> examToCheck(const ClassroomOptions& options) {
  // The file is only read and fingerprinted here; the checks of readExamFile are not applied, so
  // status can compare against a file that send-exam would refuse.
  if (options.examFile.empty()) return std::nullopt;
  return protocol::examFingerprint(readWhole(options.examFile));
}

int runStatus(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return guarded("status", err, [&] {
    ClassroomOptions options = parse(arguments, kExamCheck, false);
    std::optional<std::string> exam = examToCheck(options);
    std::vector<Student> students = studentsOf(options, err, "status");
    UdpSocket socket(options.replyPort);
    std::vector<std::string> lastSeen(students.size());
    out << statusRound(socket, options, students, exam, lastSeen);
    return 0;
  });
}

int runWatch(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return guarded("watch", err, [&] {
    ClassroomOptions options = parse(arguments, kExamCheck | kRepeats, false);
    std::optional<std::string> exam = examToCheck(options);
    std::vector<Student> students = studentsOf(options, err, "watch");
    // A round waits no longer for a silent student than the rounds are apart.
    options.delivery.timeout = std::min<std::chrono::milliseconds>(
        options.delivery.timeout, std::chrono::seconds(options.everySeconds));
    UdpSocket socket(options.replyPort);
    std::vector<std::string> lastSeen(students.size());
    bool live = terminalRowsOf(out) > 0;
    std::size_t drawn = 0;  // the lines of the last round on the screen
    for (int round = 1; options.rounds == 0 || round <= options.rounds; ++round) {
      auto began = std::chrono::steady_clock::now();
      std::string table = "lanmora-teacher watch, " + clockTime(std::chrono::system_clock::now()) +
                          "\n" + statusRound(socket, options, students, exam, lastSeen);
      if (live) {
        // Moves back up over the last round's lines, which drawn counted, so the new table
        // overwrites the old one. In the first round there is nothing to go over.
        if (drawn > 0) out << "\x1b[" << drawn << "A";
        std::size_t start = 0;
        drawn = 0;
        // Each line is erased before it is written, or the tail of a longer old line would show
        // behind a shorter new one. Text after the last newline would not be printed, so the table
        // must end with one, as the count line does.
        for (std::size_t end = table.find('\n'); end != std::string::npos;
             start = end + 1, end = table.find('\n', start), ++drawn)
          out << "\r\x1b[2K" << table.substr(start, end - start) << "\n";
      } else {
        out << (round > 1 ? "\n" : "") << table;
      }
      out.flush();
      if (options.rounds != 0 && round == options.rounds) break;
      // The pause is measured from the start of the round: with --every 3 and a round of 2 seconds
      // it lasts 1 second. A round that took longer is followed at once by the next.
      std::this_thread::sleep_until(began + std::chrono::seconds(options.everySeconds));
    }
    return 0;
  });
}

int runScan(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return guarded("scan", err, [&] {
    ClassroomOptions options = parse(arguments, kScan, true);
    AddressRange range = addressRange(options.operand);
    if (!range.problem.empty()) throw UsageError(range.problem);
    UdpSocket socket(options.replyPort);
    std::vector<Student> found =
        answeringStudents(socket, range.addresses, options.port, options.delivery);
    // The lines name the port wherever it is not the one the other subcommands take.
    std::string roster = rosterText(found, protocol::kDefaultListenPort);
    std::string count = std::to_string(found.size()) + " of " +
                        std::to_string(range.addresses.size()) + " addresses answer";
    if (options.output.empty()) {
      // The count goes out as a # comment, so output redirected into a file is still a roster that
      // parseRoster accepts. With --output the file holds the student lines alone.
      out << roster << "# " << count << "\n";
      return 0;
    }
    std::string problem;
    if (!writeFileAtomically(pathFromUtf8(options.output), roster, &problem)) {
      err << "lanmora-teacher scan: " << problem << "\n";
      return 1;
    }
    out << count << "; the roster is " << options.output << "\n";
    return 0;
  });
}

constexpr std::string_view kScanUsage =
    "scan FIRST-LAST [--output ROSTER]\n"
    "  Asks every address from FIRST to LAST (192.168.3.11-192.168.3.50, or -50) for its\n"
    "  status and writes a roster line for each machine whose program answers (with the\n"
    "  roster name it holds), into ROSTER or on standard output. Addresses ending in .0 or\n"
    "  .255 are never asked, nor any of a range beyond 1024 addresses.\n";

constexpr std::string_view kCollectUsage =
    "collect FOLDER --roster ROSTER [--end YYYY-MM-DDTHH:MM:SS] [--csv FILE]\n"
    "  Lists the submissions in the share FOLDER against the roster: who submitted (file,\n"
    "  time, stored total), who is missing, files matching no roster name, several names\n"
    "  from one machine, files that are no submission, and the late ones (made by hand after\n"
    "  the exam's end: --end, else the latest start and duration the submissions carry).\n"
    "  --csv writes each table as CSV beside FILE: FILE-submitted.csv, FILE-missing.csv, ...\n";

// FILE-NAME.EXT for the table NAME of --csv FILE.EXT.
std::filesystem::path csvFileOf(const std::string& file, std::string_view table) {
  // For 'marks/room.csv' and the table 'missing' this gives 'marks/room-missing.csv'; with 'room'
  // alone the extension .csv is added. Only the last extension is split off, so 'room.v2.txt'
  // becomes 'room.v2-missing.txt'. The += joins text without a separator, where / would begin a
  // new folder level.
  std::filesystem::path path = pathFromUtf8(file);
  std::filesystem::path extension = path.has_extension() ? path.extension() : ".csv";
  std::filesystem::path name = path.stem();
  name += pathFromUtf8("-" + std::string(table));
  name += extension;
  return path.parent_path() / name;
}

// Has its own argument loop instead of parse, as it talks to no student and takes neither ports
// nor --to. Everything is checked before the submissions are collected: the form of --end, the
// presence of folder and roster, and that the folder exists.
int runCollect(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return guarded("collect", err, [&] {
    std::string folder;
    std::string rosterFile;
    std::optional<std::string> end;
    std::string csv;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      const std::string& argument = arguments[i];
      auto value = [&]() -> const std::string& {
        if (i + 1 >= arguments.size()) throw UsageError(argument + " needs a value");
        return arguments[++i];
      };
      if (argument == "--roster") {
        rosterFile = value();
      } else if (argument == "--end") {
        end = value();
        if (!secondsOfLocalTime(*end)) {
          throw UsageError("--end needs a time YYYY-MM-DDTHH:MM:SS, not '" + *end + "'");
        }
      } else if (argument == "--csv") {
        csv = value();
      } else if (argument.rfind("--", 0) == 0 || !folder.empty()) {
        throw UsageError("unexpected argument '" + argument + "'");
      } else {
        folder = argument;
      }
    }
    if (folder.empty()) throw UsageError("no share folder given");
    if (rosterFile.empty()) throw UsageError("no roster: give --roster ROSTER");
    std::error_code error;
    if (!std::filesystem::is_directory(pathFromUtf8(folder), error)) {
      throw UsageError(folder + " is not a folder");
    }
    ClassroomOptions options;
    options.rosterFiles.push_back(rosterFile);
    std::vector<Student> students = studentsOf(options, err, "collect");
    Collection collection =
        collectSubmissions(pathFromUtf8(folder), students, end, {pathFromUtf8(rosterFile)});
    for (const CollectTable& table : collection.tables) {
      out << table.title << ": " << table.entries() << "\n";
      // An empty table prints just its title and 0, but with --csv its file is still written, so a
      // file from an earlier run does not linger with old rows.
      if (table.entries() > 0) out << alignedTable(table.rows);
      out << "\n";
      if (csv.empty()) continue;
      std::string problem;
      if (!writeFileAtomically(csvFileOf(csv, table.name), csvText(table.rows), &problem)) {
        err << "lanmora-teacher collect: " << problem << "\n";
        // Stops at the first file that cannot be written: the tables after it and the summary are
        // not printed, and CSV files already written remain.
        return 1;
      }
    }
    out << collection.summary();
    return 0;
  });
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the pointers
// findSubcommand hands out stay valid. Its order is the order of the help. A new subcommand needs
// a row here, and its options a line in printHelp.
const std::vector<Subcommand>& subcommands() {
  static const std::vector<Subcommand> table = {
      {"send-exam", "FILE", "send the exam requirements FILE to every student as sim.txt",
       runSendExam},
      {"announce", "SERVER", "announce the teacher's server, where homework is submitted",
       runAnnounce},
      {"start-exam", "MINUTES", "start a timed exam; at its end every student's work is submitted",
       runStartExam},
      {"status", "", "ask every student's program what it has: exam, clock, submission", runStatus},
      {"watch", "", "ask the status again every few seconds, until interrupted", runWatch},
      {"scan", "FIRST-LAST", "find the machines of an address range whose program answers",
       runScan},
      {"collect", "FOLDER", "list who submitted into the share FOLDER, who is missing, what is odd",
       runCollect},
      {"rescore", "FOLDER", "score every submitted file of FOLDER again", rescoreCommand},
      {"make-exam", "TOPOLOGY", "write the requirements for the network of a topology file",
       makeExamCommand},
  };
  return table;
}

const Subcommand* findSubcommand(std::string_view name) {
  for (const Subcommand& subcommand : subcommands()) {
    if (subcommand.name == name) return &subcommand;
  }
  return nullptr;
}

void printHelp(std::ostream& out) {
  out << "usage: lanmora-teacher SUBCOMMAND [OPTIONS]\n"
         "       lanmora-teacher [--roster ROSTER] [--exam FILE] [--share FOLDER] [--script FILE]\n"
         "The teacher's side of the Lanmora classroom, for classrooms without a classroom\n"
         "program. Without a subcommand it opens the teacher's station, a window over the\n"
         "whole room (where it is built with Qt).\n\nSubcommands:\n";
  for (const Subcommand& subcommand : subcommands()) {
    std::string head = "  " + std::string(subcommand.name) + " " + std::string(subcommand.synopsis);
    // Pads the name and operand to 24 columns so the summaries line up: '  send-exam FILE' has 16
    // characters and gets 8 blanks. A longer head is not cut and pushes its summary to the right.
    if (head.size() < 24) head.resize(24, ' ');
    out << head << " " << subcommand.summary << "\n";
  }
  out << "\n" << kScanUsage << kCollectUsage << kRescoreUsage << kMakeExamUsage;
  // The defaults and limits in this text are typed in, not taken from the constants. Whoever
  // changes one, such as everySeconds or kMaxRange, must change the words here or in kScanUsage
  // too.
  out << "\nOptions of send-exam, announce, start-exam, status, watch and scan:\n"
         "  --to ADDRESS[:PORT][,...]  the students' machines (IPv4)\n"
         "  --to-file ROSTER           the room's roster: one student a line,\n"
         "                             ADDRESS[:PORT] NAME (the name optional), # comments,\n"
         "                             GBK or UTF-8\n"
         "  --port PORT                the port the students listen on (default 7079)\n"
         "  --reply-port PORT          the port their answers come back to (default 7071)\n"
         "  --timeout SECONDS          how long a student may stay silent (default 5)\n"
         "  --attempts N               (send-exam, announce, start-exam) how often to begin\n"
         "                             again with a student whose state is wrong (default 5)\n"
         "  --marker TEXT, --ack TEXT  (announce) the announcement marker and the answer the\n"
         "                             students' settings expect\n"
         "  --exam FILE                (status, watch) check the students' sim.txt against FILE\n"
         "  --every SECONDS            (watch) the time between two rounds (default 3)\n"
         "  --rounds N                 (watch) stop after N rounds\n"
         "\nEach student's line says what came of it: delivered, announced, started, or what\n"
         "failed (no answer, wrong content, still receiving, old program: acknowledged, not\n"
         "verified, announcement not taken, roster name not taken, exam not started, exam\n"
         "already over). The exit status is 0 when every student succeeded, 1 when some did\n"
         "not, 2 for bad arguments.\n"
         "\nExam day (the teacher's machine 'teacher-pc' shares the folder qvt$, class.txt is\n"
         "the roster):\n"
         "  lanmora-teacher announce teacher-pc --to-file class.txt\n"
         "  lanmora-teacher send-exam exam.txt --to-file class.txt\n"
         "  lanmora-teacher start-exam 90 --to-file class.txt\n"
         "  lanmora-teacher watch --exam exam.txt --to-file class.txt\n"
         "  lanmora-teacher collect /srv/qvt --roster class.txt\n";
}

}  // namespace lanmora::teacher
