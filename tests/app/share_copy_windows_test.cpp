// Submissions on Windows: a plain copy to \\SERVER\qvt$\NAME.txt. Under wine a UNC path
// \\SERVER\SHARE\... is the folder dosdevices\unc\SERVER\SHARE of the wine prefix, so the test
// makes that folder, standing in for the teacher's share, and reads what arrives in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/desktop.h"
#include "app/share_copy.h"
#include "core/platform.h"
#include "core/temporary_folder.h"
#include "submit_as.h"

namespace lanmora::app {
namespace {

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class WindowsShareCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix == nullptr || *prefix == '\0') {
      GTEST_SKIP() << "needs wine: its prefix's dosdevices\\unc stands in for the network";
    }
    std::string unc = std::string("Z:") + prefix + "/dosdevices/unc";
    std::replace(unc.begin(), unc.end(), '/', '\\');
    // A server name of this test's own: other runs may share the prefix.
    server_ = pathToUtf8(folder_.path().filename());
    serverFolder_ = pathFromUtf8(unc) / pathFromUtf8(server_);
    std::filesystem::create_directories(serverFolder_ / "qvt$");
    desktop_ = std::make_unique<Desktop>(folder_.path(), &script_);
    program().teacherLink().receive("127.0.0.1", server_ + "http://lanmora/teacher");
  }
  void TearDown() override {
    desktop_.reset();
    std::error_code ignored;
    if (!serverFolder_.empty()) std::filesystem::remove_all(serverFolder_, ignored);
  }
  Program& program() { return desktop_->program(); }
  void submitAs(const std::string& name) { app::submitAs(*desktop_, script_, name); }
  std::filesystem::path share() const { return serverFolder_ / "qvt$"; }

  TemporaryFolder folder_;
  std::string server_;
  std::filesystem::path serverFolder_;
  std::ostringstream out_;
  ScriptShell script_{out_};
  std::unique_ptr<Desktop> desktop_;
};

TEST_F(WindowsShareCopyTest, ASubmissionUnderAChineseNameArrivesUnderThatName) {
  submitAs("张三");
  EXPECT_NE(out_.str().find("message: 作业文件已提交到服务器!"), std::string::npos) << out_.str();
  const std::filesystem::path copy = share() / pathFromUtf8("张三.txt");
  ASSERT_TRUE(std::filesystem::exists(copy)) << out_.str();
  EXPECT_EQ(readFile(copy), readFile(folder_ / "ks.txt"));
  EXPECT_NE(readFile(copy).find("[computer]"), std::string::npos);
}

TEST_F(WindowsShareCopyTest, AServerWithoutTheShareSaysWhereTheCopyFailed) {
  ShareTarget target{server_ + "-absent", "李四.txt", {}, 445, "", ""};
  std::string error = copyToShare(folder_ / "sim.ini", target);
  EXPECT_NE(error.find("\\\\" + server_ + "-absent\\qvt$"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(share() / pathFromUtf8("李四.txt")));
}

}  // namespace
}  // namespace lanmora::app
