// Submissions to a real Samba server: smbd started for the test on a loopback port with a
// configuration of its own and a writable qvt$ share, stopped afterwards; relays and file
// systems that fail the copy half-way.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <thread>

#include "app/desktop.h"
#include "app/share_copy.h"
#include "core/files.h"
#include "core/platform.h"
#include "core/temporary_folder.h"
#include "submit_as.h"
#include "support/free_ports.h"
#include "support/samba_server.h"

namespace lanmora::app {
namespace {

using lanmora::testing::SambaServer;

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(pathToUtf8(entry.path().filename()));
  return names;
}

// A store file of `lines` keys, its total at the end (a copy cut short loses it).
std::string storeText(int lines, int total) {
  std::string text = "[ROA]\n";
  for (int i = 0; i < lines; ++i)
    text += "ROAf" + std::to_string(i) + " ip=10.0." + std::to_string(i % 250) + ".1 255.0.0.0\n";
  return text + "[成绩]\nsum=" + std::to_string(total) + "\n";
}

int loopbackSocket(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (port == 0) {
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 8);
  } else if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int portOf(int listener) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

// A server that takes connections and never answers: the kernel completes them, nobody reads.
class SilentServer {
 public:
  SilentServer() : listener_(loopbackSocket(0)) {}
  ~SilentServer() { ::close(listener_); }
  int port() const { return portOf(listener_); }

 private:
  int listener_;
};

// A relay on a loopback port to the Samba server that passes the first `limit` bytes a client
// sends and holds the rest: the server goes silent half-way through a copy.
class StallingRelay {
 public:
  StallingRelay(int serverPort, std::size_t limit)
      : serverPort_(serverPort), limit_(limit), listener_(loopbackSocket(0)) {
    if (::pipe(wake_) != 0) wake_[0] = wake_[1] = -1;
    thread_ = std::thread([this] { run(); });
  }
  ~StallingRelay() {
    char stop = 0;
    if (::write(wake_[1], &stop, 1) != 1) std::abort();
    thread_.join();
    for (int fd : {listener_, wake_[0], wake_[1]})
      ::close(fd);
  }
  int port() const { return portOf(listener_); }

 private:
  struct Pair {
    int client;
    int server;
    std::size_t passed = 0;
  };

  void run() {
    std::vector<Pair> pairs;
    char buffer[16384];
    while (true) {
      std::vector<pollfd> fds = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
      for (const Pair& pair : pairs) {
        fds.push_back({pair.client, static_cast<short>(pair.passed < limit_ ? POLLIN : 0), 0});
        fds.push_back({pair.server, POLLIN, 0});
      }
      if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
      if (fds[0].revents != 0) break;
      std::size_t polled = pairs.size();  // a pair accepted now is polled the next time round
      if (fds[1].revents & POLLIN) {
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        int server = loopbackSocket(serverPort_);
        if (client >= 0 && server >= 0) pairs.push_back({client, server});
      }
      for (std::size_t i = 0; i < polled; ++i) {
        Pair& pair = pairs[i];
        if (fds[2 + 2 * i].revents & (POLLIN | POLLHUP)) {
          ssize_t n = ::read(pair.client, buffer, std::min(sizeof buffer, limit_ - pair.passed));
          if (n > 0 && ::write(pair.server, buffer, static_cast<std::size_t>(n)) == n) {
            pair.passed += static_cast<std::size_t>(n);
          }
        }
        if (fds[3 + 2 * i].revents & (POLLIN | POLLHUP)) {
          ssize_t n = ::read(pair.server, buffer, sizeof buffer);
          if (n > 0 && ::write(pair.client, buffer, static_cast<std::size_t>(n)) != n) continue;
        }
      }
    }
    for (const Pair& pair : pairs) {
      ::close(pair.client);
      ::close(pair.server);
    }
  }

  int serverPort_;
  std::size_t limit_;
  int listener_;
  int wake_[2];
  std::thread thread_;
};

// A tmpfs of `bytes` mounted over `folder` for as long as it lives: a share that fills up.
class SmallFileSystem {
 public:
  SmallFileSystem(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder) {
    std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) reason_ = std::strerror(errno);
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string reason_;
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
  void submitAs(const std::string& name) { app::submitAs(*desktop_, script_, name); }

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

// A resubmission that does not fit on the share fails, and the earlier submission stays whole:
// the new file is written beside it and removed again, never over it.
TEST_F(ShareCopyTest, AResubmissionThatDoesNotFitKeepsTheEarlierOneWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs as the share needs root";
  SmallFileSystem small(samba_->share(), 64 * 1024);
  if (!small.mounted()) GTEST_SKIP() << "no small tmpfs could be mounted: " << small.reason();
  std::string earlier = storeText(10, 90);
  writeFileAtomically(folder_ / "old.ini", earlier);
  writeFileAtomically(folder_ / "new.ini", storeText(4000, 95));
  ShareTarget target{"127.0.0.1", "张三.txt", {}, samba_->port(), "", ""};
  ASSERT_EQ(copyToShare(folder_ / "old.ini", target), "");

  std::string error = copyToShare(folder_ / "new.ini", target);
  EXPECT_NE(error, "");
  EXPECT_EQ(readFile(samba_->share() / "张三.txt"), earlier);
  EXPECT_EQ(namesIn(samba_->share()), std::set<std::string>{"张三.txt"});
}

// A copy whose server stops answering half-way gives up near its limit; all the while, and
// after, the earlier submission is there whole.
TEST_F(ShareCopyTest, AResubmissionCutOffHalfWayKeepsTheEarlierOneWhole) {
  std::string earlier = storeText(10, 90);
  writeFileAtomically(folder_ / "old.ini", earlier);
  writeFileAtomically(folder_ / "new.ini", storeText(8000, 95));
  ShareTarget target{"127.0.0.1", "张三.txt", {}, samba_->port(), "", ""};
  ASSERT_EQ(copyToShare(folder_ / "old.ini", target), "");

  StallingRelay relay(samba_->port(), 64 * 1024);
  target.port = relay.port();
  target.timeout = std::chrono::seconds(1);
  std::future<std::string> copy =
      std::async(std::launch::async, [&] { return copyToShare(folder_ / "new.ini", target); });
  // Well beyond what a copy limited to a second takes to give up.
  ASSERT_EQ(copy.wait_for(std::chrono::seconds(15)), std::future_status::ready);
  EXPECT_NE(copy.get(), "");
  EXPECT_EQ(readFile(samba_->share() / "张三.txt"), earlier);
  std::set<std::string> names = namesIn(samba_->share());
  EXPECT_EQ(names.count("张三.txt"), 1u);
  // Whatever else the cut copy left there is no .txt file a summary would read.
  for (const std::string& name : names)
    EXPECT_TRUE(name == "张三.txt" || name.find(".txt.tmp") != std::string::npos) << name;
}

TEST_F(ShareCopyTest, AServerThatDoesNotAnswerIsGivenUpAtTheLimit) {
  SilentServer silent;
  ShareTarget target{"127.0.0.1", "Li.txt", {}, silent.port(), "", ""};
  target.timeout = std::chrono::seconds(1);
  std::future<std::string> copy =
      std::async(std::launch::async, [&] { return copyToShare(folder_ / "sim.ini", target); });
  ASSERT_EQ(copy.wait_for(std::chrono::seconds(15)), std::future_status::ready);
  EXPECT_NE(copy.get().find("smb://127.0.0.1/qvt$/Li.txt"), std::string::npos);
}

// Every character of a name is escaped in the address: the file lands under exactly the name
// that was given, or the copy fails and says so.
TEST_F(ShareCopyTest, AFileLandsUnderExactlyItsName) {
  EXPECT_EQ(smbAddress("teacher-pc", "qvt$", "张三 a%41#?.txt"),
            "smb://teacher-pc/qvt$/%E5%BC%A0%E4%B8%89%20a%2541%23%3F.txt");
  for (std::string name : {"a%41.txt", "李四#1.txt", "王五&赵六.txt", "a+b c~d.txt"}) {
    ShareTarget target{"127.0.0.1", name, {}, samba_->port(), "", ""};
    EXPECT_EQ(copyToShare(folder_ / "sim.ini", target), "") << name;
    EXPECT_EQ(namesIn(samba_->share()), std::set<std::string>{name});
    std::filesystem::remove(samba_->share() / pathFromUtf8(name));
  }
  // A name the share cannot hold is no success under another name.
  ShareTarget target{"127.0.0.1", "张三?.txt", {}, samba_->port(), "", ""};
  EXPECT_NE(copyToShare(folder_ / "sim.ini", target), "");
  EXPECT_EQ(namesIn(samba_->share()), std::set<std::string>{});
}

}  // namespace
}  // namespace lanmora::app
