// The classroom subcommands as the teacher sees them: their lines, their exit status, and what
// they refuse to send, against fake student programs on loopback.
#include "teacher/subcommands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/platform.h"
#include "core/temporary_folder.h"
#include "fake_student.h"
#include "reference/experiments.h"

namespace lanmora::teacher {
namespace {

using lanmora::testing::FakeStudent;
using lanmora::testing::FakeStudentFaults;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs a subcommand in this process: the first word selects it and the rest become its arguments.
// The list must not be empty and must start with a known name.
Outcome run(std::vector<std::string> arguments) {
  const Subcommand* subcommand = findSubcommand(arguments.front());
  EXPECT_NE(subcommand, nullptr);
  std::ostringstream out;
  std::ostringstream err;
  // The answers come back to the port the tool sends from, whichever the system gave it.
  arguments.insert(arguments.end(), {"--reply-port", "0", "--timeout", "1"});
  int status = subcommand->run({arguments.begin() + 1, arguments.end()}, out, err);
  return {status, out.str(), err.str()};
}

class ClassroomCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(folder_ / "class.txt") << "# room 3\n"
                                         << zhang_.endpoint().text() << " 张三\n"
                                         << "pc-two 李四\n"
                                         << li_.endpoint().text() << " 李四\n"
                                         << "127.0.0.1:" << nobody_.port() << " 王五\n";
    roster_ = (folder_ / "class.txt").string();
  }
  // Binary mode keeps line ends as given, which the exact comparison with what a student received
  // relies on. Each call overwrites the same file.
  std::string exam(const std::string& content) {
    std::ofstream(folder_ / "exam.txt", std::ios::binary) << content;
    return (folder_ / "exam.txt").string();
  }
  // The output row of a student with a roster name; students given by --to have no name, and their
  // rows lack that column.
  std::string line(const FakeStudent& student, const std::string& name, const std::string& what) {
    return student.endpoint().text() + "  " + name + "  " + what + "\n";
  }

  TemporaryFolder folder_;
  FakeStudent zhang_{0};
  FakeStudent li_{0};
  UdpSocket nobody_{0};  // a machine where no program answers
  std::string roster_;
};

// One silent student turns the exit status to 1, though the other two have their exam. The skipped
// roster line is reported on err and not counted among the 3.
TEST_F(ClassroomCommands, SendExamReportsEachStudentAndFailsWhenOneFailed) {
  std::string content = std::string(3000, 'x') + "\nping PCA->PCB;5\n";
  Outcome sent = run({"send-exam", exam(content), "--to-file", roster_});
  EXPECT_EQ(sent.status, 1) << sent.err;
  std::string absent = "127.0.0.1:" + std::to_string(nobody_.port());
  EXPECT_EQ(sent.out, line(zhang_, "张三", "delivered") + line(li_, "李四", "delivered") + absent +
                          "  王五  no answer\n" + "delivered to 2 of 3 students; 1 failed\n");
  EXPECT_EQ(sent.err,
            "lanmora-teacher send-exam: " + roster_ +
                " line 3: 'pc-two' is not an IPv4 address (ADDRESS[:PORT] NAME); skipped\n");
  EXPECT_TRUE(zhang_.exam() == content);
  EXPECT_TRUE(li_.exam() == content);

  Outcome again = run({"send-exam", exam(content), "--to", zhang_.endpoint().text()});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, zhang_.endpoint().text() + "  delivered\ndelivered to 1 of 1 students\n");
}

TEST_F(ClassroomCommands, AnExamTheStudentsCouldNotScoreIsNotSent) {
  struct Case {
    std::string content;
    std::string problem;
  };
  const Case cases[] = {
      {"ping PCA->PCB;5\n要求\nping PCA->PCC;5 \n",
       "line 3: the points '5 ' are not a whole number"},
      {"ping PCA->PCB;5x\n", "line 1: the points '5x' are not a whole number"},
      {"ping PCA->PCB;五分\r\nend\n", "line 1: the points '五分' are not a whole number"},
      {"a;2000000000\nb;2000000000\n",
       "line 2: the total of the points leaves the range of whole numbers"},
      {"", "is empty: there is no exam to send"},
  };
  for (const Case& c : cases) {
    std::string file = exam(c.content);
    Outcome refused = run({"send-exam", file, "--to", zhang_.endpoint().text()});
    EXPECT_EQ(refused.status, 2) << c.content;
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find(c.problem), std::string::npos) << refused.err;
  }
  // What follows "end", comments and empty lines carry no points.
  Outcome sent = run({"send-exam", exam("要求:\n\nping PCA->PCB;5\nend\nx;y\n"), "--to",
                      zhang_.endpoint().text()});
  // x;y would be refused for its points if it were read as a rule, so status 0 shows that it was
  // not.
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_FALSE(zhang_.exam().empty());
}

// The roster name differs by student while the server name is the same for all; one student is
// checked for each half of the message.
TEST_F(ClassroomCommands, AnnounceGivesEachStudentItsRosterName) {
  Outcome announced = run({"announce", "teacher-pc", "--to-file", roster_});
  EXPECT_EQ(announced.status, 1);
  std::string absent = "127.0.0.1:" + std::to_string(nobody_.port());
  EXPECT_EQ(announced.out, line(zhang_, "张三", "announced") + line(li_, "李四", "announced") +
                               absent + "  王五  no answer\n" +
                               "announced to 2 of 3 students; 1 failed\n");
  EXPECT_EQ(zhang_.roster(), "张三");
  EXPECT_EQ(li_.server(), "teacher-pc");
}

TEST_F(ClassroomCommands, StartExamIsConfirmedByTheStudentsClock) {
  Outcome started =
      run({"start-exam", "45", "--to", zhang_.endpoint().text() + "," + li_.endpoint().text()});
  EXPECT_EQ(started.status, 0) << started.out;
  EXPECT_EQ(started.out, zhang_.endpoint().text() + "  started\n" + li_.endpoint().text() +
                             "  started\nstarted for 2 of 2 students\n");
  EXPECT_EQ(zhang_.duration(), "45");
}

TEST_F(ClassroomCommands, StatusShowsOneRowAStudentAndWatchRepeatsIt) {
  std::string content = "ping PCA->PCB;5\n";
  zhang_.setExam(content);
  zhang_.setSubmitted("ok", "张三.txt", "2026-12-21T10:15:03");
  li_.setExam("another exam\n");
  // --exam names the file each student's exam is compared with: zhang_ holds the same bytes and is
  // verified, li_ holds others. Unlike in send-exam, a student who does not answer leaves the
  // status at 0.
  Outcome status = run({"status", "--exam", exam(content), "--to-file", roster_});
  EXPECT_EQ(status.status, 0);
  std::istringstream lines(status.out);
  std::vector<std::string> rows;
  for (std::string row; std::getline(lines, row);)
    rows.push_back(row);
  ASSERT_EQ(rows.size(), 5u) << status.out;
  EXPECT_EQ(rows[0].substr(0, 4), "name");
  EXPECT_NE(rows[1].find("张三"), std::string::npos);
  EXPECT_NE(rows[1].find("verified"), std::string::npos);
  EXPECT_NE(rows[1].find("ok 张三.txt 2026-12-21T10:15:03"), std::string::npos);
  EXPECT_NE(rows[2].find("different"), std::string::npos);
  EXPECT_NE(rows[2].find("none"), std::string::npos);  // nothing submitted
  EXPECT_NE(rows[3].find("王五"), std::string::npos);
  EXPECT_NE(rows[3].find("no answer"), std::string::npos);
  EXPECT_NE(rows[3].find("never"), std::string::npos);
  EXPECT_EQ(rows[4], "3 students: 2 answering, 1 with the exam, 1 submitted, 1 no answer");

  // --rounds ends the loop, which lets run() return. Without --exam there is nothing to compare
  // with, so the total counts students with an exam of whatever content: 2 here, against 1 above.
  Outcome watched = run({"watch", "--every", "1", "--rounds", "2", "--to-file", roster_});
  EXPECT_EQ(watched.status, 0);
  std::size_t first = watched.out.find("lanmora-teacher watch, ");
  ASSERT_NE(first, std::string::npos);
  // A newline followed by the heading cannot match the first heading itself, so a hit proves a
  // second round.
  EXPECT_NE(watched.out.find("\nlanmora-teacher watch, ", first), std::string::npos);
  EXPECT_NE(watched.out.find("3 students: 2 answering, 2 with an exam"), std::string::npos);
}

TEST_F(ClassroomCommands, ScanFindsTheMachinesOfARangeWhoseProgramAnswers) {
  // Only 127.0.0.1 has a program at that port: the others' queries go unanswered.
  std::string port = std::to_string(zhang_.port());
  Outcome found = run({"scan", "127.0.0.1-3", "--port", port});
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(found.out, "127.0.0.1:" + port + "\n# 1 of 3 addresses answer\n");

  std::string roster = pathToUtf8(folder_ / "found.txt");
  // With --output the addresses go to the file and out carries just the summary. A range may start
  // and end at the same address.
  Outcome saved = run({"scan", "127.0.0.1-127.0.0.1", "--port", port, "--output", roster});
  EXPECT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out, "1 of 1 addresses answer; the roster is " + roster + "\n");
  std::ifstream in(folder_ / "found.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "127.0.0.1:" + port + "\n");

  // A range that runs backwards, a scan combined with --to and a scan with no range are usage
  // errors, hence status 2.
  for (std::vector<std::string> refused :
       {std::vector<std::string>{"scan", "127.0.0.9-127.0.0.1"},
        std::vector<std::string>{"scan", "127.0.0.1-2", "--to", zhang_.endpoint().text()},
        std::vector<std::string>{"scan"}}) {
    Outcome outcome = run(refused);
    EXPECT_EQ(outcome.status, 2) << refused[1];
    EXPECT_NE(outcome.err.find("lanmora-teacher scan: "), std::string::npos) << outcome.err;
  }
}

// The subcommand is called without run(), so no network options are added. A total out of range
// must leave no file behind; the same network with smaller points then succeeds, so the points
// alone decide.
TEST(MakeExam, RequirementsTheStudentsCouldNotCountAreNotWritten) {
  TemporaryFolder folder;
  std::ofstream(folder / "network.ini", std::ios::binary) << reference::solvedExperimentTopology(9);
  const Subcommand* makeExam = findSubcommand("make-exam");
  ASSERT_NE(makeExam, nullptr);
  std::string network = pathToUtf8(folder / "network.ini");
  std::string exam = pathToUtf8(folder / "exam.txt");
  std::ostringstream out;
  std::ostringstream err;
  // Ten rules of a billion points each: no total the self-test could keep.
  EXPECT_EQ(makeExam->run({network, "--points", "1000000000", "--output", exam}, out, err), 1);
  EXPECT_NE(err.str().find("make-exam: the requirements cannot be scored: line "),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("the total of the points leaves the range of whole numbers"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / "exam.txt"));
  // Ten rules of 3 points make 30, well within range.
  EXPECT_EQ(makeExam->run({network, "--points", "3", "--output", exam}, out, err), 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "exam.txt"));
}

}  // namespace
}  // namespace lanmora::teacher
