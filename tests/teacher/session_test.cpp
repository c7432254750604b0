// A whole exam day on one machine: 40 live student programs (lab runners and two desktop
// programs offscreen) on loopback ports, a relay between them and the teacher that loses,
// delays and reorders datagrams on some students' lines, a Samba server for the submissions,
// and the real lanmora-teacher: the roster, the checks before the exam, the announcement, the
// exam file, the exam's start, a minute of work (each student a different part of an
// experiment's network), the exam's end with nobody at any PC, then collect, the summary and
// the re-scoring. Each student's total must be the one the lab runner's self-test gives for
// the same work.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "core/encoding.h"
#include "core/platform.h"
#include "core/temporary_folder.h"
#include "coursework/submitted_file.h"
#include "lossy_relay.h"
#include "support/samba_server.h"

extern char** environ;

namespace lanmora::teacher {
namespace {

using namespace std::chrono_literals;
using lanmora::testing::LossyRelay;
using lanmora::testing::RelayLine;
using lanmora::testing::SambaServer;

constexpr int kStudents = 40;
constexpr int kDesktopStudents = 2;  // the first ones
constexpr int kExperiment = 9;       // static routes: two hosts, two routers

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A program started by the test, its output in a file; killed if it still runs at the end.
class Program {
 public:
  Program(const std::vector<std::string>& arguments, const std::filesystem::path& output,
          const std::vector<std::string>& environment = {})
      : output_(output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables(environment);
    for (char** variable = environ; *variable != nullptr; ++variable)
      variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables)
      envp.push_back(variable.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Program() {
    if (pid_ > 0 && !finished_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The exit status, or -1 when it did not end within `timeout` (it is then killed).
  int wait(std::chrono::seconds timeout) {
    if (pid_ <= 0) return -1;
    auto until = std::chrono::steady_clock::now() + timeout;
    while (!finished_) {
      int status = 0;
      pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        finished_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        break;
      }
      if (std::chrono::steady_clock::now() > until) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        finished_ = true;
        status_ = -1;
        break;
      }
      std::this_thread::sleep_for(50ms);
    }
    return status_;
  }
  std::string output() const { return readFile(output_); }

 private:
  std::filesystem::path output_;
  pid_t pid_ = -1;
  bool finished_ = false;
  int status_ = -1;
};

struct Finished {
  int status = -1;
  std::string output;
};

Finished run(const std::vector<std::string>& arguments, const std::filesystem::path& output,
             std::chrono::seconds timeout = 120s) {
  Program program(arguments, output);
  int status = program.wait(timeout);
  return {status, program.output()};
}

// The parts of experiment 9's work, as a student types them; student i does the parts whose
// bits are set in i, so that the room's totals differ.
const std::vector<std::string> kWork = {
    "open PCA\nenter root\nenter tazmo\nenter ifconfig eth0 192.168.1.2 netmask 255.255.255.0\n"
    "enter route add default gw 192.168.1.1\n",
    "open PCB\nenter root\nenter tazmo\nenter ifconfig eth0 192.168.2.2 netmask 255.255.255.0\n"
    "enter route add default gw 192.168.2.1\n",
    "open ROA\nenter sys\nenter sysname RA\nenter ip routing\nenter interface ethernet 0\n"
    "enter ip address 192.168.1.1 255.255.255.0\nenter undo shutdown\nenter quit\n"
    "enter interface serial 0\nenter ip address 10.0.0.1 255.0.0.0\nenter clock rate 64000\n"
    "enter undo shutdown\nenter quit\n",
    "open ROB\nenter sys\nenter sysname RB\nenter ip routing\nenter interface ethernet 0\n"
    "enter ip address 192.168.2.1 255.255.255.0\nenter undo shutdown\nenter quit\n"
    "enter interface serial 0\nenter ip address 10.0.0.2 255.0.0.0\nenter undo shutdown\n"
    "enter quit\n",
    "open ROA\nenter sys\nenter ip route-static 192.168.2.0 255.255.255.0 10.0.0.2\n",
    "open ROB\nenter sys\nenter ip route-static 192.168.1.0 255.255.255.0 10.0.0.1\n",
};

std::string workOf(int student) {
  std::string work;
  // Every part for the last student, none for the first.
  int parts = student == kStudents - 1 ? (1 << kWork.size()) - 1 : student;
  for (std::size_t part = 0; part < kWork.size(); ++part) {
    if ((parts >> part & 1) != 0) work += kWork[part];
  }
  return work;
}

std::string nameOf(int student) {
  static const char* const kFamily[] = {"赵", "钱", "孙", "李", "周", "吴", "郑", "王"};
  static const char* const kGiven[] = {"一", "二", "三", "四", "五"};
  return std::string(kFamily[student % 8]) + kGiven[student / 8];
}

// The last "sum:=N" the self-test printed.
std::string totalIn(const std::string& output) {
  std::size_t at = output.rfind("sum:=");
  if (at == std::string::npos) return "?";
  std::size_t end = output.find_first_not_of("0123456789", at + 5);
  return output.substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5);
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

TEST(ExamDay, FortyStudentsFromTheRosterToTheRankedSummary) {
  if (std::system("command -v smbd >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "smbd is not installed (tools/deps.sh installs samba)";
  }
  SambaServer samba;
  ASSERT_TRUE(samba.ready()) << samba.log();
  TemporaryFolder root;
  const std::string teacher = LANMORA_TEACHER_TOOL;
  const std::string lab = LANMORA_LAB_RUNNER;
  auto file = [&](const std::string& name) { return pathToUtf8(root / name); };

  // The exam: every ping of the experiment's finished network, the routers' names and the
  // hosts' addresses.
  Finished made = run({teacher, "make-exam", LANMORA_SOLVED_NETWORK, "--config",
                       "hostname:", "PCA ip", "PCB ip", "--output", file("exam.txt")},
                      root / "make-exam.out");
  ASSERT_EQ(made.status, 0) << made.output;
  std::string exam = readFile(root / "exam.txt");
  ASSERT_GT(count(exam, ";1"), 5u) << exam;

  // What the lab runner's self-test gives for each student's work.
  std::vector<std::string> expected;
  for (int i = 0; i < kStudents; ++i) {
    std::filesystem::path folder = root / ("score-" + std::to_string(i));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(root / "exam.txt", folder / "sim.txt");
    std::ofstream(root / "score.lab") << "experiment " << kExperiment << " network\n"
                                      << workOf(i) << "score\n";
    Finished scored =
        run({lab, "--folder", pathToUtf8(folder), file("score.lab")}, root / "score.out");
    ASSERT_EQ(scored.status, 0) << scored.output;
    expected.push_back(totalIn(scored.output));
  }
  // Nothing done, and everything.
  EXPECT_EQ(expected.front(), "0");
  EXPECT_EQ(expected.back(), std::to_string(count(exam, ";1")));

  // The relay: a tenth lost and the rest shuffled on every fourth student's line. Each student
  // answers at its line's back port; the teacher sees it at the front port.
  LossyRelay relay(2026);
  std::string roster = "# the room of the exam\n";
  for (int i = 0; i < kStudents; ++i) {
    RelayLine line;
    if (i % 4 == 1) line = {0.1, 20ms};
    relay.add(0, line);
    roster += "127.0.0.1:" + std::to_string(relay.frontPort(i)) + " " + nameOf(i) + "\n";
  }
  // As an older classroom's tools write it.
  std::ofstream(root / "roster.txt", std::ios::binary) << encodeGbk(roster).value();

  // In the sanitizer build: libsmbclient keeps a few talloc blocks for the life of the
  // desktop program, which are not the program's leaks.
  std::ofstream(root / "leaks.supp") << "leak:libtalloc.so\n";
  std::vector<std::unique_ptr<Program>> students;
  for (int i = 0; i < kStudents; ++i) {
    std::filesystem::path folder = root / ("student-" + std::to_string(i));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "settings.ini") << "[teacher]\nreply port=" << relay.backPort(i)
                                           << "\nshare port=" << samba.port() << "\nname wait=3\n";
    std::ofstream(folder / "work.lab")
        << "experiment " << kExperiment << " network\n"
        << "await announcement 120\nawait exam 120\nawait exam-start 120\n"
        << workOf(i) << "await exam-end 180\nawait submitted 120\nclassroom\n";
    std::vector<std::string> arguments;
    if (i < kDesktopStudents) {
      arguments = {LANMORA_DESKTOP,
                   "--folder",
                   pathToUtf8(folder),
                   "--script",
                   pathToUtf8(folder / "work.lab"),
                   "--listen",
                   "0"};
    } else {
      arguments = {lab,
                   "--folder",
                   pathToUtf8(folder),
                   "--share",
                   pathToUtf8(samba.share()),
                   "--listen",
                   "0",
                   pathToUtf8(folder / "work.lab")};
    }
    students.push_back(std::make_unique<Program>(
        arguments, folder / "output.txt",
        std::vector<std::string>{"QT_QPA_PLATFORM=offscreen",
                                 "LSAN_OPTIONS=suppressions=" + file("leaks.supp")}));
  }
  // Each program says first where it listens, on a port the system chose.
  for (int i = 0; i < kStudents; ++i) {
    int port = 0;
    for (int tries = 0; tries < 600 && port == 0; ++tries) {
      // (Qt's own notes on standard error may come first.)
      std::string output = "\n" + students[i]->output();
      if (std::size_t at = output.find("\nlisten: "); at != std::string::npos) {
        port = std::atoi(output.c_str() + at + 9);
      }
      if (port == 0) std::this_thread::sleep_for(50ms);
    }
    ASSERT_NE(port, 0) << "student " << i << ":\n" << students[i]->output();
    relay.setStudentPort(i, port);
  }
  relay.start();

  // Before the exam: every program answers.
  auto tool = [&](std::vector<std::string> arguments, const std::string& output) {
    arguments.insert(arguments.begin(), teacher);
    arguments.insert(arguments.end(), {"--to-file", file("roster.txt"), "--reply-port", "0"});
    return run(arguments, root / output);
  };
  Finished status;
  for (int round = 0; round < 60; ++round) {
    status = tool({"status"}, "status.out");
    if (status.output.find(std::to_string(kStudents) + " students: " + std::to_string(kStudents) +
                           " answering") != std::string::npos) {
      break;
    }
    std::this_thread::sleep_for(500ms);
  }
  ASSERT_NE(status.output.find("40 students: 40 answering, 0 with an exam"), std::string::npos)
      << status.output;

  Finished announced = tool({"announce", "127.0.0.1"}, "announce.out");
  EXPECT_EQ(announced.status, 0) << announced.output;
  EXPECT_NE(announced.output.find("announced to 40 of 40 students\n"), std::string::npos);
  Finished sent = tool({"send-exam", file("exam.txt")}, "send-exam.out");
  EXPECT_EQ(sent.status, 0) << sent.output;
  EXPECT_EQ(count(sent.output, "  delivered\n"), 40u) << sent.output;
  EXPECT_NE(sent.output.find("delivered to 40 of 40 students\n"), std::string::npos);
  Finished started = tool({"start-exam", "1"}, "start-exam.out");
  EXPECT_EQ(started.status, 0) << started.output;
  EXPECT_NE(started.output.find("started for 40 of 40 students\n"), std::string::npos);
  Finished checked = tool({"status", "--exam", file("exam.txt")}, "status-exam.out");
  EXPECT_NE(checked.output.find("40 students: 40 answering, 40 with the exam"), std::string::npos)
      << checked.output;

  // The exam's end: nobody answers any box; each program submits under its roster name.
  for (int i = 0; i < kStudents; ++i) {
    EXPECT_EQ(students[i]->wait(240s), 0) << "student " << i << ":\n" << students[i]->output();
  }

  Finished collected = run({teacher, "collect", pathToUtf8(samba.share()), "--roster",
                            file("roster.txt"), "--csv", file("room.csv")},
                           root / "collect.out");
  EXPECT_EQ(collected.status, 0) << collected.output;
  EXPECT_NE(collected.output.find("40 on the roster: 40 submitted, 0 missing; 0 matching no "
                                  "roster name"),
            std::string::npos)
      << collected.output;
  EXPECT_NE(collected.output.find(" 0 not submissions, 0 late"), std::string::npos);
  for (int i = 0; i < kStudents; ++i) {
    SubmittedFile submitted = readSubmittedFile(samba.share() / pathFromUtf8(nameOf(i) + ".txt"));
    ASSERT_TRUE(submitted.readable()) << nameOf(i) << ": " << submitted.refusal << "\n"
                                      << collected.output;
    EXPECT_EQ(submitted.sum.value_or("none"), expected[i]) << nameOf(i);
    EXPECT_EQ(submitted.submission.roster, nameOf(i));
    EXPECT_EQ(submitted.submission.trigger, "exam end");
  }

  // The summary of the simulation exam ranks all 40; re-scoring changes no total.
  std::filesystem::path teachers = root / "teacher";
  std::filesystem::create_directories(teachers);
  std::ofstream(teachers / "settings.ini")
      << "[coursework]\nstudents folder=" << pathToUtf8(samba.share()) << "\n";
  std::ofstream(teachers / "summary.lab") << "summary simulation\n";
  Finished summary =
      run({lab, "--folder", pathToUtf8(teachers), pathToUtf8(teachers / "summary.lab")},
          root / "summary.out");
  EXPECT_EQ(summary.status, 0) << summary.output;
  EXPECT_NE(summary.output.find("考试人数:40"), std::string::npos) << summary.output;
  EXPECT_NE(summary.output.find("  40     "), std::string::npos) << summary.output;
  Finished rescored = run({teacher, "rescore", "--exam", file("exam.txt"), "--csv",
                           file("rescore.csv"), pathToUtf8(samba.share())},
                          root / "rescore.out");
  EXPECT_EQ(rescored.status, 0) << rescored.output;
  std::istringstream rows(readFile(root / "rescore.csv"));
  std::string row;
  std::getline(rows, row);  // the header
  int ranked = 0;
  while (std::getline(rows, row)) {
    std::vector<std::string> fields;
    std::stringstream split(row);
    for (std::string field; std::getline(split, field, ',');)
      fields.push_back(field);
    ASSERT_GE(fields.size(), 4u) << row;
    EXPECT_EQ(fields[2], fields[3]) << row;  // stored total, new total
    ++ranked;
  }
  EXPECT_EQ(ranked, kStudents);
}

}  // namespace
}  // namespace lanmora::teacher
