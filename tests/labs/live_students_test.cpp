// Live students: lanmora-lab --listen and lanmora --script --listen, heard and asked by a small
// teacher socket over loopback UDP.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/temporary_folder.h"
#include "core/udp_socket.h"
#include "coursework/teacher_protocol.h"
#include "support/live_student.h"

namespace lanmora {
namespace {

using testing::LiveStudent;

// The student programs that can play live.
std::vector<std::string> livePrograms() {
  // Each entry is the start of a command line, not just a path. The desktop program joins only in
  // builds that define its macro, and the offscreen platform lets Qt run without a display.
  std::vector<std::string> programs = {LANMORA_LAB};
#ifdef LANMORA_DESKTOP
  programs.push_back(std::string("QT_QPA_PLATFORM=offscreen ") + LANMORA_DESKTOP + " --script");
#endif
  return programs;
}

class LiveStudentsTest : public ::testing::Test {
 protected:
  Endpoint at(const LiveStudent& student) const { return {"127.0.0.1", student.port()}; }
  // The next datagram from the student that is `wanted`, skipping others; empty after 5 s.
  std::string answer(const std::function<bool(const std::string&)>& wanted) {
    // Fifty waits of 100 ms make the 5 s. A datagram that is not wanted uses up one of the fifty
    // and is dropped, so answers have to be asked for in the order they arrive.
    for (int i = 0; i < 50; ++i) {
      std::optional<Datagram> datagram = teacher_.receive(std::chrono::milliseconds(100));
      if (datagram && wanted(datagram->bytes)) return datagram->bytes;
    }
    return {};
  }
  std::map<std::string, std::string, std::less<>> status(const LiveStudent& student,
                                                         const std::string& token) {
    // The token ties the answer to this question, so a late answer to an earlier query is skipped.
    // If no answer can be read the map is empty, and the caller's field checks fail on empty
    // strings.
    teacher_.send(at(student), protocol::statusQuery(token));
    std::string text = answer([&](const std::string& bytes) {
      auto fields = protocol::parseStateAnswer(bytes);
      return fields && (*fields)["query"] == token;
    });
    return protocol::parseStateAnswer(text).value_or(
        std::map<std::string, std::string, std::less<>>{});
  }

  // One socket both sends and receives, and its port is the one handed to each student.
  UdpSocket teacher_;
};

TEST_F(LiveStudentsTest, AStudentHearsTheTeacherAndAnswersItsQuestions) {
  // The 2100 filler characters alone exceed the 2048 bytes of a part, so the text needs exactly
  // two parts, with the end line in the second.
  const std::string exam = "要求:\nping PCA->PCB;5\n" + std::string(2100, '#') + "\nend\n";
  for (const std::string& program : livePrograms()) {
    SCOPED_TRACE(program);
    TemporaryFolder folder;
    // The script blocks at each await, so the datagrams below must follow its order: announcement,
    // exam, then exam start.
    LiveStudent student(program, folder,
                        "await announcement 20\nawait exam 20\nhomework\nawait exam-start 20\n"
                        "classroom\n",
                        teacher_.port());
    // Every later step sends to this port, so without one the test stops here.
    ASSERT_NE(student.port(), 0);
    // Before a teacher is known anyone is answered; asking makes nobody the teacher.
    EXPECT_EQ(status(student, "q1")["transfer"], "none");
    teacher_.send(at(student), "teacher-pchttp://lanmora/teacher");
    EXPECT_EQ(answer([](const std::string& bytes) { return bytes == "srvack"; }), "srvack");
    // The exam in two parts: "sendfile", the header (N = 1), a part, "sendnext", the last.
    teacher_.send(at(student), "sendfile");
    teacher_.send(at(student), "11");
    teacher_.send(at(student), exam.substr(0, 2048));
    // Waiting for this reply makes sure the first part was taken in before the state between the
    // parts is asked.
    EXPECT_EQ(answer([](const std::string& bytes) { return bytes == "sendnext"; }), "sendnext");
    auto fields = status(student, "q2");
    EXPECT_EQ(fields["transfer"], "parts");
    EXPECT_EQ(fields["expected"], "1");
    teacher_.send(at(student), exam.substr(2048));
    // No reply to the last part is awaited; this state shows that the transfer ended. The
    // fingerprint then proves that the joined parts equal the whole exam.
    fields = status(student, "q3");
    EXPECT_EQ(fields["transfer"], "none");
    EXPECT_EQ(fields["exam"], protocol::examFingerprint(exam));
    // The server name is the part of the announcement before "http".
    EXPECT_EQ(fields["server"], "teacher-pc");
    teacher_.send(at(student), "kstime:45");
    // Starts at -1 so that a value never filled in cannot pass for success.
    int exit = -1;
    std::string output = student.finish(exit);
    EXPECT_EQ(exit, 0) << output;
    EXPECT_NE(output.find("window: 作业内容\n要求:\nping PCA->PCB;5\n"), std::string::npos)
        << output;
    EXPECT_NE(output.find("message: 确定后考试开始\n"), std::string::npos) << output;
    EXPECT_NE(output.find("考试规定时间: 45 分"), std::string::npos) << output;
  }
}

TEST_F(LiveStudentsTest, AnAwaitThatNothingAnswersEndsTheScriptWithAClearLine) {
  for (const std::string& program : livePrograms()) {
    SCOPED_TRACE(program);
    TemporaryFolder folder;
    LiveStudent student(program, folder, "# nobody announces\nawait announcement 1\nclassroom\n",
                        teacher_.port());
    ASSERT_NE(student.port(), 0);
    int exit = -1;
    std::string output = student.finish(exit);
    EXPECT_EQ(exit, 2);
    EXPECT_EQ(output, "error: line 2: await announcement: no server was announced within 1 s\n");
  }
}

}  // namespace
}  // namespace lanmora
