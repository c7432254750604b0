/*
 * Drives TeacherLink with datagrams as the teacher's program would send them and checks its state,
 * the answers it sends and the exam file sim.txt it writes. Text goes in through receive() with
 * the sender's address, seconds through tick(), and answers are caught by a shell that records
 * them. The sender matters throughout: once a teacher is known, by setting or by a first datagram
 * with an effect, other machines are ignored and counted. A transfer runs in a fixed order:
 * "sendfile", a header giving the number of parts, then the parts.
 */
#include "coursework/teacher_link.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include "core/temporary_folder.h"
#include "coursework/submission.h"
#include "coursework/teacher_protocol.h"
#include "support/fake_shell.h"

namespace lanmora {
namespace {

struct Sent {
  std::string address;
  int port;
  std::string bytes;
  // Lets a whole list of sent datagrams be compared at once, address and port included.
  bool operator==(const Sent&) const = default;
};

class DatagramShell : public testing::FakeShell {
 public:
  // The views are copied into strings, because the list is read long after the call that sent
  // them.
  void sendDatagram(std::string_view address, int port, std::string_view bytes) override {
    sent.push_back({std::string(address), port, std::string(bytes)});
  }
  std::vector<Sent> sent;
};

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TeacherLinkTest : public ::testing::Test {
 protected:
  // The link as the settings file in the folder makes it.
  TeacherLink& start(const std::string& settings = "") {
    // Without settings the file is left alone, so a settings.ini from an earlier start() in the
    // same test would still apply.
    if (!settings.empty()) std::ofstream(folder_ / "settings.ini") << settings;
    // The link was built on the Lab and has to go before it. Members are destroyed in reverse
    // order, so the end of a test keeps the same rule.
    link_.reset();
    lab_.reset();  // one program at a time in the folder
    lab_ = std::make_unique<Lab>(LabOptions{folder_.path(), &shell_});
    link_ = std::make_unique<TeacherLink>(*lab_, readTeacherSettings(lab_->settings()));
    return *link_;
  }
  std::string examFile() const { return readFile(folder_ / "sim.txt"); }

  TemporaryFolder folder_;
  DatagramShell shell_;
  std::unique_ptr<Lab> lab_;
  std::unique_ptr<TeacherLink> link_;
};

TEST_F(TeacherLinkTest, ATransferEndsAtTheMebibyteAsTheEndWordEndsIt) {
  TeacherLink& link = start();
  link.receive("10.0.0.9", "sendfile");
  link.receive("10.0.0.9", "3999");  // a thousand parts announced
  // 512 parts of 2048 bytes are exactly 1048576 bytes, so the limit is reached here but not
  // passed, with 488 of the announced parts still to come.
  std::string part(2048, 'x');
  for (int i = 0; i < 512; ++i)
    link.receive("10.0.0.9", part);
  EXPECT_TRUE(link.receiving());
  EXPECT_EQ(shell_.sent.size(), 512u);
  link.receive("10.0.0.9", part);  // one byte past 1 MiB
  EXPECT_FALSE(link.receiving());
  EXPECT_EQ(shell_.sent.size(), 512u);  // no "sendnext" for it
  EXPECT_EQ(examFile().size(), 1024u * 1024u);
  // What follows is no data any more.
  link.receive("10.0.0.9", "more");
  EXPECT_EQ(examFile().size(), 1024u * 1024u);
}

TEST_F(TeacherLinkTest, ADatagramIsReadIntoTwoThousandAndFortyEightBytes) {
  TeacherLink& link = start();
  link.receive("10.0.0.9", "sendfile");
  // The last number counts from 0: "10" announces a single part, as "11" announces two. That is
  // why the transfer is over after the one datagram below, although 952 of its bytes were dropped.
  link.receive("10.0.0.9", "10");
  link.receive("10.0.0.9", std::string(3000, 'y'));
  EXPECT_EQ(examFile(), std::string(2048, 'y'));
  EXPECT_FALSE(link.receiving());
}

TEST_F(TeacherLinkTest, TheSettingsNameTheTeacherThePortsTheMarkerAndTheAnswer) {
  TeacherLink& link = start(
      "[teacher]\nteacher address=10.0.0.5\nreply port=9000\n"
      "announcement marker=http://school/klasso\nacknowledgement=ok1234\n");
  // Before anything is heard the teacher is known: nobody else is.
  link.receive("10.0.0.9", "sendfile");
  link.receive("10.0.0.9", "pc9http://school/klasso");
  EXPECT_FALSE(link.receiving());
  EXPECT_EQ(link.serverName(), "");
  EXPECT_EQ(link.ignored(), 2u);
  // The default marker means nothing under another one.
  link.receive("10.0.0.5", "pc5http://lanmora/teacher");
  // The known teacher with an unknown marker has no effect, but is not counted as ignored either:
  // the status text below still says 2.
  EXPECT_EQ(link.serverName(), "");
  link.receive("10.0.0.5", "pc5http://school/klasso");
  EXPECT_EQ(link.serverName(), "pc5");
  EXPECT_EQ(link.captionSuffix(), "pc5*");
  // The single datagram sent in the whole test. Neither the ignored machine nor the announcement
  // under the default marker got an answer.
  EXPECT_EQ(shell_.sent, (std::vector<Sent>{{"10.0.0.5", 9000, "ok1234"}}));
  EXPECT_EQ(link.statusText(), "     working time: 0:0     其他机器的数据已忽略: 2");
}

TEST_F(TeacherLinkTest, ATeacherAddressThatIsNoAddressIsNamedInTheStatusBar) {
  struct Case {
    std::string setting;
    std::string notice;  // after the count of ignored datagrams
  };
  const Case cases[] = {
      {"teacher-pc", "     设置 teacher address=teacher-pc 不是 IPv4 地址，收不到教师机的数据"},
      {"10.0.0.300", "     设置 teacher address=10.0.0.300 不是 IPv4 地址，收不到教师机的数据"},
      {"10.0.0.5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    TeacherLink& link = start("[teacher]\nteacher address=" + c.setting + "\n");
    // Still nobody else is heard: the setting asked for that.
    link.receive("10.0.0.9", "pc9http://lanmora/teacher");
    EXPECT_EQ(link.serverName(), "");
    EXPECT_EQ(link.statusText(), "     working time: 0:0     其他机器的数据已忽略: 1" + c.notice);
  }
}

TEST_F(TeacherLinkTest, AMarkerNotBeginningWithHttpFallsBackToTheDefault) {
  // Both values are unusable, the port because it is above 65535, and each falls back to its own
  // default.
  TeacherLink& link = start("[teacher]\nannouncement marker=@school\nlisten port=99999\n");
  EXPECT_EQ(link.settings().marker, "http://lanmora/teacher");
  EXPECT_EQ(link.settings().listenPort, 7079);
  link.receive("10.0.0.9", "pc@school");
  EXPECT_EQ(link.serverName(), "");
}

TEST_F(TeacherLinkTest, TheExamClockCountsSecondsUpToFiftyNineAndEndsAtTheDuration) {
  ExamClock clock;
  // None of the first 59 seconds may report an end, since no exam has been started. The 60th turns
  // 0:59 into 1:0; the seconds are not padded.
  for (int i = 0; i < 59; ++i)
    EXPECT_FALSE(clock.tick());
  EXPECT_EQ(clock.statusText(), "     working time: 0:59");
  clock.tick();
  EXPECT_EQ(clock.statusText(), "     working time: 1:0");
  // Starting an exam sets the running time back to 0:0, so the minute already counted does not
  // shorten it.
  clock.startExam("2");
  EXPECT_EQ(clock.statusText(), "     working time: 0:0          考试规定时间: 2 分");
  bool ended = false;
  int seconds = 0;
  // The bound of 200 ends the loop even if the clock never reports an end. The count then differs
  // from 120, which is 2 minutes of 60 ticks.
  while (!ended && seconds < 200) {
    ended = clock.tick();
    ++seconds;
  }
  EXPECT_EQ(seconds, 120);
}

// The fields of the one answer sent, decoded.
std::map<std::string, std::string, std::less<>> answerFields(const Sent& sent) {
  // EXPECT_TRUE does not stop the test, so an answer that cannot be parsed yields an empty map
  // instead of reading an empty optional.
  auto fields = protocol::parseStateAnswer(sent.bytes);
  EXPECT_TRUE(fields) << sent.bytes;
  return fields.value_or(std::map<std::string, std::string, std::less<>>{});
}

TEST_F(TeacherLinkTest, TheStatusAnswerSaysWhereTheStudentStands) {
  using Fields = std::map<std::string, std::string>;
  struct Case {
    const char* what;
    std::function<void(TeacherLink&)> before;
    Fields expected;  // the keys that matter for the case
  };
  const Case cases[] = {
      {"nothing came yet",
       [](TeacherLink&) {},
       {{"exam", "none"},
        {"transfer", "none"},
        {"expected", "0"},
        {"clock", "0:0"},
        {"duration", ""},
        {"ended", "no"},
        {"server", ""},
        {"roster", ""},
        {"submitted", "none"},
        {"ignored", "0"}}},
      {"a transfer announced, no header yet",
       [](TeacherLink& link) { link.receive("10.0.0.9", "sendfile"); },
       {{"transfer", "header"}, {"expected", "0"}}},
      // Header "12": N = 2, three parts; one of them came.
      {"one part of three came",
       [](TeacherLink& link) {
         // Three parts announced and one received leave 2 expected. The fingerprint covers what
         // has arrived so far and equals that of the next case, where the same "abc" comes in two
         // parts.
         for (const char* text : {"sendfile", "12", "abc"})
           link.receive("10.0.0.9", text);
       },
       {{"exam", "3:352441c2"}, {"transfer", "parts"}, {"expected", "2"}}},
      {"the whole exam came",
       [](TeacherLink& link) {
         for (const char* text : {"sendfile", "11", "ab", "c"})
           link.receive("10.0.0.9", text);
       },
       {{"exam", "3:352441c2"}, {"transfer", "none"}, {"expected", "0"}}},
      {"an exam of 45 minutes, three seconds in",
       [](TeacherLink& link) {
         link.receive("10.0.0.9", "kstime:45");
         for (int i = 0; i < 3; ++i)
           link.tick();
       },
       {{"clock", "0:3"}, {"duration", "45"}, {"ended", "no"}}},
      {"an exam whose time is up",
       [](TeacherLink& link) {
         link.receive("10.0.0.9", "kstime:1");
         for (int i = 0; i < 60; ++i)
           link.tick();
       },
       {{"clock", "1:0"}, {"duration", "1"}, {"ended", "yes"}}},
      {"announced, with the roster name",
       [](TeacherLink& link) {
         link.receive("10.0.0.9", "teacher-pchttp://lanmora/teacher");
         link.receive("10.0.0.9", "lanmora:name 张 三");
       },
       {{"server", "teacher-pc"}, {"roster", "张 三"}}},
      {"a submission under way",
       [](TeacherLink& link) {
         link.reportSubmission({SubmissionReport::Outcome::Running, "", "", ""});
       },
       {{"submitted", "running"}, {"submitted-name", ""}, {"submitted-at", ""}}},
      {"a submission that failed",
       [](TeacherLink& link) {
         // The reason contains blanks and an equals sign, the characters that separate fields in
         // the answer. It must come back whole after parsing.
         link.reportSubmission({SubmissionReport::Outcome::Failed, "张三.txt",
                                "2026-12-21T10:15:03", "作业文件提交失败：share = full"});
       },
       {{"submitted", "failed"},
        {"submitted-name", "张三.txt"},
        {"submitted-at", "2026-12-21T10:15:03"},
        {"reason", "作业文件提交失败：share = full"}}},
      {"datagrams of another machine",
       [](TeacherLink& link) {
         link.receive("10.0.0.9", "sendfend");
         link.receive("10.0.0.7", "sendfile");
         link.receive("10.0.0.7", "lanmora:status");
       },
       {{"ignored", "2"}, {"transfer", "none"}}},
  };
  for (const Case& c : cases) {
    // The cases share one folder. An exam file left by the case before would give the new link a
    // fingerprint it did not earn.
    std::filesystem::remove(folder_ / "sim.txt");
    TeacherLink& link = start();
    c.before(link);
    // Acknowledgements and transfer answers from the preparation are dropped, so the answer to the
    // query is the one datagram left.
    shell_.sent.clear();
    link.receive("10.0.0.9", "lanmora:status q1");
    ASSERT_EQ(shell_.sent.size(), 1u) << c.what;
    EXPECT_EQ(shell_.sent[0].address, "10.0.0.9");
    EXPECT_EQ(shell_.sent[0].port, 7071);
    auto fields = answerFields(shell_.sent[0]);
    EXPECT_EQ(fields["version"], "1") << c.what;
    EXPECT_EQ(fields["query"], "q1") << c.what;
    for (const auto& [key, value] : c.expected)
      EXPECT_EQ(fields[key], value) << c.what << ": " << key;
  }
}

// The fingerprint is kept between questions, but never outlives the file it was taken of:
// another transfer, a file changed by hand or removed.
TEST_F(TeacherLinkTest, TheExamFingerprintFollowsTheFile) {
  TeacherLink& link = start();
  auto examField = [&] {
    // Clearing first makes the element at 0 the answer to this question and not to an earlier one.
    shell_.sent.clear();
    link.receive("10.0.0.9", "lanmora:status");
    return answerFields(shell_.sent.at(0))["exam"];
  };
  for (const char* text : {"sendfile", "11", "ab", "c"})
    link.receive("10.0.0.9", text);
  EXPECT_EQ(examField(), "3:352441c2");
  EXPECT_EQ(examField(), "3:352441c2");
  // "xyz" is as long as "abc", so a fingerprint kept on the strength of the size alone would be
  // wrong here.
  for (const char* text : {"sendfile", "11", "xy", "z"})
    link.receive("10.0.0.9", text);
  EXPECT_EQ(examField(), protocol::examFingerprint("xyz"));
  // The same size written beside the program, at another time.
  std::ofstream(folder_ / "sim.txt", std::ios::binary) << "uvw";
  // The transfer and this write can fall within one step of the file system's clock. Moving the
  // time 5 seconds ahead makes sure that it differs, as the size does not.
  std::filesystem::last_write_time(
      folder_ / "sim.txt", std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  EXPECT_EQ(examField(), protocol::examFingerprint("uvw"));
  std::filesystem::remove(folder_ / "sim.txt");
  EXPECT_EQ(examField(), "none");
}

TEST_F(TeacherLinkTest, TheAnswerIsOneLineInTheAgreedOrder) {
  TeacherLink& link = start();
  link.receive("10.0.0.9", "lanmora:status");
  ASSERT_EQ(shell_.sent.size(), 1u);
  // Fields without a value are still sent, as a key with nothing after the equals sign, so the
  // reader finds the same keys in every state.
  EXPECT_EQ(shell_.sent[0].bytes,
            "lanmora:state version=1 query= exam=none transfer=none expected=0 clock=0:0 "
            "duration= ended=no server= roster= submitted=none submitted-name= submitted-at= "
            "reason= ignored=0");
}

TEST_F(TeacherLinkTest, LongTextsAreCutSoThatTheAnswerFitsOneDatagram) {
  TeacherLink& link = start();
  // With the marker this is 1922 bytes, below the 2048 that a datagram is read into. A shortened
  // server name is therefore the work of the answer, not of the reading.
  link.receive("10.0.0.9", std::string(1900, '%') + "http://lanmora/teacher");
  link.reportSubmission({SubmissionReport::Outcome::Failed, std::string(700, 'n') + ".txt",
                         "2026-12-21T10:15:03", std::string(600, ' ') + "张三"});
  link.receive("10.0.0.9", "lanmora:status " + std::string(32, 't'));
  // The first datagram is the acknowledgement of the announcement, the second the answer to the
  // query.
  ASSERT_EQ(shell_.sent.size(), 2u);
  const std::string& answer = shell_.sent[1].bytes;
  EXPECT_LE(answer.size(), protocol::kMaxStateAnswer);
  EXPECT_EQ(answer.find('\n'), std::string::npos);
  auto fields = answerFields(shell_.sent[1]);
  // Cut at whole escapes and characters: what stands is the start of the value.
  EXPECT_FALSE(fields["server"].empty());
  // An escape cut in the middle would leave something other than a percent sign at the end. The
  // reason is checked likewise for blanks.
  EXPECT_EQ(fields["server"], std::string(fields["server"].size(), '%'));
  EXPECT_EQ(fields["reason"], std::string(fields["reason"].size(), ' '));
  // Short fields that follow the long ones must survive: the cut shortens values and does not chop
  // off the end of the answer.
  EXPECT_EQ(fields["submitted-at"], "2026-12-21T10:15:03");
  EXPECT_EQ(fields["ignored"], "0");
}

TEST_F(TeacherLinkTest, AQueryIsAnsweredToAnyoneUntilTheTeacherIsKnownAndNeverPinsIt) {
  TeacherLink& link = start();
  link.receive("10.0.0.7", "lanmora:status");
  link.receive("10.0.0.8", "lanmora:status");
  // Two strangers were answered and the teacher is still open. If a query settled it, the first
  // machine to ask could shut out the real teacher.
  EXPECT_EQ(link.teacher(), "");
  ASSERT_EQ(shell_.sent.size(), 2u);
  EXPECT_EQ(shell_.sent[0].address, "10.0.0.7");
  EXPECT_EQ(shell_.sent[1].address, "10.0.0.8");
  // Once a datagram with an effect came, only its sender is answered.
  link.receive("10.0.0.9", "kstime:90");
  shell_.sent.clear();
  link.receive("10.0.0.7", "lanmora:status");
  EXPECT_TRUE(shell_.sent.empty());
  EXPECT_EQ(link.ignored(), 1u);
  link.receive("10.0.0.9", "lanmora:status");
  ASSERT_EQ(shell_.sent.size(), 1u);
  EXPECT_EQ(answerFields(shell_.sent[0])["ignored"], "1");
}

TEST_F(TeacherLinkTest, OurDatagramsInATransferAreNeverData) {
  TeacherLink& link = start();
  for (const char* text : {"sendfile", "11", "first "})
    link.receive("10.0.0.9", text);
  shell_.sent.clear();
  link.receive("10.0.0.9", "lanmora:status x");
  link.receive("10.0.0.9", "lanmora:name 李四");
  link.receive("10.0.0.9", "lanmora:something-new");
  // Of the three only the status query is answered. The name takes effect silently, and the
  // unknown word is swallowed instead of being written to sim.txt.
  ASSERT_EQ(shell_.sent.size(), 1u);
  // One part is still expected, as before the three datagrams: they did not use up a place in the
  // transfer.
  EXPECT_EQ(answerFields(shell_.sent[0])["expected"], "1");
  link.receive("10.0.0.9", "second");
  EXPECT_EQ(examFile(), "first second");
  EXPECT_FALSE(link.receiving());
  EXPECT_EQ(link.rosterName(), "李四");
  EXPECT_EQ(link.statusText(), "     working time: 0:0     已收到考试要求 sim.txt");
}

TEST_F(TeacherLinkTest, TheRosterNameIsKeptUnlessTheSubmissionCouldNotUseIt) {
  TeacherLink& link = start();
  link.receive("10.0.0.7", "lanmora:name 王五");
  EXPECT_EQ(link.rosterName(), "王五");
  // Like every datagram with an effect, the first one makes its sender the teacher.
  EXPECT_EQ(link.teacher(), "10.0.0.7");
  // A refused name leaves the earlier one in place, and so does an empty one: the teacher cannot
  // clear the name this way.
  for (const char* refused : {"lanmora:name ..\\x", "lanmora:name a/b", "lanmora:name CON",
                              "lanmora:name ", "lanmora:name"}) {
    link.receive("10.0.0.7", refused);
    EXPECT_EQ(link.rosterName(), "王五") << refused;
  }
  link.receive("10.0.0.9", "lanmora:name 赵六");
  EXPECT_EQ(link.rosterName(), "王五");
  EXPECT_EQ(link.ignored(), 1u);
  // A usable name from the teacher replaces the one before, and the blank inside it belongs to the
  // name.
  link.receive("10.0.0.7", "lanmora:name Zhao Liu");
  EXPECT_EQ(link.rosterName(), "Zhao Liu");
  EXPECT_TRUE(shell_.sent.empty());  // no answer to a name
}

TEST(SubmissionNames, TheServerIsAHostNameOrAnIpv4Address) {
  struct Case {
    const char* name;
    bool accepted;
  };
  // Letters, digits, dots, hyphens and underscores pass in these cases. A hyphen at the front, a
  // dot at the end, a blank, a colon or a slash of either kind makes the name unusable.
  const Case cases[] = {
      {"teacher-pc", true}, {"192.168.0.2", true}, {"room_3.school.local", true},
      {"", false},          {"..\\evil", false},   {"a/b", false},
      {"-pc", false},       {"pc.", false},        {"pc name", false},
      {"a:445", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isServerName(c.name), c.accepted) << c.name;
}

}  // namespace
}  // namespace lanmora
