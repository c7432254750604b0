// The student's side of the classroom link: the datagrams of the teacher's machine (the exam
// file sim.txt, the announcement of the teacher's server, the start of a timed exam) and the
// exam clock in the main window's status bar.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/lab.h"
#include "coursework/teacher_settings.h"

namespace lanmora {

// Minutes and seconds since start-up or the last exam start, and the exam's duration.
class ExamClock {
 public:
  // One second on; true when the exam time is up (the duration equals the minutes).
  bool tick();
  // An exam of `duration` (the text as it came) starts now, at 0:0.
  void startExam(std::string duration);
  int minutes() const { return minutes_; }
  int seconds() const { return seconds_; }
  const std::string& duration() const { return duration_; }
  // "     working time: M:S", then the duration part when an exam was started.
  std::string statusText() const;

 private:
  int minutes_ = 0;
  int seconds_ = 0;
  std::string duration_;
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
  // What the main window caption shows after its own: the server and "*" once announced.
  std::string captionSuffix() const;
  // Datagrams not heard because another machine sent them.
  std::uint64_t ignored() const { return ignored_; }
  // The teacher's address: the setting, or the first sender heard; empty before.
  const std::string& teacher() const { return teacher_; }
  bool receiving() const { return receiving_; }

  ExamClock& clock() { return clock_; }
  const ExamClock& clock() const { return clock_; }
  // The status bar text after the program's own: the clock and, when some came, the count of
  // ignored datagrams, then the notice, if any.
  std::string statusText() const;
  // Why the teacher cannot reach this program (its port is taken, say); shown in the status bar
  // rather than in a box, so that the program stays usable for practice.
  void setNotice(std::string notice) { notice_ = std::move(notice); }

 private:
  enum class Kind { SendFile, SendEnd, Header, Data, Announcement, ExamStart, Nothing };
  Kind classify(std::string_view text) const;
  void endTransfer();
  void header(std::string_view text);
  void data(std::string_view from, std::string_view bytes);
  void announcement(std::string_view from, std::string_view text);
  void examStart(std::string_view text);
  void reply(std::string_view to, std::string_view bytes);

  Lab& lab_;
  TeacherSettings settings_;
  Hooks hooks_;
  std::string teacher_;
  std::uint64_t ignored_ = 0;
  std::string notice_;

  bool receiving_ = false;
  bool headerExpected_ = false;
  std::int64_t remaining_ = 0;
  std::uintmax_t written_ = 0;
  std::string serverName_;
  ExamClock clock_;
};

}  // namespace lanmora
