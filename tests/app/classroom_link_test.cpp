// The desktop application's teacher link against the real lanmora-teacher over loopback UDP.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QTcpServer>
#include <QUdpSocket>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/desktop.h"
#include "app/teacher_receiver.h"
#include "core/platform.h"
#include "core/temporary_folder.h"
#include "coursework/teacher_protocol.h"
#include "support/free_ports.h"

namespace lanmora::app {
namespace {

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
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

// Whether a datagram from a socket bound to 127.0.0.2 arrives from 127.0.0.2, as from another
// machine. Under wine it arrives from 127.0.0.1: wine binds such a socket to the loopback device
// and sends from that device's own address.
bool loopbackKeepsSenders() {
  QUdpSocket receiver;
  QUdpSocket sender;
  if (!receiver.bind(QHostAddress::LocalHost, 0) || !sender.bind(QHostAddress("127.0.0.2"), 0)) {
    return false;
  }
  sender.writeDatagram("?", 1, QHostAddress::LocalHost, receiver.localPort());
  if (!receiver.waitForReadyRead(2000)) return false;
  char byte = 0;
  QHostAddress from;
  receiver.readDatagram(&byte, 1, &from);
  return from == QHostAddress("127.0.0.2");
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

  TemporaryFolder folder_;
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
  int teacherPort = testing::freeUdpPort();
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
  int teacherPort = testing::freeUdpPort();
  start(testing::freeUdpPort());  // the student answers where the teacher does not listen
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
  int teacherPort = testing::freeUdpPort();
  start(teacherPort);
  TeacherRun run = runTeacher(
      {"announce", "teacher-pc", "--to", student(), "--reply-port", QString::number(teacherPort)});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, student().toStdString() + "  announced\nannounced to 1 of 1 students\n");
  EXPECT_EQ(link().serverName(), "teacher-pc");
  desktop_->refreshAll();
  EXPECT_TRUE(desktop_->mainWindow().windowTitle().endsWith("teacher-pc*"));

  // Another machine (another loopback address) cannot start a transfer.
  std::ofstream(folder_ / "sim.txt", std::ios::binary) << "old exam\n";
  QHostAddress to(QHostAddress::LocalHost);
  auto port = static_cast<quint16>(receiver_->port());
  const bool foreignMachine = loopbackKeepsSenders();
  if (foreignMachine) {
    QUdpSocket foreign;
    ASSERT_TRUE(foreign.bind(QHostAddress("127.0.0.2"), 0));
    for (const char* text : {"sendfile", "12", "rogue exam"})
      foreign.writeDatagram(text, static_cast<qint64>(std::strlen(text)), to, port);
    waitFor([&] { return link().ignored() == 3; });
    EXPECT_EQ(link().ignored(), 3u);
    EXPECT_EQ(readFile(folder_ / "sim.txt"), "old exam\n");
    desktop_->refreshAll();
    EXPECT_TRUE(desktop_->mainWindow().statusText().text().endsWith(
        QString::fromUtf8("其他机器的数据已忽略: 3")));
  }

  // The teacher itself sends a header that is no header: the old file stays.
  QUdpSocket teacher;
  ASSERT_TRUE(teacher.bind(QHostAddress::LocalHost, 0));
  for (const char* text : {"sendfile", "x12", "new exam"})
    teacher.writeDatagram(text, static_cast<qint64>(std::strlen(text)), to, port);
  settle(300);  // nothing to wait for but the datagrams
  EXPECT_EQ(readFile(folder_ / "sim.txt"), "old exam\n");
  EXPECT_FALSE(link().receiving());
  if (!foreignMachine) GTEST_SKIP() << "this loopback sends from 127.0.0.1 whatever the address";
}

TEST_F(ClassroomLinkTest, AnExamStartedByTheTeacherTool) {
  int teacherPort = testing::freeUdpPort();
  start(teacherPort);
  TeacherRun run = runTeacher(
      {"start-exam", "45", "--to", student(), "--reply-port", QString::number(teacherPort)});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, student().toStdString() + "  started\nstarted for 1 of 1 students\n");
  waitFor([&] { return !link().clock().duration().empty(); });
  EXPECT_EQ(link().clock().duration(), "45");
  EXPECT_NE(out_.str().find("message: 确定后考试开始"), std::string::npos);
}

// The open boxes of a kind, of the whole application.
template <typename Box>
std::vector<Box*> openBoxes() {
  std::vector<Box*> boxes;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<Box*>(widget); box != nullptr && box->isVisible())
      boxes.push_back(box);
  }
  return boxes;
}

// The desktop program as a person runs it (real boxes, real timers, its own receiver) on a
// free port, and a teacher's socket that gets its answers.
class LiveClassroomTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(teacher_.bind(QHostAddress::LocalHost, 0)); }
  // The program with more [teacher] settings; without them it submits into share/.
  void start(const std::string& settings = "") {
    student_ = testing::freeUdpPort();
    std::filesystem::create_directory(folder_ / "share");
    std::ofstream(folder_ / "settings.ini")
        << "[teacher]\nlisten port=" << student_ << "\nreply port=" << teacher_.localPort()
        << "\nname wait=1\n"
        << (settings.empty() ? "share folder=" + (folder_ / "share").string() : settings) << "\n";
    desktop_ = std::make_unique<Desktop>(folder_.path(), nullptr);
    desktop_->showMainWindow();
  }
  QString statusBar() { return desktop_->mainWindow().statusText().text(); }
  void TearDown() override {
    desktop_.reset();
    ::testing::Test::TearDown();
  }
  TeacherLink& link() { return desktop_->program().teacherLink(); }
  void send(const std::string& text) {
    teacher_.writeDatagram(text.data(), static_cast<qint64>(text.size()), QHostAddress::LocalHost,
                           static_cast<quint16>(student_));
  }
  bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
  }
  // The fields of the student's answer to a status query sent now.
  std::map<std::string, std::string, std::less<>> status(const std::string& token) {
    send(protocol::statusQuery(token));
    std::map<std::string, std::string, std::less<>> fields;
    waitFor([&] {
      while (teacher_.hasPendingDatagrams()) {
        QByteArray bytes(static_cast<qsizetype>(teacher_.pendingDatagramSize()), '\0');
        teacher_.readDatagram(bytes.data(), bytes.size());
        auto parsed = protocol::parseStateAnswer(bytes.toStdString());
        if (parsed && (*parsed)["query"] == token) fields = *parsed;
      }
      return !fields.empty();
    });
    return fields;
  }

  TemporaryFolder folder_;
  QUdpSocket teacher_;
  int student_ = 0;
  std::unique_ptr<Desktop> desktop_;
};

TEST_F(LiveClassroomTest, TheExamStartBoxDoesNotStopTheProgramHearingTheTeacher) {
  start();
  send("kstime:45");
  ASSERT_TRUE(waitFor([] { return !openBoxes<QMessageBox>().empty(); }));
  EXPECT_EQ(openBoxes<QMessageBox>().front()->text(), QString::fromUtf8("确定后考试开始"));
  // Nobody presses OK: the clock runs from the exam start all the same, and the teacher is
  // answered and heard.
  auto fields = status("s1");
  EXPECT_EQ(fields["duration"], "45");
  send("sendfile");
  send("10");
  send("ping PCA->PCB;5\n");
  EXPECT_TRUE(waitFor([&] { return link().events().exams == 1; }));
  send("teacher-pchttp://lanmora/teacher");
  EXPECT_TRUE(waitFor([&] { return link().serverName() == "teacher-pc"; }));
  fields = status("s2");
  EXPECT_EQ(fields["exam"], protocol::examFingerprint("ping PCA->PCB;5\n"));
  EXPECT_EQ(fields["server"], "teacher-pc");
  EXPECT_TRUE(openBoxes<QMessageBox>().front()->isVisible());
  EXPECT_TRUE(desktop_->mainWindow().statusText().text().contains(
      QString::fromUtf8("已收到考试要求 sim.txt")));
}

TEST_F(LiveClassroomTest, AnExamEndingWithNobodyAtThePcSubmitsUnderTheRosterName) {
  start();
  send("teacher-pchttp://lanmora/teacher");
  send("lanmora:name 张三");
  send("kstime:1");
  ASSERT_TRUE(waitFor([&] { return link().rosterName() == "张三" && link().events().examStarts; }));
  // A minute of the exam clock at once.
  desktop_->run([this] {
    for (int second = 0; second < 60 && !link().clock().ended(); ++second)
      desktop_->program().examTick();
  });
  ASSERT_TRUE(waitFor([] { return !openBoxes<QInputDialog>().empty(); }));
  EXPECT_EQ(openBoxes<QInputDialog>().front()->textValue(), QString::fromUtf8("张三"));
  EXPECT_EQ(status("s3")["submitted"], "running");
  // Before the name box is answered the status bar says that time is up and the work is
  // being submitted.
  EXPECT_TRUE(statusBar().startsWith(QString::fromUtf8("考试时间到"))) << statusBar().toStdString();
  EXPECT_TRUE(statusBar().endsWith(QString::fromUtf8("正在提交作业…")))
      << statusBar().toStdString();
  // The name box gives up after its second, the copy runs, then the time is up.
  ASSERT_TRUE(
      waitFor([&] { return link().lastSubmission().outcome == SubmissionReport::Outcome::Ok; }));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "share" / pathFromUtf8("张三.txt")));
  auto fields = status("s4");
  EXPECT_EQ(fields["submitted"], "ok");
  EXPECT_EQ(fields["submitted-name"], "张三.txt");
  EXPECT_EQ(fields["ended"], "yes");
  EXPECT_TRUE(waitFor([] {
    for (QMessageBox* box : openBoxes<QMessageBox>()) {
      if (box->text() == QString::fromUtf8(" 考试时间到！")) return true;
    }
    return false;
  }));
  EXPECT_FALSE(desktop_->program().workspace().acceptsInput());
}

TEST_F(LiveClassroomTest, ACopyToAShareThatNeverAnswersHoldsNothingUpAndEndsInTime) {
#ifdef _WIN32
  GTEST_SKIP() << "on Windows the copy goes through the system's own share client, not to a port";
#endif
  // A server that takes the connection and then says nothing.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  start("share port=" + std::to_string(silent.serverPort()) + "\nshare timeout=1");
  send("127.0.0.1http://lanmora/teacher");
  ASSERT_TRUE(waitFor([&] { return link().serverName() == "127.0.0.1"; }));
  desktop_->run(
      [this] { desktop_->program().submission().start(HomeworkSubmission::Trigger::Menu); });
  ASSERT_TRUE(waitFor([] { return !openBoxes<QInputDialog>().empty(); }));
  QInputDialog* box = openBoxes<QInputDialog>().front();
  box->setTextValue(QStringLiteral("Li"));
  box->accept();
  ASSERT_TRUE(waitFor([&] { return silent.hasPendingConnections(); }));
  // The copy hangs on its own thread: the window and the teacher link go on.
  EXPECT_EQ(status("c1")["submitted"], "running");
  EXPECT_TRUE(statusBar().endsWith(QString::fromUtf8("正在提交作业…")))
      << statusBar().toStdString();
  send("kstime:30");
  EXPECT_TRUE(waitFor([&] { return link().clock().duration() == "30"; }));
  EXPECT_TRUE(waitFor(
      [&] { return link().lastSubmission().outcome == SubmissionReport::Outcome::Failed; }, 15000));
  EXPECT_EQ(link().lastSubmission().fileName, "Li.txt");
  EXPECT_EQ(link().lastSubmission().reason.rfind("作业文件提交失败：", 0), 0u);
  EXPECT_FALSE(statusBar().contains(QString::fromUtf8("正在提交作业…")));
}

}  // namespace
}  // namespace lanmora::app
