// What the teacher sends a room, made sure of: the exam file (each part checked by the status
// query where an answer is missing, the whole file checked by its size and CRC-32), the server
// announcement with each student's roster name, the exam start, and a round of status queries.
// Every student has a job of its own; the jobs of a room run side by side on one socket, so no
// slow student holds up the others. Nothing here prints: progress goes to a callback.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/udp_socket.h"
#include "teacher/status.h"

namespace lanmora::teacher {

using Clock = std::chrono::steady_clock;

// One student of a room: where its program listens, and its roster name (may be empty).
struct Student {
  Endpoint endpoint;
  std::string name;
};

enum class Result {
  kPending,
  kDelivered,  // the exam file is there, its size and CRC-32 checked
  kAnnounced,  // the server (and the roster name) taken
  kStarted,    // the exam's duration set and its clock restarted
  kAnswered,   // a status query answered
  kNoAnswer,   // nothing came back, or nothing that parses
  kWrongContent,
  kStillReceiving,
  kOldProgram,  // answers the classroom protocol of old but not the status query
  kAnnouncementNotTaken,
  kNameNotTaken,
  kNotStarted,
  kExamOver,  // the exam time is up there: a new start is not heard
};

// The report's words for a result ("delivered", "no answer", …).
std::string_view resultText(Result result);
bool succeeded(Result result);

struct StudentReport {
  Result result = Result::kPending;
  std::string progress;                       // while pending: "part 3 of 51", "checking", …
  int attempt = 1;                            // the transfer or the sending under way (1 …)
  std::optional<StudentStatus> status;        // the last status the student answered
  std::optional<Clock::time_point> lastSeen;  // when anything last came from it
  // A transfer's progress: the parts sent so far this attempt, of how many (0: no transfer).
  std::size_t partsSent = 0;
  std::size_t parts = 0;
  // Something came while the status was asked that is no answer to it (no answer of this
  // project's prefix that parses, or another datagram to a plain status query).
  bool unreadable = false;
};

struct DeliveryOptions {
  std::chrono::milliseconds timeout{5000};  // how long a student may stay silent
  int attempts = 5;                         // transfers (or sendings) at most
  std::string marker;                       // of the announcement
  std::string acknowledgement;              // the answer to it
};

// How long to wait for an answer before asking the status: from the round trips measured so
// far (smoothed time and variation, as TCP keeps them), doubled for each query that went
// unanswered in a row.
class RoundTrips {
 public:
  explicit RoundTrips(std::chrono::milliseconds ceiling) : ceiling_(ceiling) {}
  void sample(Clock::duration roundTrip);
  Clock::duration wait(int unanswered = 0) const;

 private:
  std::chrono::milliseconds ceiling_;
  bool measured_ = false;
  double smoothed_ = 0;   // microseconds
  double variation_ = 0;  // microseconds
};

// What the tool does when a part's "sendnext" did not come (`sent` parts of `total` sent, the
// last one unanswered) or after the last part, given the status the student then answered
// (nullptr: none).
enum class Step { kGoOn, kResendPart, kResendHeader, kDelivered, kRestart };
struct Decision {
  Step step = Step::kRestart;
  Result problem = Result::kPending;  // why a restart is needed
};
// `exam` is the file's "SIZE:CRC".
Decision decideAfterSilence(std::size_t sent, std::size_t total, const StudentStatus* status,
                            std::string_view exam);

class Channel;

// One student's part of a room's work.
class StudentJob {
 public:
  StudentJob(Student student, const DeliveryOptions& options);
  virtual ~StudentJob() = default;
  StudentJob(const StudentJob&) = delete;
  StudentJob& operator=(const StudentJob&) = delete;

  const Student& student() const { return student_; }
  const StudentReport& report() const { return report_; }
  bool finished() const { return report_.result != Result::kPending; }
  Clock::time_point deadline() const { return deadline_; }

  void begin(Channel& channel, Clock::time_point now);
  // A datagram from this student.
  void answer(std::string_view bytes, Clock::time_point now);
  // The deadline has come.
  void expire(Clock::time_point now);
  // The room's work is given up before this job finished (the window closes): whatever the
  // student was left in is ended where that needs a word (a transfer gets "sendfend").
  void abandon();

 protected:
  virtual void start(Clock::time_point now) = 0;
  // A datagram that is no status answer to the query under way.
  virtual void datagram(std::string_view text, Clock::time_point now) = 0;
  // The answer to the query under way.
  virtual void statusAnswered(const StudentStatus& status, Clock::time_point now) = 0;
  // The query under way went unanswered for the whole timeout.
  virtual void statusUnanswered(Clock::time_point now) = 0;
  // The wait set with `waitFor` is over (no query under way).
  virtual void waited(Clock::time_point now) = 0;
  virtual void abandoned() {}

  void send(std::string_view bytes);
  // Waits a round trip's time for an answer, then `waited` runs.
  void waitFor(Clock::time_point now);
  void askStatus(Clock::time_point now);
  void finish(Result result);
  void setProgress(std::string progress) { report_.progress = std::move(progress); }
  RoundTrips& roundTrips();

  const DeliveryOptions& options_;
  StudentReport report_;
  bool heardAnything_ = false;
  bool spokePrefix_ = false;  // sent a datagram of this project's prefix: no program of old

 private:
  void sendQuery(Clock::time_point now);

  Student student_;
  Channel* channel_ = nullptr;
  Clock::time_point deadline_ = Clock::time_point::max();
  // The question under way: its token, when it was first asked, how often.
  std::string token_;
  Clock::time_point querySince_{};
  Clock::time_point querySent_{};
  int queries_ = 0;
};

// The exam file: "sendfile", the header and the first part, each further part on "sendnext";
// where an answer is missing the status says what came; at the end the status must show the
// file's size and CRC-32. A transfer that cannot go on is ended with "sendfend" and begun
// again, up to the attempts. `parts` (and the file they are cut from) outlive the job; `exam`
// is the file's "SIZE:CRC".
std::unique_ptr<StudentJob> makeTransferJob(Student student, const DeliveryOptions& options,
                                            const std::vector<std::string_view>& parts,
                                            std::string exam);
// The server announcement and, for a student with a roster name, the name datagram; the
// status must show both.
std::unique_ptr<StudentJob> makeAnnounceJob(Student student, const DeliveryOptions& options,
                                            std::string server);
// "kstime:MINUTES"; the status must show the duration and a clock that started again.
std::unique_ptr<StudentJob> makeStartJob(Student student, const DeliveryOptions& options,
                                         int minutes);
// One status query, asked again while it is unanswered.
std::unique_ptr<StudentJob> makeStatusJob(Student student, const DeliveryOptions& options);

// Called whenever a student's report changes.
using ProgressCallback = std::function<void(std::size_t student, const StudentReport& report)>;

// Runs every job to its end on `socket` (where the answers arrive) and returns the reports in
// the order of the jobs. When `stop` becomes true (another thread sets it), the jobs still
// under way are abandoned within a tenth of a second and keep their pending reports.
std::vector<StudentReport> runJobs(UdpSocket& socket,
                                   std::vector<std::unique_ptr<StudentJob>>& jobs,
                                   const DeliveryOptions& options,
                                   const ProgressCallback& progress = {},
                                   const std::atomic<bool>* stop = nullptr);

}  // namespace lanmora::teacher
