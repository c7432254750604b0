// The student's side of the classroom link: the datagrams of the teacher's machine (the exam
// file sim.txt, the announcement of the teacher's server, the start of a timed exam, the
// student's roster name, the status query) and the exam clock in the main window's status bar.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/lab.h"
#include "core/platform.h"
#include "coursework/teacher_settings.h"

namespace lanmora {

// Minutes and seconds since start-up or the last exam start, and the exam's duration.
class ExamClock {
 public:
  // One second on; true when the exam time is up (the duration equals the minutes). From then
  // on the exam has ended, for the rest of the run.
  bool tick();
  // An exam of `duration` (the text as it came) starts now, at 0:0.
  void startExam(std::string duration);
  int minutes() const { return minutes_; }
  int seconds() const { return seconds_; }
  const std::string& duration() const { return duration_; }
  bool ended() const { return ended_; }
  // "M:S", decimal without leading zeros.
  std::string text() const;
  // "     working time: M:S", then the duration part when an exam was started.
  std::string statusText() const;

 private:
  int minutes_ = 0;
  int seconds_ = 0;
  std::string duration_;
  bool ended_ = false;
};

// The last submission of this run, as the teacher's status query learns it.
struct SubmissionReport {
  enum class Outcome { None, Running, Ok, Failed };
  Outcome outcome = Outcome::None;
  std::string fileName;  // the file on the share, NAME.txt; empty before the name is known
  std::string endedAt;   // local time it ended, YYYY-MM-DDTHH:MM:SS; empty while it runs
  std::string reason;    // what the student was told when it failed
};

// How often each thing the teacher's machine can bring has happened in this run (the lab
// runner's await waits for these).
struct ClassroomEvents {
  std::uint64_t exams = 0;          // exam files received whole
  std::uint64_t announcements = 0;  // server announcements
  std::uint64_t examStarts = 0;     // "kstime"
  std::uint64_t examEnds = 0;       // the exam time was up
  std::uint64_t submissions = 0;    // submissions that ended, whatever their outcome
};

class TeacherLink {
 public:
  // Files sim.txt may not grow past: a longer transfer ends as "sendfend" ends it.
  static constexpr std::uintmax_t kMaxExamFile = 1024 * 1024;
  static constexpr std::string_view kExamFile = "sim.txt";

  struct Hooks {
    std::function<void()> announced;  // a server was announced: the workspace click
  };

  TeacherLink(Lab& lab, TeacherSettings settings);
  void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  const TeacherSettings& settings() const { return settings_; }

  // A datagram from `from` (a dotted address) as it was received, whatever its length; only
  // the first 2,048 bytes are read.
  void receive(std::string_view from, std::string_view bytes);

  // The announced server; empty until an announcement.
  const std::string& serverName() const { return serverName_; }
  // The student's name on the teacher's roster; empty until the teacher sent one.
  const std::string& rosterName() const { return rosterName_; }
  // What the main window caption shows after its own: the server and "*" once announced.
  std::string captionSuffix() const;
  // Datagrams not heard because another machine sent them.
  std::uint64_t ignored() const { return ignored_; }
  // The teacher's address: the setting, or the first sender heard; empty before.
  const std::string& teacher() const { return teacher_; }
  bool receiving() const { return receiving_; }
  // Local time the last exam started ("kstime" came), YYYY-MM-DDTHH:MM:SS; empty before.
  const std::string& examStartedAt() const { return examStartedAt_; }
  const ClassroomEvents& events() const { return events_; }

  ExamClock& clock() { return clock_; }
  const ExamClock& clock() const { return clock_; }
  // The exam clock's second; true when the exam time is up now.
  bool tick();

  // The submission tells how it stands; the status answer reports the last one.
  void reportSubmission(SubmissionReport report);
  const SubmissionReport& lastSubmission() const { return submission_; }

  // The answer to a status query with `token`: one line of at most 2,048 bytes.
  std::string stateAnswer(std::string_view token) const;

  // The status bar text after the program's own: the clock and, when some came, the count of
  // ignored datagrams, then the notice and what the classroom is doing, if anything.
  std::string statusText() const;
  // Why the teacher cannot reach this program (its port is taken, say); shown in the status bar
  // rather than in a box, so that the program stays usable for practice.
  void setNotice(std::string notice) { notice_ = std::move(notice); }
  // What the classroom does now, for the status bar: an exam file has arrived, the work is
  // being submitted; empty for nothing.
  void setActivity(std::string activity) { activity_ = std::move(activity); }

 private:
  enum class Kind {
    SendFile,
    SendEnd,
    StatusQuery,
    RosterName,
    Header,
    Data,
    Announcement,
    ExamStart,
    Nothing
  };
  Kind classify(std::string_view text) const;
  void endTransfer();
  void header(std::string_view text);
  void data(std::string_view from, std::string_view bytes);
  void announcement(std::string_view from, std::string_view text);
  void examStart(std::string_view text);
  void rosterName(std::string_view text);
  void reply(std::string_view to, std::string_view bytes);
  // "SIZE:CRC" of sim.txt, or "none"; read again only when the file changed since.
  const std::string& examFingerprint() const;

  Lab& lab_;
  TeacherSettings settings_;
  Hooks hooks_;
  std::string teacher_;
  std::uint64_t ignored_ = 0;
  std::string notice_;
  std::string activity_;

  bool receiving_ = false;
  bool headerExpected_ = false;
  std::int64_t remaining_ = 0;
  std::uintmax_t written_ = 0;
  std::string serverName_;
  std::string rosterName_;
  std::string examStartedAt_;
  ExamClock clock_;
  // The exam file's fingerprint as last read, with the size and time of change it was read at:
  // every status query asks for it, and reading the file each time would make a status round
  // of a whole room wait on the disk.
  struct ExamFingerprint {
    FileStamp stamp;
    std::string text;
  };
  mutable std::optional<ExamFingerprint> examFingerprint_;
  SubmissionReport submission_;
  ClassroomEvents events_;
};

}  // namespace lanmora
