#include "coursework/teacher_link.h"

#include <gtest/gtest.h>

#include <fstream>

#include "coursework/submission.h"
#include "support/fake_shell.h"
#include "support/temp_folder.h"

namespace lanmora {
namespace {

using testing::TempFolder;

struct Sent {
  std::string address;
  int port;
  std::string bytes;
  bool operator==(const Sent&) const = default;
};

class DatagramShell : public testing::FakeShell {
 public:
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
    if (!settings.empty()) std::ofstream(folder_ / "settings.ini") << settings;
    lab_ = std::make_unique<Lab>(LabOptions{folder_.path(), &shell_});
    link_ = std::make_unique<TeacherLink>(*lab_, readTeacherSettings(lab_->settings()));
    return *link_;
  }
  std::string examFile() const { return readFile(folder_ / "sim.txt"); }

  TempFolder folder_;
  DatagramShell shell_;
  std::unique_ptr<Lab> lab_;
  std::unique_ptr<TeacherLink> link_;
};

TEST_F(TeacherLinkTest, ATransferEndsAtTheMebibyteAsTheEndWordEndsIt) {
  TeacherLink& link = start();
  link.receive("10.0.0.9", "sendfile");
  link.receive("10.0.0.9", "3999");  // a thousand parts announced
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
  EXPECT_EQ(link.serverName(), "");
  link.receive("10.0.0.5", "pc5http://school/klasso");
  EXPECT_EQ(link.serverName(), "pc5");
  EXPECT_EQ(link.captionSuffix(), "pc5*");
  EXPECT_EQ(shell_.sent, (std::vector<Sent>{{"10.0.0.5", 9000, "ok1234"}}));
  EXPECT_EQ(link.statusText(), "     working time: 0:0     其他机器的数据已忽略: 2");
}

TEST_F(TeacherLinkTest, AMarkerNotBeginningWithHttpFallsBackToTheDefault) {
  TeacherLink& link = start("[teacher]\nannouncement marker=@school\nlisten port=99999\n");
  EXPECT_EQ(link.settings().marker, "http://lanmora/teacher");
  EXPECT_EQ(link.settings().listenPort, 7079);
  link.receive("10.0.0.9", "pc@school");
  EXPECT_EQ(link.serverName(), "");
}

TEST_F(TeacherLinkTest, TheExamClockCountsSecondsUpToFiftyNineAndEndsAtTheDuration) {
  ExamClock clock;
  for (int i = 0; i < 59; ++i)
    EXPECT_FALSE(clock.tick());
  EXPECT_EQ(clock.statusText(), "     working time: 0:59");
  clock.tick();
  EXPECT_EQ(clock.statusText(), "     working time: 1:0");
  clock.startExam("2");
  EXPECT_EQ(clock.statusText(), "     working time: 0:0          考试规定时间: 2 分");
  bool ended = false;
  int seconds = 0;
  while (!ended && seconds < 200) {
    ended = clock.tick();
    ++seconds;
  }
  EXPECT_EQ(seconds, 120);
}

TEST(SubmissionNames, TheServerIsAHostNameOrAnIpv4Address) {
  struct Case {
    const char* name;
    bool accepted;
  };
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
