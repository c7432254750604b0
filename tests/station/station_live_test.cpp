// The real station (lanmora-teacher --script) over a room of live students: lanmora-lab ones
// and a desktop one that submits over SMB to a real Samba server started for the test, which
// shares the folder the station watches. The exam goes out, starts, comes back on the share,
// is scored again and summed up.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/temporary_folder.h"
#include "support/free_ports.h"
#include "support/live_student.h"
#include "support/samba_server.h"

namespace lanmora {
namespace {

using testing::LiveStudent;

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A student's work: the hosts of `hosts` with addresses in one network, cabled to switch A.
std::string network(const std::string& hosts) {
  std::string lines;
  int port = 2;
  for (char host : hosts) {
    std::string tag = std::string("PC") + host;
    std::string switchPort = "SWAf" + std::to_string(port);
    lines += "set " + tag + " " + tag + " ip=10.0.0." + std::to_string(port) + " 255.0.0.0\n";
    lines += "set SWA " + switchPort + " to=" + tag + "f\n";
    lines += "set " + tag + " " + tag + " to=" + switchPort + "\n";
    ++port;
  }
  return lines;
}

// Waits for the teacher's datagrams, works, submits under its roster name and stays until the
// teacher announces the server once more.
std::string studentScript(const std::string& name, const std::string& work) {
  return "await announcement 60\nawait exam 60\nawait exam-start 60\n" + work + "answer text " +
         name + "\nsubmit\nawait submitted 60\nawait announcement 120\n";
}

TEST(StationLive, ARoomSentItsExamSubmitsOnTheWatchedShareAndIsScoredAgain) {
  testing::SambaServer samba;
  ASSERT_TRUE(samba.ready()) << samba.log();
  TemporaryFolder folder;
  int replyPort = testing::freeUdpPort();
  std::string share = "--share '" + samba.share().string() + "'";
  std::string lab = LANMORA_LAB;
  // libsmbclient keeps a few talloc blocks for the life of the process: the leak checker of the
  // sanitizer build is told they are not the program's.
  std::ofstream(folder / "leaks.supp") << "leak:libtalloc.so\n";
  std::string desktop = "QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions='" +
                        (folder / "leaks.supp").string() + "' " + LANMORA_DESKTOP + " --script";

  TemporaryFolder zhangFolder, liFolder, wangFolder, zhaoFolder;
  std::vector<std::unique_ptr<LiveStudent>> students;
  students.push_back(std::make_unique<LiveStudent>(
      lab, zhangFolder, studentScript("张三", network("AB")), replyPort, "", share));
  students.push_back(std::make_unique<LiveStudent>(
      lab, liFolder, studentScript("李四", network("ABC")), replyPort, "", share));
  // The desktop program copies over SMB to the server it was told, on the test's port.
  students.push_back(std::make_unique<LiveStudent>(
      desktop, wangFolder, studentScript("王五", ""), replyPort,
      "share port=" + std::to_string(samba.port()) + "\nname wait=5\n"));
  // One whose program ends soon after the exam started: it turns grey.
  students.push_back(std::make_unique<LiveStudent>(
      lab, zhaoFolder, "await announcement 60\nawait exam 60\nawait exam-start 60\nwait 1000\n",
      replyPort, "", share));
  const char* names[] = {"张三", "李四", "王五", "赵六"};
  std::string roster;
  for (std::size_t i = 0; i < students.size(); ++i) {
    ASSERT_GT(students[i]->port(), 0) << names[i];
    roster += "127.0.0.1:" + std::to_string(students[i]->port()) + " " + names[i] + "\n";
  }
  std::ofstream(folder / "class.txt") << roster;
  std::ofstream(folder / "exam.txt") << "ping PCA->PCB;60\nping PCA->PCC;40\n";
  std::string smbConfig = (samba.share().parent_path() / "smb.conf").string();
  std::ofstream(folder / "station.script")
      << "roster load " << (folder / "class.txt").string() << "\n"
      << "share check\nrefresh\ncount\n"
      << "exam " << (folder / "exam.txt").string() << "\n"
      << "announce 127.0.0.1\nsend all\nstart 1\n"
      << "await submitted 3 90\nwait 1500\nrefresh\ntable\ncount\nrescore\npicture\n"
      << "summary simulation\n"
      << "export pdf " << (folder / "report.pdf").string() << "\n"
      << "shot " << (folder / "room.png").string()
      << "\n"
      // The students' scripts end with this announcement.
      << "announce 127.0.0.1\n";

  std::string command = std::string("QT_QPA_PLATFORM=offscreen ") + LANMORA_TEACHER +
                        " --script '" + (folder / "station.script").string() + "' --reply-port " +
                        std::to_string(replyPort) + " --timeout 2 --share '" +
                        samba.share().string() + "' --samba-config '" + smbConfig + "' 2>'" +
                        (folder / "errors.txt").string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, n);
  int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;

  EXPECT_TRUE(has(out, "已由 Samba 共享为 qvt$")) << out;
  EXPECT_TRUE(has(out, "4 名学生：4 未收到考题\n")) << out;
  EXPECT_TRUE(has(out, "notice: 考题已送达 4 名学生，共 4 名\n")) << out;
  EXPECT_TRUE(has(out, "notice: 考试已在 4 名学生的机器上开始，共 4 名\n")) << out;
  EXPECT_TRUE(has(out, "4 名学生：3 已收到考题，3 已提交，1 无应答\n")) << out;
  EXPECT_TRUE(has(out, "无应答（最后应答 ")) << out;
  EXPECT_TRUE(has(out, "notice: 已重新计分 3 份作业。\n")) << out;
  EXPECT_TRUE(has(out,
                  "90+: 1  80–89: 0  70–79: 0  60–69: 1  <60: 1\n3 人，平均 53 分\n"
                  "1/3  ping PCA->PCC\n2/3  ping PCA->PCB\n"))
      << out;
  for (const char* row : {"李四       100", "张三       60", "王五        0"})
    EXPECT_TRUE(has(out, row)) << row << "\n" << out;
  // The desktop student's work came through the Samba server.
  EXPECT_TRUE(std::filesystem::exists(samba.share() / pathFromUtf8("王五.txt"))) << samba.log();
  EXPECT_GT(std::filesystem::file_size(folder / "report.pdf"), 1000u);
  EXPECT_TRUE(std::filesystem::exists(folder / "room.png"));

  const TemporaryFolder* folders[] = {&zhangFolder, &liFolder, &wangFolder, &zhaoFolder};
  for (std::size_t i = 0; i < students.size(); ++i) {
    int ended = -1;
    std::string said = students[i]->finish(ended);
    std::ifstream errors(*folders[i] / "errors.txt");
    EXPECT_EQ(ended, 0) << names[i] << "\n"
                        << said << std::string(std::istreambuf_iterator<char>(errors), {});
  }
}

}  // namespace
}  // namespace lanmora
