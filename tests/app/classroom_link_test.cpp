// The desktop application's teacher link against the real lanmora-teacher over loopback UDP.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QUdpSocket>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/desktop.h"
#include "app/teacher_receiver.h"
#include "support/temp_folder.h"

namespace lanmora::app {
namespace {

using lanmora::testing::TempFolder;

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A UDP port nobody uses right now.
int freePort() {
  QUdpSocket probe;
  probe.bind(QHostAddress::LocalHost, 0);
  return probe.localPort();
}

struct TeacherRun {
  int status = -1;
  std::string output;
};

// Runs lanmora-teacher while the event loop keeps the receiver answering.
TeacherRun runTeacher(const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QString::fromUtf8(LANMORA_TEACHER), arguments);
  QElapsedTimer clock;
  clock.start();
  while (process.state() != QProcess::NotRunning && clock.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    process.waitForFinished(1);
  }
  TeacherRun run;
  run.output = process.readAll().toStdString();
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return run;
}

class ClassroomLinkTest : public ::testing::Test {
 protected:
  // The program with its receiver on a free port; the teacher's answers come back to
  // `replyPort` (the settings' reply port).
  void start(int replyPort) {
    std::ofstream(folder_ / "settings.ini") << "[teacher]\nreply port=" << replyPort << "\n";
    desktop_ = std::make_unique<Desktop>(folder_.path(), &script_);
    receiver_ = std::make_unique<TeacherReceiver>(
        desktop_->program(), [this](const Action& action) { desktop_->run(action); },
        desktop_->shell(), 0);
    ASSERT_TRUE(receiver_->listening()) << receiver_->error();
  }
  QString student() const { return "127.0.0.1:" + QString::number(receiver_->port()); }
  TeacherLink& link() { return desktop_->program().teacherLink(); }
  void waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  void settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  TempFolder folder_;
  std::ostringstream out_;
  ScriptShell script_{out_};
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<TeacherReceiver> receiver_;
};

std::string examOf(std::size_t size) {
  std::string exam;
  for (int i = 0; exam.size() < size; ++i)
    exam += "ping PCA 10.0.0." + std::to_string(i % 250) + " yes 1\n";
  exam.resize(size);
  return exam;
}

TEST_F(ClassroomLinkTest, AWholeTransferOfThreePartsFromTheTeacherTool) {
  int teacherPort = freePort();
  start(teacherPort);
  std::string exam = examOf(5000);  // three parts of at most 2,048 bytes: N = 2
  std::ofstream(folder_ / "exam.txt", std::ios::binary) << exam;
  TeacherRun run = runTeacher({"send-exam", QString::fromStdString((folder_ / "exam.txt").string()),
                               "--to", student(), "--reply-port", QString::number(teacherPort)});
  EXPECT_EQ(run.status, 0) << run.output;
  // Delivered means checked: the student's status showed the file's size and CRC-32.
  EXPECT_EQ(run.output, student().toStdString() + "  delivered\ndelivered to 1 of 1 students\n");
  EXPECT_TRUE(readFile(folder_ / "sim.txt") == exam);
  EXPECT_FALSE(link().receiving());
  EXPECT_EQ(link().teacher(), "127.0.0.1");
}

TEST_F(ClassroomLinkTest, AStudentWhoseAnswersAreLostIsReportedAndKeepsWhatCame) {
  int teacherPort = freePort();
  start(freePort());  // the student answers where the teacher does not listen
  std::string exam = examOf(5000);
  std::ofstream(folder_ / "exam.txt", std::ios::binary) << exam;
  TeacherRun run =
      runTeacher({"send-exam", QString::fromStdString((folder_ / "exam.txt").string()), "--to",
                  student(), "--reply-port", QString::number(teacherPort), "--timeout", "1"});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_EQ(run.output,
            student().toStdString() + "  no answer\ndelivered to 0 of 1 students; 1 failed\n");
  // The teacher's "sendfend" ended the transfer with the first part.
  waitFor([&] { return !link().receiving(); });
  EXPECT_FALSE(link().receiving());
  std::string kept = readFile(folder_ / "sim.txt");
  EXPECT_FALSE(kept.empty());
  EXPECT_LT(kept.size(), exam.size());
  EXPECT_TRUE(exam.compare(0, kept.size(), kept) == 0);
}

TEST_F(ClassroomLinkTest, TheAnnouncementIsAcknowledgedAndAForeignSenderIgnoredAfterIt) {
  int teacherPort = freePort();
  start(teacherPort);
  TeacherRun run = runTeacher(
      {"announce", "teacher-pc", "--to", student(), "--reply-port", QString::number(teacherPort)});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, student().toStdString() + "  announced\nannounced to 1 of 1 students\n");
  EXPECT_EQ(link().serverName(), "teacher-pc");
  desktop_->refreshAll();
  EXPECT_TRUE(desktop_->mainWindow().windowTitle().endsWith("teacher-pc*"));

  // Another machine (another loopback address) cannot start a transfer.
  std::ofstream(folder_ / "sim.txt") << "old exam\n";
  QUdpSocket foreign;
  ASSERT_TRUE(foreign.bind(QHostAddress("127.0.0.2"), 0));
  QHostAddress to(QHostAddress::LocalHost);
  auto port = static_cast<quint16>(receiver_->port());
  for (const char* text : {"sendfile", "12", "rogue exam"})
    foreign.writeDatagram(text, static_cast<qint64>(std::strlen(text)), to, port);
  waitFor([&] { return link().ignored() == 3; });
  EXPECT_EQ(link().ignored(), 3u);
  EXPECT_EQ(readFile(folder_ / "sim.txt"), "old exam\n");
  desktop_->refreshAll();
  EXPECT_TRUE(desktop_->mainWindow().statusText().text().endsWith(
      QString::fromUtf8("其他机器的数据已忽略: 3")));

  // The teacher itself sends a header that is no header: the old file stays.
  QUdpSocket teacher;
  ASSERT_TRUE(teacher.bind(QHostAddress::LocalHost, 0));
  for (const char* text : {"sendfile", "x12", "new exam"})
    teacher.writeDatagram(text, static_cast<qint64>(std::strlen(text)), to, port);
  settle(300);  // nothing to wait for but the datagrams
  EXPECT_EQ(readFile(folder_ / "sim.txt"), "old exam\n");
  EXPECT_FALSE(link().receiving());
}

TEST_F(ClassroomLinkTest, AnExamStartedByTheTeacherTool) {
  int teacherPort = freePort();
  start(teacherPort);
  TeacherRun run = runTeacher(
      {"start-exam", "45", "--to", student(), "--reply-port", QString::number(teacherPort)});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, student().toStdString() + "  started\nstarted for 1 of 1 students\n");
  waitFor([&] { return !link().clock().duration().empty(); });
  EXPECT_EQ(link().clock().duration(), "45");
  EXPECT_NE(out_.str().find("message: 确定后考试开始"), std::string::npos);
}

}  // namespace
}  // namespace lanmora::app
