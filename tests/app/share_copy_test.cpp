// Submissions to a real Samba server: smbd started for the test on a loopback port with a
// configuration of its own and a writable qvt$ share, stopped afterwards.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <fstream>
#include <sstream>

#include "app/desktop.h"
#include "app/share_copy.h"
#include "core/temporary_folder.h"
#include "support/free_ports.h"

namespace lanmora::app {
namespace {

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SambaServer {
 public:
  SambaServer() : port_(testing::freeTcpPort()) {
    for (const char* folder : {"share", "lock", "state", "cache", "pid", "private", "ncalrpc"})
      std::filesystem::create_directories(root_ / folder);
    // The guest account the server writes as must reach the share through the test's folder.
    std::filesystem::permissions(root_.path(), std::filesystem::perms::owner_all |
                                                   std::filesystem::perms::group_exec |
                                                   std::filesystem::perms::others_exec);
    std::filesystem::permissions(root_ / "share", std::filesystem::perms::all);
    std::string r = root_.path().string();
    std::ofstream(root_ / "smb.conf")
        << "[global]\n  server role = standalone server\n  map to guest = Bad User\n"
        << "  smb ports = " << port_ << "\n  interfaces = 127.0.0.1\n  bind interfaces only = yes\n"
        << "  lock directory = " << r << "/lock\n  state directory = " << r << "/state\n"
        << "  cache directory = " << r << "/cache\n  pid directory = " << r << "/pid\n"
        << "  private dir = " << r << "/private\n  ncalrpc dir = " << r << "/ncalrpc\n"
        << "  log file = " << r << "/log.%m\n  load printers = no\n  printcap name = /dev/null\n"
        << "  disable spoolss = yes\n  disable netbios = yes\n"
        << "[qvt$]\n  path = " << r << "/share\n  read only = no\n  guest ok = yes\n";
    std::string config = "--configfile=" + (root_ / "smb.conf").string();
    pid_ = ::fork();
    if (pid_ == 0) {
      // A group of its own: the server signals its whole group when it stops.
      ::setpgid(0, 0);
      std::freopen((root_ / "smbd.out").c_str(), "w", stdout);
      std::freopen((root_ / "smbd.out").c_str(), "a", stderr);
      ::execlp("smbd", "smbd", "--foreground", "--no-process-group", config.c_str(),
               "--debug-stdout", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Ready once it takes connections.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 15000) {
      QTcpSocket probe;
      probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port_));
      if (probe.waitForConnected(200)) {
        ready_ = true;
        break;
      }
      ::usleep(100000);
    }
  }
  ~SambaServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool ready() const { return ready_; }
  int port() const { return port_; }
  std::filesystem::path share() const { return root_ / "share"; }
  std::string log() const { return readFile(root_ / "smbd.out"); }

 private:
  TemporaryFolder root_;
  int port_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

class ShareCopyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { samba_ = new SambaServer; }
  static void TearDownTestSuite() {
    delete samba_;
    samba_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(samba_->ready()) << samba_->log();
    std::ofstream(folder_ / "settings.ini") << "[teacher]\nshare port=" << samba_->port() << "\n";
    // The script's shell answers the boxes; with no share folder of its own the copy is real.
    desktop_ = std::make_unique<Desktop>(folder_.path(), &script_);
    program().teacherLink().receive("127.0.0.1", "127.0.0.1http://lanmora/teacher");
  }
  Program& program() { return desktop_->program(); }
  void submitAs(const std::string& name) {
    script_.answerText(name);
    desktop_->run([&] { program().submission().start(HomeworkSubmission::Trigger::Menu); });
    // The copy runs away from the window's thread; its outcome comes back through the events.
    QElapsedTimer clock;
    clock.start();
    while (program().submission().running() && clock.elapsed() < 30000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  static SambaServer* samba_;
  TemporaryFolder folder_;
  std::ostringstream out_;
  ScriptShell script_{out_};
  std::unique_ptr<Desktop> desktop_;
};

SambaServer* ShareCopyTest::samba_ = nullptr;

TEST_F(ShareCopyTest, ASubmissionArrivesInTheShareAndTheSameNameReplacesIt) {
  submitAs("Zhang");
  EXPECT_NE(out_.str().find("message: 作业文件已提交到服务器!"), std::string::npos) << out_.str();
  std::string first = readFile(samba_->share() / "Zhang.txt");
  EXPECT_EQ(first, readFile(folder_ / "sim.ini"));
  EXPECT_EQ(readFile(folder_ / "ks.txt"), first);
  EXPECT_NE(first.find("[computer]"), std::string::npos);
  EXPECT_NE(first.find("[成绩]"), std::string::npos);

  program().workspace().addRouter();
  submitAs("Zhang");
  std::string second = readFile(samba_->share() / "Zhang.txt");
  EXPECT_EQ(out_.str().rfind("message: 作业文件已提交到服务器!"),
            out_.str().size() - std::string("message: 作业文件已提交到服务器!\n").size())
      << out_.str();
  EXPECT_NE(second, first);
  EXPECT_EQ(second, readFile(folder_ / "sim.ini"));
  EXPECT_NE(second.find("0=104,48*"), std::string::npos);
}

TEST_F(ShareCopyTest, AFailedCopySaysWhy) {
  ShareTarget target{"127.0.0.1", "Li.txt", {}, testing::freeTcpPort(), "", ""};  // nobody listens
  std::string error = copyToShare(folder_ / "sim.ini", target);
  EXPECT_FALSE(error.empty());
  EXPECT_NE(error.find("smb://127.0.0.1/qvt$/Li.txt"), std::string::npos) << error;

  std::ofstream(folder_ / "settings.ini") << "[teacher]\nshare port=" << target.port << "\n";
  desktop_.reset();
  desktop_ = std::make_unique<Desktop>(folder_.path(), &script_);
  program().teacherLink().receive("127.0.0.1", "127.0.0.1http://lanmora/teacher");
  submitAs("Li");
  EXPECT_NE(out_.str().find("message: 作业文件提交失败：smb://127.0.0.1/qvt$/Li.txt"),
            std::string::npos)
      << out_.str();
  EXPECT_TRUE(std::filesystem::exists(folder_ / "ks.txt"));  // written before the copy
  EXPECT_FALSE(std::filesystem::exists(samba_->share() / "Li.txt"));
}

TEST_F(ShareCopyTest, AShareFolderSettingCopiesIntoTheMountedFolder) {
  TemporaryFolder mounted;
  ShareTarget target{"teacher-pc", "Wu.txt", mounted.path(), 445, "", ""};
  EXPECT_EQ(copyToShare(folder_ / "sim.ini", target), "");
  EXPECT_EQ(readFile(mounted / "Wu.txt"), readFile(folder_ / "sim.ini"));
  target.folder = mounted / "missing";
  EXPECT_FALSE(copyToShare(folder_ / "sim.ini", target).empty());
}

}  // namespace
}  // namespace lanmora::app
