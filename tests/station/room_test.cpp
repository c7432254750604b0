// The room's rows as the window shows them: the state and the columns from what the students'
// programs answered, what was sent, and the files of the share; the count line.
#include "station/room.h"

#include <gtest/gtest.h>

namespace lanmora::station {
namespace {

using teacher::Result;
using teacher::StudentReport;
using teacher::StudentStatus;

// The room compares the exam field of a report with this value: an equal one means that the exam
// has arrived, while "9:00000000" in the table below counts as another exam.
const std::string kExam = "4096:0f1e2d3c";

// Builds a report from the status text a student's program would send. A text that does not parse
// is recorded as a failure here, with its fields, and the test goes on.
StudentReport answered(const std::string& fields) {
  StudentReport report;
  report.result = Result::kAnswered;
  report.status = StudentStatus::parse("lanmora:state version=1 " + fields);
  report.lastSeen = teacher::Clock::now();
  EXPECT_TRUE(report.status) << fields;
  return report;
}

// Both forms carry kNoAnswer. With heardSomething the report also has a last-seen time and the
// unreadable mark, which turns the state from kNoAnswer into kUnreadable.
StudentReport silent(bool heardSomething = false) {
  StudentReport report;
  report.result = Result::kNoAnswer;
  if (heardSomething) {
    report.lastSeen = teacher::Clock::now();
    report.unreadable = true;
  }
  return report;
}

// Reports find their row by endpoint, so the same index has to give the same machine in the roster
// and in a report. The last octet is 10 + i.
Endpoint at(int i) {
  return {"192.168.0." + std::to_string(10 + i), 7079};
}

// Row i belongs to at(i), which lets the tests use one index for both.
Room roomOf(std::size_t students) {
  Room room;
  std::vector<teacher::Student> roster;
  for (std::size_t i = 0; i < students; ++i)
    roster.push_back({at(static_cast<int>(i)), "学生" + std::to_string(i)});
  room.setStudents(roster);
  room.setExam(kExam);
  return room;
}

TEST(Room, EachStateWithItsTexts) {
  struct Case {
    std::string what;
    std::function<void(Room&, Endpoint)> happen;
    State state;
    std::string program;
    std::string exam;
    std::string clock;
    std::string submitted;
  };
  const auto now = WallClock::now();
  // Returns the step for a table row. The fields are captured by value because the parameter is
  // gone by the time the loop calls the step.
  auto status = [now](std::string fields) {
    return
        [fields, now](Room& room, Endpoint who) { room.statusReport(who, answered(fields), now); };
  };
  // Later stages win over earlier ones: a report with the exam, a clock of 90:0 and
  // submitted=running is kSubmitting, not kExamRunning. Seconds are padded, so 12:5 shows as
  // 12:05, and without a duration the clock text says that the exam has not started, even at 3:7.
  // Of submitted-at only the time of day is shown.
  const Case cases[] = {
      {"never asked", [](Room&, Endpoint) {}, State::kNotAsked, "尚未询问", "", "", ""},
      {"never answered", [now](Room& room, Endpoint who) { room.statusReport(who, silent(), now); },
       State::kNoAnswer, "无应答", "", "", ""},
      {"answers garbage",
       [now](Room& room, Endpoint who) { room.statusReport(who, silent(true), now); },
       State::kUnreadable, "无法识别的应答", "", "", ""},
      {"no exam yet", status("exam=none transfer=none clock=3:7 duration="), State::kAnswering,
       "应答", "未收到", "未开始", ""},
      {"receiving", status("exam=none transfer=parts expected=4 clock=3:7"), State::kReceiving,
       "应答", "正在接收（还差 4 份）", "未开始", ""},
      {"the exam", status("exam=" + kExam + " transfer=none clock=3:7"), State::kHasExam, "应答",
       "已收到并核对", "未开始", ""},
      {"another exam", status("exam=9:00000000 transfer=none"), State::kWrongExam, "应答",
       "考题不同", "未开始", ""},
      {"exam running", status("exam=" + kExam + " transfer=none clock=12:5 duration=90"),
       State::kExamRunning, "应答", "已收到并核对", "12:05 / 90 分", ""},
      {"exam ended", status("exam=" + kExam + " transfer=none clock=90:0 duration=90 ended=yes"),
       State::kExamEnded, "应答", "已收到并核对", "90:00 / 90 分（已结束）", ""},
      {"submitting",
       status("exam=" + kExam + " transfer=none clock=90:0 duration=90 submitted=running"),
       State::kSubmitting, "应答", "已收到并核对", "90:00 / 90 分", "正在提交…"},
      {"submitted",
       status("exam=" + kExam +
              " transfer=none clock=90:0 duration=90 submitted=ok submitted-name=张三.txt "
              "submitted-at=2026-12-21T10:15:03"),
       State::kSubmitted, "应答", "已收到并核对", "90:00 / 90 分", "张三.txt 10:15:03"},
      {"submission failed",
       status("exam=" + kExam + " transfer=none submitted=failed reason=共享不可写"),
       State::kSubmitFailed, "应答", "已收到并核对", "未开始", "提交失败：共享不可写"},
  };
  for (const Case& c : cases) {
    // A new room for each case, since a student who answered before is shown differently when
    // silent.
    Room room = roomOf(1);
    c.happen(room, at(0));
    EXPECT_EQ(room.state(0), c.state) << c.what;
    EXPECT_EQ(room.programText(0), c.program) << c.what;
    EXPECT_EQ(room.examText(0), c.exam) << c.what;
    EXPECT_EQ(room.clockText(0), c.clock) << c.what;
    EXPECT_EQ(room.submittedText(0), c.submitted) << c.what;
  }
}

TEST(Room, AStudentWhoStopsAnsweringIsGreyWithTheTimeLastSeen) {
  Room room = roomOf(1);
  WallClock::time_point seen = WallClock::now();
  room.statusReport(at(0), answered("exam=none transfer=none"), seen);
  // The silence is reported three seconds later, yet the texts below must show the time of the
  // last answer and not of this report.
  room.statusReport(at(0), silent(), seen + std::chrono::seconds(3));
  // An earlier answer makes the difference between kSilent and kNoAnswer.
  EXPECT_EQ(room.state(0), State::kSilent);
  EXPECT_EQ(room.programText(0), "无应答（最后应答 " + timeOfDay(seen) + "）");
  EXPECT_EQ(room.lastSeenText(0), timeOfDay(seen));
  // What it said last still shows.
  EXPECT_EQ(room.examText(0), "未收到");
}

TEST(Room, ATransferShowsItsProgressAndAFailureUntilTheExamIsThere) {
  Room room = roomOf(1);
  StudentReport sending;
  sending.progress = "part 3 of 10";
  sending.partsSent = 3;
  sending.parts = 10;
  room.actionReport(at(0), ActionKind::kSend, sending, WallClock::now());
  EXPECT_EQ(room.state(0), State::kReceiving);
  EXPECT_EQ(room.examText(0), "传送中 3/10");
  // Sending parts proves nothing about the student's program: with no last-seen time in the report
  // it still counts as not asked.
  EXPECT_EQ(room.programText(0), "尚未询问");
  sending.lastSeen = teacher::Clock::now();  // its "sendnext" came
  room.actionReport(at(0), ActionKind::kSend, sending, WallClock::now());
  EXPECT_EQ(room.programText(0), "应答");
  EXPECT_DOUBLE_EQ(*room.transferProgress(0), 0.3);

  StudentReport lost = answered("exam=none transfer=none");
  // The status can be read, but the result of the delivery is a failure, and that decides the
  // state.
  lost.result = Result::kWrongContent;
  room.actionReport(at(0), ActionKind::kSend, lost, WallClock::now());
  EXPECT_EQ(room.state(0), State::kFailed);
  EXPECT_EQ(room.examText(0), "发送失败：内容不符");
  EXPECT_FALSE(room.transferProgress(0));
  ASSERT_EQ(room.failedDeliveries().size(), 1u);
  // An exam start afterwards does not hide it.
  StudentReport started = answered("exam=none transfer=none duration=5");
  started.result = Result::kStarted;
  // The start is reported under another action kind, so its success must not overwrite the result
  // kept for the sending.
  room.actionReport(at(0), ActionKind::kStart, started, WallClock::now());
  EXPECT_EQ(room.failedDeliveries().size(), 1u);

  // Once its status shows the exam, it is no longer among the failed.
  room.statusReport(at(0), answered("exam=" + kExam + " transfer=none duration=5"),
                    WallClock::now());
  EXPECT_TRUE(room.failedDeliveries().empty());
  // The same report carries a duration, so the state goes straight from failed to running.
  EXPECT_EQ(room.state(0), State::kExamRunning);
}

TEST(Room, TheCountLine) {
  Room room = roomOf(38);
  for (int i = 0; i < 36; ++i)
    room.statusReport(at(i), answered("exam=" + kExam + " transfer=none"), WallClock::now());
  room.statusReport(at(36), silent(), WallClock::now());
  room.statusReport(at(37), silent(), WallClock::now());
  // Groups with no students are left out of the line.
  EXPECT_EQ(room.countLine(), "38 名学生：36 已收到考题，2 无应答");

  room.statusReport(at(37), silent(true), WallClock::now());
  room.statusReport(at(0), answered("exam=none transfer=header"), WallClock::now());
  room.statusReport(at(1), answered("exam=none transfer=none"), WallClock::now());
  room.statusReport(at(2), answered("exam=" + kExam + " transfer=none submitted=ok"),
                    WallClock::now());
  // The groups overlap: the student who submitted also counts as having the exam, so 33 + 1 gives
  // 34 and the numbers add up to 39 for 38 students.
  EXPECT_EQ(room.countLine(),
            "38 名学生：34 已收到考题，1 正在接收考题，1 未收到考题，1 已提交，1 "
            "无法识别的应答，1 无应答");
  EXPECT_EQ(roomOf(2).countLine(), "2 名学生：2 尚未询问");
  EXPECT_EQ(Room().countLine(), "0 名学生");
}

TEST(Room, SharedFilesMatchTheRosterNamesAndTheRestIsListedApart) {
  Room room = roomOf(3);
  ShareFile zhang{"学生0.txt", "学生0", "2026-12-21T10:15:03", "学生0", "85", 85, ""};
  // The file is named after one person while its fourth field names 学生1, who is in the roster. It
  // stays unmatched, so the name taken from the file decides and not that field.
  ShareFile other{"张三.txt", "张三", "2026-12-21T10:16:00", "学生1", "70", 70, ""};
  ShareFile notes{"notes.txt",  "notes",       "", "", "未读取（不是实验文件）",
                  std::nullopt, "不是实验文件"};
  ShareFile latin{"Student2.TXT", "STUDENT2", "", "", "60", 60, ""};
  room.setShareFiles({zhang, other, notes});
  EXPECT_EQ(room.state(0), State::kSubmitted);  // its work is there, asked or not
  EXPECT_EQ(room.submittedText(0), "学生0.txt 10:15:03");
  EXPECT_EQ(room.totalText(0), "85");
  // Row 1 gets no total from the file that merely mentions its name inside.
  EXPECT_EQ(room.totalText(1), "");
  ASSERT_EQ(room.unmatched().size(), 2u);
  EXPECT_EQ(room.unmatched()[0].file, "张三.txt");
  EXPECT_EQ(room.unmatched()[1].file, "notes.txt");
  EXPECT_EQ(room.countLine(), "3 名学生：1 已提交，2 尚未询问");

  // The new total is found by student name and shown beside the stored one, which it does not
  // replace.
  room.setRescored({{"学生0", "80"}});
  EXPECT_EQ(room.totalText(0), "85，重算 80");

  // A renamed student finds the file under the new name; a Windows share ignores the case.
  ASSERT_TRUE(room.change(1, {at(1), "张三"}));
  room.setStudents({{at(0), "学生0"}, {at(1), "张三"}, {at(2), "student2"}});
  // A new list replaces the old one: notes.txt is not in it and so no longer appears among the
  // unmatched.
  room.setShareFiles({zhang, other, latin});
  EXPECT_EQ(room.totalText(1), "70");
  EXPECT_EQ(room.totalText(2), "60");
  EXPECT_TRUE(room.unmatched().empty());
}

TEST(Room, TheRosterChangesKeepWhatIsKnownOfTheStudentsWhoStay) {
  Room room = roomOf(2);
  room.statusReport(at(1), answered("exam=" + kExam + " transfer=none"), WallClock::now());
  // Machine 1 is listed twice and the first entry wins, so two rows remain. Its status survives
  // the new name because rows are matched by endpoint; machine 0 is dropped.
  room.setStudents({{at(1), "新名字"}, {at(5), "新来的"}, {at(1), "重复"}});
  ASSERT_EQ(room.size(), 2u);
  EXPECT_EQ(room.rows()[0].student.name, "新名字");
  EXPECT_EQ(room.state(0), State::kHasExam);
  EXPECT_EQ(room.state(1), State::kNotAsked);

  EXPECT_FALSE(room.add({at(5), "again"}));
  EXPECT_FALSE(room.change(0, {at(5), "x"}));  // another row has that machine
  // Another machine under the same row: nothing known of the old one holds.
  ASSERT_TRUE(room.change(0, {at(7), "新名字"}));
  EXPECT_EQ(room.state(0), State::kNotAsked);
  room.remove(0);
  // Removing a row moves the later ones up, so an index taken before is no longer valid.
  EXPECT_EQ(room.rows()[0].student.name, "新来的");
  // Reports of machines no longer in the room change nothing.
  room.statusReport(at(7), answered("exam=none"), WallClock::now());
  EXPECT_EQ(room.size(), 1u);
}

}  // namespace
}  // namespace lanmora::station
