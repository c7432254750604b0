// The teacher's delivery: what it decides from a status, and what it does to student programs
// on loopback (fake ones with chosen faults, some behind a relay that loses and reorders).
#include "teacher/delivery.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "fake_student.h"
#include "lossy_relay.h"
#include "teacher/classroom.h"

namespace lanmora::teacher {
namespace {

using lanmora::testing::FakeStudent;
using lanmora::testing::FakeStudentFaults;
using lanmora::testing::LossyRelay;
using lanmora::testing::RelayLine;
using namespace std::chrono_literals;

// Returns a value, so it cannot use ASSERT, which needs a void function; a failed parse is
// recorded and a bare status stands in. That fallback is built on each call, even when it is not
// needed, so it must parse as well.
StudentStatus statusOf(const std::string& fields) {
  std::optional<StudentStatus> status = StudentStatus::parse("lanmora:state version=1 " + fields);
  EXPECT_TRUE(status) << fields;
  return status.value_or(*StudentStatus::parse("lanmora:state version=1"));
}

// "expected" counts the parts the student still waits for. With 5 parts and 2 sent, 3 means both
// came and the next one goes out, while 4 means the second was lost. Any other count cannot be
// explained by one lost datagram, and the transfer starts over. After the last part there is no
// next one, so the exam's fingerprint decides whether the file arrived.
TEST(DecideAfterSilence, WhatTheStatusSaysDecidesWhatIsSentNext) {
  const std::string exam = "5000:12345678";
  struct Case {
    std::size_t sent;    // of 5 parts
    const char* status;  // nullptr: no answer
    Step step;
    Result problem;
  };
  const Case cases[] = {
      // Part 2 came, only its "sendnext" was lost: part 3 is next.
      {2, "transfer=parts expected=3", Step::kGoOn, Result::kPending},
      // Part 2 was lost: it goes again.
      {2, "transfer=parts expected=4", Step::kResendPart, Result::kPending},
      // The header was lost (and the first part with it).
      {1, "transfer=header expected=0", Step::kResendHeader, Result::kPending},
      {3, "transfer=header expected=0", Step::kRestart, Result::kStillReceiving},
      // A count that fits neither: the state is not known.
      {2, "transfer=parts expected=1", Step::kRestart, Result::kStillReceiving},
      {2, "transfer=none expected=0 exam=5000:12345678", Step::kRestart, Result::kWrongContent},
      {2, "expected=3", Step::kRestart, Result::kNoAnswer},
      {2, nullptr, Step::kRestart, Result::kNoAnswer},
      // After the last part: the file must be whole.
      {5, "transfer=none expected=0 exam=5000:12345678", Step::kDelivered, Result::kPending},
      {5, "transfer=none expected=0 exam=5000:12345679", Step::kRestart, Result::kWrongContent},
      {5, "transfer=none expected=0 exam=none", Step::kRestart, Result::kWrongContent},
      {5, "transfer=parts expected=1", Step::kResendPart, Result::kPending},
      {5, "transfer=parts expected=3", Step::kRestart, Result::kStillReceiving},
      {5, "transfer=header expected=0", Step::kRestart, Result::kStillReceiving},
      {5, nullptr, Step::kRestart, Result::kNoAnswer},
  };
  for (const Case& c : cases) {
    std::optional<StudentStatus> status;
    if (c.status != nullptr) status = statusOf(c.status);
    // The pointer reaches into the local optional, and is null where the row stands for silence.
    Decision decision = decideAfterSilence(c.sent, 5, status ? &*status : nullptr, exam);
    EXPECT_EQ(decision.step, c.step) << c.sent << " " << (c.status ? c.status : "no answer");
    // The problem is the reason for a restart; for the other steps it carries no meaning, and the
    // table's kPending there is a filler.
    if (c.step == Step::kRestart) {
      EXPECT_EQ(decision.problem, c.problem) << c.sent << " " << (c.status ? c.status : "");
    }
  }
}

TEST(RoundTrips, TheWaitFollowsTheMeasuredRoundTripsAndDoublesWhileUnanswered) {
  RoundTrips trips(1000ms);
  EXPECT_EQ(trips.wait(), Clock::duration(20ms));  // nothing measured yet
  // Fifty equal samples let the allowance for variation shrink until the wait lies just above the
  // round trip.
  for (int i = 0; i < 50; ++i)
    trips.sample(10ms);
  Clock::duration settled = trips.wait();
  EXPECT_GE(settled, Clock::duration(10ms));
  EXPECT_LT(settled, Clock::duration(15ms));
  // The argument is the number of doublings: 2 gives four times the wait. Twenty would give about
  // a million times, some three hours, which the ceiling cuts to one second.
  EXPECT_EQ(trips.wait(2), settled * 4);
  EXPECT_EQ(trips.wait(20), Clock::duration(1000ms));  // never past the ceiling
  RoundTrips fast(1000ms);
  fast.sample(10us);
  EXPECT_EQ(fast.wait(), Clock::duration(2ms));  // nor below the floor
}

// Lines are 16 bytes long and repeat after 18 of them, the common cycle of 6 letters and 9 digits.
// A 2048-byte part holds 128 lines, so the next one starts two lines further on in the cycle, and
// two neighbours swapped change the exam. The final resize may cut the last line short.
std::string examOf(std::size_t size) {
  std::string exam;
  for (int i = 0; exam.size() < size; ++i)
    exam += "ping PCA->PC" + std::string(1, static_cast<char>('B' + i % 6)) + ";" +
            std::to_string(i % 9 + 1) + "\n";
  exam.resize(size);
  return exam;
}

// A room of fake students, some behind the relay, and the teacher's socket.
class Room {
 public:
  Room() = default;
  // A student straight on loopback.
  FakeStudent& add(FakeStudentFaults faults = {}) {
    // The fake student answers to the teacher's port directly, so nothing is lost or reordered on
    // the way.
    students_.push_back(std::make_unique<FakeStudent>(teacher_.port(), faults));
    endpoints_.push_back(students_.back()->endpoint());
    return *students_.back();
  }
  // A student behind the relay (which starts with `startRelay`).
  FakeStudent& addBehindRelay(RelayLine line, FakeStudentFaults faults = {}) {
    // The student and the relay need each other's ports, so this goes in steps: the student starts
    // with a provisional reply port, the relay learns the student's port, and then the student is
    // pointed at the relay's back port. The teacher gets the front port, so both directions pass
    // through the relay.
    students_.push_back(std::make_unique<FakeStudent>(0, faults));
    std::size_t i = relay_.add(students_.back()->port(), line);
    students_.back()->setReplyPort(relay_.backPort(i));
    endpoints_.push_back({"127.0.0.1", relay_.frontPort(i)});
    return *students_.back();
  }
  // A machine where nobody answers.
  void addAbsent() {
    // The socket is held open and not read. That keeps the port occupied, so datagrams to it
    // vanish in silence instead of being refused or reaching another program.
    absent_.push_back(std::make_unique<UdpSocket>(0));
    endpoints_.push_back({"127.0.0.1", absent_.back()->port()});
  }
  void startRelay() { relay_.start(); }

  // Names go by position; students beyond the end of the list get an empty one.
  std::vector<Student> students(const std::vector<std::string>& names = {}) const {
    std::vector<Student> result;
    for (std::size_t i = 0; i < endpoints_.size(); ++i)
      result.push_back({endpoints_[i], i < names.size() ? names[i] : ""});
    return result;
  }

  template <typename Make>
  std::vector<StudentReport> run(const DeliveryOptions& options, Make make,
                                 const std::vector<std::string>& names = {},
                                 const std::atomic<bool>* stop = nullptr) {
    // One job for each endpoint, in the order they were added; the tests rely on reports[i]
    // belonging to the i-th.
    std::vector<std::unique_ptr<StudentJob>> jobs;
    for (const Student& student : students(names))
      jobs.push_back(make(student));
    return runJobs(teacher_, jobs, options, {}, stop);
  }

  // Indexes the fake students alone, while the reports cover absent machines too. The two
  // numberings agree only as long as absent machines are added last.
  FakeStudent& operator[](std::size_t i) { return *students_[i]; }
  std::size_t size() const { return students_.size(); }

 private:
  UdpSocket teacher_{0};
  LossyRelay relay_{7};
  std::vector<std::unique_ptr<FakeStudent>> students_;
  std::vector<std::unique_ptr<UdpSocket>> absent_;
  std::vector<Endpoint> endpoints_;
};

// Marker and acknowledgement must be the protocol's defaults, because those are the ones
// FakeStudent looks for and sends.
DeliveryOptions quick(int attempts = 5) {
  DeliveryOptions options;
  options.timeout = 1000ms;
  options.attempts = attempts;
  options.marker = protocol::kDefaultMarker;
  options.acknowledgement = protocol::kDefaultAcknowledgement;
  return options;
}

std::vector<Result> resultsOf(const std::vector<StudentReport>& reports) {
  std::vector<Result> results;
  for (const StudentReport& report : reports)
    results.push_back(report.result);
  return results;
}

TEST(Delivery, EveryStudentGetsTheWholeFileAlsoThroughLossAndReordering) {
  Room room;
  for (int i = 0; i < 3; ++i)
    room.add();
  // A fifth of the datagrams lost and most reordered, each way.
  for (int i = 0; i < 4; ++i)
    room.addBehindRelay({0.2, 3ms});
  room.startRelay();
  std::string exam = examOf(30000);  // 15 parts
  // The parts are views into exam, and the jobs refer to them, so both must outlive the run.
  std::vector<std::string_view> parts = splitExam(exam, 2048);
  std::string fingerprint = protocol::examFingerprint(exam);
  // With a fifth of the datagrams lost each way, a transfer may have to start over several times;
  // ten attempts leave room for it.
  DeliveryOptions options = quick(10);
  std::vector<StudentReport> reports = room.run(options, [&](const Student& student) {
    return makeTransferJob(student, options, parts, fingerprint);
  });
  for (std::size_t i = 0; i < room.size(); ++i) {
    EXPECT_EQ(reports[i].result, Result::kDelivered) << i << " " << resultText(reports[i].result);
    // Compared inside EXPECT_TRUE, so a failure prints the student's number and not 30,000 bytes
    // twice.
    EXPECT_TRUE(room[i].exam() == exam) << i;
    EXPECT_FALSE(room[i].receiving());
    ASSERT_TRUE(reports[i].status);
    EXPECT_EQ(reports[i].status->text("exam"), fingerprint);
  }
  // The students on loopback got each part once.
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(room[i].partsWritten(), 15) << i;
}

TEST(Delivery, WhatFailsIsReportedAndNoStudentIsLeftReceiving) {
  Room room;
  room.add({.oldProgram = true});
  room.add({.garbles = true});
  // The header announces 3 parts and this student waits for 6, so after the last part it still
  // expects 3 and the transfer counts as unfinished.
  room.add({.partsTooMany = 3});
  room.add({.garbledAnswers = true});
  room.add();
  room.addAbsent();
  std::string exam = examOf(5000);
  std::vector<std::string_view> parts = splitExam(exam, 2048);
  std::string fingerprint = protocol::examFingerprint(exam);
  DeliveryOptions options = quick(2);
  options.timeout = 500ms;
  std::vector<StudentReport> reports = room.run(options, [&](const Student& student) {
    return makeTransferJob(student, options, parts, fingerprint);
  });
  EXPECT_EQ(resultsOf(reports), (std::vector<Result>{Result::kOldProgram, Result::kWrongContent,
                                                     Result::kStillReceiving, Result::kNoAnswer,
                                                     Result::kDelivered, Result::kNoAnswer}));
  // The old program got the file once and kept it; the others were told that it ended.
  EXPECT_TRUE(room[0].exam() == exam);
  // 5000 bytes are 3 parts; a second attempt would have made it 6, although two were allowed.
  EXPECT_EQ(room[0].partsWritten(), 3);
  for (std::size_t i = 0; i < room.size(); ++i)
    EXPECT_FALSE(room[i].receiving()) << i;
  // The silent machine costs one timeout, not one for each attempt.
  EXPECT_EQ(reports[5].attempt, 1);
  // The student that waits for too many parts used up both attempts.
  EXPECT_EQ(reports[2].attempt, 2);
}

TEST(Delivery, WorkGivenUpEndsTheTransfersUnderWay) {
  Room room;
  room.addBehindRelay({0, 20ms});
  room.startRelay();
  // 98 parts, so that the transfer is still under way when the stop comes after 300 ms.
  std::string exam = examOf(200000);
  std::vector<std::string_view> parts = splitExam(exam, 2048);
  std::string fingerprint = protocol::examFingerprint(exam);
  DeliveryOptions options = quick();
  // Atomic because the stopper thread sets it while the run reads it. The thread is joined below
  // before this variable goes out of scope.
  std::atomic<bool> stop{false};
  std::thread stopper([&stop] {
    std::this_thread::sleep_for(300ms);
    stop = true;
  });
  auto began = Clock::now();
  std::vector<StudentReport> reports = room.run(
      options,
      [&](const Student& student) { return makeTransferJob(student, options, parts, fingerprint); },
      {}, &stop);
  stopper.join();
  EXPECT_LT(Clock::now() - began, 2s);
  // Neither delivered nor failed: giving up leaves the result pending, and partsSent tells how far
  // it got.
  EXPECT_EQ(reports[0].result, Result::kPending);
  EXPECT_EQ(reports[0].parts, parts.size());
  EXPECT_GT(reports[0].partsSent, 0u);
  EXPECT_LT(reports[0].partsSent, parts.size());
  // The student was told that the transfer ended.
  for (auto until = Clock::now() + 2s; room[0].receiving() && Clock::now() < until;)
    std::this_thread::sleep_for(10ms);
  // The closing datagram may still be in the relay when the run returns, which is why the loop
  // above polls for up to two seconds before this check.
  EXPECT_FALSE(room[0].receiving());
}

TEST(Announce, TheServerAndEachStudentsNameAreConfirmed) {
  Room room;
  room.add();
  room.addBehindRelay({0.3, 2ms});
  room.add({.oldProgram = true});
  room.add();
  room.startRelay();
  // The fourth is in the middle of a transfer, and hears no announcement.
  UdpSocket other(0);
  other.send(room[3].endpoint(), "sendfile");
  // A header of one digit, 1, meaning two parts. None of them follows, so the student stays in the
  // middle of its transfer.
  other.send(room[3].endpoint(), "11");
  DeliveryOptions options = quick();
  std::vector<StudentReport> reports = room.run(
      options,
      [&](const Student& student) { return makeAnnounceJob(student, options, "teacher-pc"); },
      {"张三", "李四", "王五", ""});
  EXPECT_EQ(resultsOf(reports),
            (std::vector<Result>{Result::kAnnounced, Result::kAnnounced, Result::kOldProgram,
                                 Result::kStillReceiving}));
  EXPECT_EQ(room[0].server(), "teacher-pc");
  EXPECT_EQ(room[0].roster(), "张三");
  EXPECT_EQ(room[1].roster(), "李四");
  // The old program takes the announcement of old and acknowledges it, but ignores the datagram
  // with the roster name; hence the server is set although the result is kOldProgram.
  EXPECT_EQ(room[2].server(), "teacher-pc");
  EXPECT_EQ(room[3].server(), "");
}

TEST(StartExam, TheDurationAndAClockThatStartedAgain) {
  Room room;
  room.add();
  room.addBehindRelay({0.3, 2ms});
  // Deaf to the start, it answers status queries with its clock and duration unchanged, so all
  // three attempts are spent before it counts as not started.
  room.add({.deaf = true});
  room.add({.examOver = true});
  // A start is not acknowledged by any datagram of old, and this program ignores status queries,
  // so it cannot be told from a silent machine. In the delivery and the announcement its
  // "sendnext" or acknowledgement gave it away.
  room.add({.oldProgram = true});
  room.startRelay();
  DeliveryOptions options = quick(3);
  options.timeout = 500ms;
  std::vector<StudentReport> reports =
      room.run(options, [&](const Student& student) { return makeStartJob(student, options, 45); });
  EXPECT_EQ(resultsOf(reports),
            (std::vector<Result>{Result::kStarted, Result::kStarted, Result::kNotStarted,
                                 Result::kExamOver, Result::kNoAnswer}));
  EXPECT_EQ(room[0].duration(), "45");
  // A second start would set the student's clock back to zero, so on a line without loss there
  // must be just one.
  EXPECT_EQ(room[0].examStarts(), 1);
  EXPECT_EQ(reports[2].attempt, 3);
}

TEST(StatusRound, EveryStudentAnswersOnceOrCountsAsNoAnswer) {
  Room room;
  room.add();
  room.addBehindRelay({0.3, 2ms});
  room.add({.garbledAnswers = true});
  room.startRelay();
  // The name is not ASCII: its bytes travel unescaped in the answer and must come out unchanged
  // below.
  room[0].setSubmitted("ok", "张三.txt", "2026-12-21T10:15:03");
  DeliveryOptions options = quick();
  options.timeout = 500ms;
  std::vector<StudentReport> reports =
      room.run(options, [&](const Student& student) { return makeStatusJob(student, options); });
  EXPECT_EQ(resultsOf(reports),
            (std::vector<Result>{Result::kAnswered, Result::kAnswered, Result::kNoAnswer}));
  ASSERT_TRUE(reports[0].status);
  EXPECT_EQ(reports[0].status->text("submitted-name"), "张三.txt");
  EXPECT_TRUE(reports[2].lastSeen);  // it sent something, just nothing that parses
  EXPECT_TRUE(reports[2].unreadable);
  EXPECT_FALSE(reports[0].unreadable);
}

}  // namespace
}  // namespace lanmora::teacher
