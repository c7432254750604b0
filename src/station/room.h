// The room as the teacher's station shows it: one row a student of the roster with what its
// program said last, what the work under way does with it, and its file on the share; the files
// of the share that match no student apart. Plain C++: the window shows it, the tests and the
// benchmark drive it. Every text here is the window's own (Chinese).
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "teacher/delivery.h"
#include "teacher/status.h"

namespace lanmora::station {

using WallClock = std::chrono::system_clock;

// What a row shows at a glance: its colour and its icon.
enum class State {
  kNotAsked,     // not asked yet
  kNoAnswer,     // never answered
  kSilent,       // answered before, silent now (grey, with the time last seen)
  kUnreadable,   // answers, but nothing that reads as a status
  kOldProgram,   // takes the datagrams of old, knows no status query
  kFailed,       // what was sent last did not arrive (no answer, wrong content, …)
  kAnswering,    // answers, no exam file yet
  kReceiving,    // an exam file on its way
  kHasExam,      // the exam file there (checked against the chosen one when there is one)
  kWrongExam,    // another exam file than the chosen one
  kExamRunning,  // the exam clock runs
  kExamEnded,    // the exam time is up
  kSubmitting,   // its submission under way
  kSubmitted,    // submitted (the status says so, or its file is on the share)
  kSubmitFailed  // its last submission failed
};
inline constexpr std::size_t kStateCount = 15;

// What the teacher sent a student last.
enum class ActionKind { kNone, kSend, kAnnounce, kStart };

struct Action {
  ActionKind kind = ActionKind::kNone;
  teacher::Result result = teacher::Result::kPending;
  bool running = false;
  std::string progress;  // the library's words while running
  std::size_t partsSent = 0;
  std::size_t parts = 0;
};

// A file of the share as the room reads it.
struct ShareFile {
  std::string file;          // its name ("张三.txt")
  std::string stem;          // without ".txt"
  std::string time;          // [submission] time, YYYY-MM-DDTHH:MM:SS; empty when none
  std::string roster;        // the roster name the file carries
  std::string total;         // "85", "未计分（…）", "未读取（…）"
  std::optional<int> score;  // the stored total as a number, when it is one
  std::string problem;       // why it is no submission; empty for one

  bool operator==(const ShareFile&) const = default;
};

struct Row {
  teacher::Student student;
  bool asked = false;     // a status query went to it at least once
  bool answered = false;  // the last query was answered
  bool unreadable = false;
  std::optional<teacher::StudentStatus> status;  // the last status it answered
  std::optional<WallClock::time_point> lastSeen;
  Action delivery;                      // the exam file sent last
  Action action;                        // the announcement or the exam start sent last
  std::optional<ShareFile> submission;  // its file on the share
};

class Room {
 public:
  const std::vector<Row>& rows() const { return rows_; }
  std::size_t size() const { return rows_.size(); }
  std::vector<teacher::Student> students() const;

  // The roster: a new one replaces every row (what was known of a student who stays is kept);
  // `add` appends a student not yet listed (false when its address and port are).
  void setStudents(const std::vector<teacher::Student>& students);
  bool add(const teacher::Student& student);
  void remove(std::size_t row);
  // A student's name, address or port changed; false when another row has that address and port.
  bool change(std::size_t row, const teacher::Student& student);
  std::optional<std::size_t> find(const Endpoint& endpoint) const;

  // The exam the students should have ("SIZE:CRC"); nullopt: none chosen.
  void setExam(std::optional<std::string> fingerprint) { exam_ = std::move(fingerprint); }
  const std::optional<std::string>& exam() const { return exam_; }

  // A status query answered or not (a status round, or the status a job asked on the way).
  void statusReport(const Endpoint& student, const teacher::StudentReport& report,
                    WallClock::time_point now);
  // The work sent to a student: under way, then done.
  void actionReport(const Endpoint& student, ActionKind kind, const teacher::StudentReport& report,
                    WallClock::time_point now);
  // The files of the share; those that match a student's roster name are that student's.
  void setShareFiles(std::vector<ShareFile> files);
  // The files that match no student (no submissions among them too).
  const std::vector<ShareFile>& unmatched() const { return unmatched_; }
  // The totals scored again, by the file's name without ".txt"; shown beside the stored ones.
  void setRescored(std::map<std::string, std::string> totals) { rescored_ = std::move(totals); }

  // The students whose last exam transfer did not end delivered.
  std::vector<teacher::Student> failedDeliveries() const;

  State state(std::size_t row) const;
  // The columns' texts.
  std::string programText(std::size_t row) const;
  std::string examText(std::size_t row) const;
  std::string clockText(std::size_t row) const;
  std::string submittedText(std::size_t row) const;
  std::string totalText(std::size_t row) const;
  std::string lastSeenText(std::size_t row) const;
  // How far the exam file has come: 0 to 1 while it travels, nullopt otherwise.
  std::optional<double> transferProgress(std::size_t row) const;

  // "38 名学生：36 已收到考题，2 无应答".
  std::string countLine() const;
  // The whole table as text rows, a header row first (the CSV export, the script's `table`).
  std::vector<std::vector<std::string>> table() const;

 private:
  void index();
  bool examVerified(const Row& row) const;
  bool hasExam(const Row& row) const;
  bool submitted(const Row& row) const;
  void matchShare();

  std::vector<Row> rows_;
  std::unordered_map<std::string, std::size_t> byEndpoint_;  // "ADDRESS:PORT" → row
  std::optional<std::string> exam_;
  std::vector<ShareFile> shareFiles_;
  std::vector<ShareFile> unmatched_;
  std::map<std::string, std::string> rescored_;
};

// The column headers of the room's table, in order.
const std::vector<std::string>& columnTitles();
enum Column {
  kName,
  kAddress,
  kPort,
  kProgram,
  kExam,
  kClock,
  kSubmitted,
  kTotal,
  kLastSeen,
  kColumnCount
};

// A local time of day "HH:MM:SS".
std::string timeOfDay(WallClock::time_point when);

}  // namespace lanmora::station
