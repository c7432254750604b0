/*
 * Builds a folder of student submissions with the real program and checks that scoring them again
 * gives the right totals, ranks and marks, through the library calls, the commands and the
 * teacher's summaries. RescoreTest hands in four works, reads two stored totals back as its
 * yardstick and then edits one file by hand. Expected values come from those two totals, so the
 * tests do not fix what the built-in requirements are worth. The RescoreMarks tests write plain
 * files instead, and MakeExamTest goes from a saved network to an exam that is scored against it.
 */
#include "coursework/rescore.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "core/encoding.h"
#include "core/errors.h"
#include "core/store.h"
#include "core/text.h"
#include "coursework/score_summaries.h"
#include "coursework/self_test.h"
#include "coursework/teacher_commands.h"
#include "coursework/text_files.h"
#include "program/program.h"

#include "core/temporary_folder.h"
#include "support/fake_shell.h"

namespace lanmora {
namespace {

using testing::FakeShell;

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the file is complete when the
  // function returns. Binary mode keeps the line breaks as given.
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string readFile(const std::filesystem::path& file) {
  // Binary mode lets "\r\n" reach the comparisons unchanged on every platform.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path utf8Path(const std::filesystem::path& folder, std::string_view name) {
  // The u8string marks the bytes as UTF-8. A path made from plain char would be read in the native
  // narrow encoding on Windows, and the Chinese file names would come out wrong.
  return folder / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// A small classroom network: PCA and PCB (unless left out) in VLAN 1 of SWA with ROA as PCA's
// gateway, ROA's serial line to ROB, PCE alone in VLAN 2 without a gateway.
void buildNetwork(Store& store, bool withPcb) {
  // Stores a link at both ends, each under the device named by the first three characters of the
  // port. cable("SWAf2", "PCA") writes "SWAf2 to" = "PCAf" under SWA and "PCA to" = "SWAf2" under
  // PCA; only the first value gets the "f".
  auto cable = [&store](const std::string& a, const std::string& b) {
    store.writeString(a.substr(0, 3), a + " to", b + "f");
    store.writeString(b.substr(0, 3), b + " to", a);
  };
  store.writeString("PCA", "PCA ip", "10.0.0.2 255.0.0.0");
  store.writeString("PCA", "PCA gw", "10.0.0.1");
  cable("SWAf2", "PCA");
  if (withPcb) {
    store.writeString("PCB", "PCB ip", "10.0.0.3 255.0.0.0");
    cable("SWAf3", "PCB");
  }
  store.writeString("PCE", "PCE ip", "20.0.0.5 255.0.0.0");
  cable("SWAf6", "PCE");
  // Puts port f6 into VLAN 2. The other ports in use get no such key and so stay in VLAN 1.
  store.writeString("SWA", "SWAf6", "2");
  store.writeString("ROA", "ROAf0 ip", "10.0.0.1 255.0.0.0");
  store.writeString("ROA", "f0-shutdown", "up");
  cable("SWAf5", "ROAf0");
  store.writeString("ROA", "ROAs1 ip", "11.0.0.1 255.0.0.0");
  store.writeString("ROA", "s1-shutdown", "up");
  cable("ROAs1", "ROBs0");
  store.writeString("ROB", "ROBs0 ip", "11.0.0.2 255.0.0.0");
  store.writeString("ROB", "s0-shutdown", "up");
  // Gives the exam tests a configuration key to turn into a rule, "hostname:=first;2".
  store.writeString("ROA", "hostname:", "first");
}

struct Student {
  std::string name;
  // Leaving PCB out lowers the total, which gives the tests a second score to tell from the full
  // one.
  bool withPcb;
  // Stored as "id" in the "computer" section; two submissions with the same value are marked as
  // sharing a machine.
  std::string identity;
  std::string address;
};

// What a student's program hands in: the self-test total stored, the machine's address, the
// layout, the store copied under the student's name.
void submit(const std::filesystem::path& folder, const Student& student) {
  TemporaryFolder programFolder;
  FakeShell shell;
  Program program({programFolder.path(), &shell});
  Store& store = program.lab().store();
  buildNetwork(store, student.withPcb);
  store.writeString("computer", "id", student.identity);
  // Has to come after buildNetwork, whose keys it scores, and before copyTo, so that the copy
  // carries the total.
  program.selfTest().run();
  store.writeString("computer", "ip", student.address);
  program.workspace().savep();
  // ASSERT_TRUE returns from this function only, which is why submit is void; the caller carries
  // on after a failure.
  ASSERT_TRUE(store.copyTo(utf8Path(folder, student.name + ".txt")));
}

// "sum=N" of a submitted file replaced by hand, the way a student would edit it.
void editTotal(const std::filesystem::path& file, const std::string& total) {
  std::string text = readFile(file);
  // The leading break ties the match to the start of a line, so a key that merely ends in "sum" is
  // not taken.
  std::size_t at = text.find("\nsum=");
  ASSERT_NE(at, std::string::npos);
  // Starts past the break just matched. If the total is on an unterminated last line, end is npos
  // and the replacement runs to the end of the text.
  std::size_t end = text.find('\n', at + 1);
  text.replace(at, end - at, "\nsum=" + total);
  writeFile(file, text);
}

int storedTotal(const std::filesystem::path& file) {
  // The default of -1 keeps a file without a total apart from one that scored 0.
  return Store(file).readInteger("成绩", "sum", -1);
}

// Four submissions, built afresh for each test. The first and fourth have the full network and
// share one identity; the second and third lack PCB, and the third has its stored total edited to
// 100.
class RescoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    students_ = folder_ / "students";
    std::filesystem::create_directory(students_);
    for (const Student& student : {Student{"张三", true, "0011AABBCC01", "10.1.1.1"},
                                   Student{"李四", false, "0011AABBCC02", "10.1.1.2"},
                                   Student{"王五", false, "0011AABBCC03", "10.1.1.3"},
                                   // on another student's copied file
                                   Student{"赵六", true, "0011AABBCC01", "10.1.1.4"}}) {
      submit(students_, student);
    }
    // The third student's network equals the second's, so partialTotal_ is also what scoring the
    // edited file again has to give.
    fullTotal_ = storedTotal(utf8Path(students_, "张三.txt"));
    partialTotal_ = storedTotal(utf8Path(students_, "李四.txt"));
    editTotal(utf8Path(students_, "王五.txt"), "100");
  }

  std::vector<std::filesystem::path> files() const {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& name : listTextFiles(students_))
      files.push_back(students_ / name);
    return files;
  }

  // Files the tests produce, such as scores.csv and exam.txt, go here beside the students folder,
  // so that a listing of the submissions does not pick them up.
  TemporaryFolder folder_;
  std::filesystem::path students_;
  int fullTotal_ = 0;
  int partialTotal_ = 0;
};

TEST_F(RescoreTest, TheTableRanksByTheNewTotalsAndFlagsTheEditedAndTheCopiedWork) {
  // The network with PCB meets more of the built-in requirements.
  ASSERT_GT(fullTotal_, partialTotal_);
  // At exactly 100 the edited file would agree with its new total and carry no mark.
  ASSERT_LT(partialTotal_, 100);

  std::vector<std::vector<std::string>> table =
      rescoreTable(rescoreFiles(files(), builtInRequirements()));
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[0][1], "姓名");
  std::string full = std::to_string(fullTotal_);
  std::string partial = std::to_string(partialTotal_);
  std::string copiedMark = "机器标识与 赵六 相同";
  // Ties still get ranks of their own: rows 1 and 2 share the full total, rows 3 and 4 the partial
  // one. The edited 100 shows as the submitted total but does not lift its row above the full
  // ones.
  std::vector<std::vector<std::string>> expected = {
      {"1", "张三", full, full, "0011AABBCC01", "10.1.1.1", "机器标识与 赵六 相同"},
      {"2", "赵六", full, full, "0011AABBCC01", "10.1.1.4", "机器标识与 张三 相同"},
      {"3", "王五", "100", partial, "0011AABBCC03", "10.1.1.3", "提交总分与重算不符"},
      {"4", "李四", partial, partial, "0011AABBCC02", "10.1.1.2", ""},
  };
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(table[i + 1], expected[i]) << "row " << i + 1;
}

TEST_F(RescoreTest, EachRequirementLineSaysWhetherTheWorkHoldsIt) {
  const std::vector<std::string>& requirements = builtInRequirements();
  std::vector<RescoredSubmission> scored = rescoreFiles(files(), requirements);
  ASSERT_EQ(scored.size(), 4u);
  std::map<std::string, std::size_t> heldLines;
  for (const RescoredSubmission& entry : scored) {
    // held[i] answers for requirements[i]. It may be shorter than the requirements, so the loop
    // below is bounded by held.
    ASSERT_LE(entry.held.size(), requirements.size()) << entry.name;
    // The lines held carry exactly the new total.
    int points = 0;
    for (std::size_t i = 0; i < entry.held.size(); ++i) {
      if (!entry.held[i]) continue;
      const std::string& line = requirements[i];
      // The points follow the first ";": "ping PCA->PCB;5" adds 5.
      points += std::stoi(line.substr(line.find(';') + 1));
      ++heldLines[entry.name];
    }
    EXPECT_EQ(points, entry.total) << entry.name;
  }
  EXPECT_GT(heldLines["张三"], heldLines["李四"]);
  EXPECT_EQ(heldLines["王五"], heldLines["李四"]);  // an edited total holds no more
}

TEST_F(RescoreTest, TheCommandPrintsAlignedColumnsAndWritesCsvWithAByteOrderMark) {
  writeFile(students_ / "namei.txt", "张三.txt\n");  // the summaries' listing is no submission
  std::ostringstream out;
  std::ostringstream err;
  std::string csv = (folder_ / "scores.csv").string();
  ASSERT_EQ(rescoreCommand({students_.string(), "--csv", csv}, out, err), 0) << err.str();

  std::vector<std::string> lines;
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);)
    lines.push_back(line);
  // The header and four students: namei.txt has added no row.
  ASSERT_EQ(lines.size(), 5u);
  // Every row starts its columns at the same display column: the new total of each row ends
  // where the header's "重算总分" ends.
  auto endOfColumn = [](const std::string& line, const std::string& cell) {
    std::size_t at = line.find(cell);
    // Byte offsets would not line up, since a Chinese character takes three bytes in UTF-8 but two
    // columns on the screen.
    return displayWidth(line.substr(0, at + cell.size()));
  };
  std::size_t headerEnd = endOfColumn(lines[0], "重算总分");
  // The total is searched together with the identity because the same number also stands in the
  // submitted column. The width of the added text is then allowed for on the header's side.
  EXPECT_EQ(endOfColumn(lines[1], std::to_string(fullTotal_) + "  0011AABBCC01"),
            headerEnd + std::string("  0011AABBCC01").size());
  EXPECT_TRUE(startsWith(lines[3], "   3  王五"));

  std::string bytes = readFile(csv);
  ASSERT_TRUE(startsWith(bytes, "\xEF\xBB\xBF名次,姓名,提交总分,重算总分,机器标识,地址,标记\r\n"));
  // The breaks at both ends tie the match to one whole row.
  EXPECT_TRUE(contains(bytes, "\r\n3,王五,100," + std::to_string(partialTotal_) +
                                  ",0011AABBCC03,10.1.1.3,提交总分与重算不符\r\n"));
}

TEST_F(RescoreTest, TheSummariesRankByTheNewTotalsWhenTheSettingSaysSo) {
  TemporaryFolder teacher;
  writeFile(teacher / "settings.ini",
            "[coursework]\nstudents folder=" + students_.string() + "\nrescore=yes\n");
  FakeShell shell;
  Lab lab({teacher.path(), &shell});
  ScoreSummaries summaries(lab);
  ASSERT_TRUE(summaries.simulation());
  const ScoreReport& report = summaries.report();
  EXPECT_EQ(report.header, " 序 号    姓 名    成 绩   提交     计算机标识");
  ASSERT_EQ(report.lines.size(), 6u);
  std::string partial = std::to_string(partialTotal_);
  // The new total comes before the submitted 100 here, the reverse of the order in the rescore
  // table.
  EXPECT_EQ(report.lines[2],
            "   3     王五       " + partial + "    100     0011AABBCC03 10.1.1.3");
  EXPECT_EQ(report.lines[3],
            "   4     李四       " + partial + "    " + partial + "     0011AABBCC02 10.1.1.2");

  // Without the setting the stored totals rank: the edited file comes first.
  TemporaryFolder plain;
  writeFile(plain / "settings.ini", "[coursework]\nstudents folder=" + students_.string() + "\n");
  Lab plainLab({plain.path(), &shell});
  ScoreSummaries plainSummaries(plainLab);
  ASSERT_TRUE(plainSummaries.simulation());
  EXPECT_TRUE(startsWith(plainSummaries.report().lines[0], "   1     王五       100"));
}

TEST_F(RescoreTest, TheSummariesOfAGivenFolderScoredAgainAsAskedAndNotAsTheSettingsSay) {
  TemporaryFolder teacher;
  writeFile(teacher / "settings.ini", "[coursework]\nrescore=no\n");
  FakeShell shell;
  Lab lab({teacher.path(), &shell});
  // The true asks for scoring again and outweighs the rescore=no in the settings.
  ScoreSummaries summaries(lab, {students_, true});
  ASSERT_TRUE(summaries.simulation());
  ASSERT_EQ(summaries.report().lines.size(), 6u);
  EXPECT_TRUE(startsWith(summaries.report().lines[2],
                         "   3     王五       " + std::to_string(partialTotal_) + "    100"));
  // The listing is written beside the submissions and not into the teacher's own folder.
  EXPECT_TRUE(std::filesystem::exists(students_ / "namea.txt"));
  EXPECT_FALSE(std::filesystem::exists(teacher / "namea.txt"));

  // The new source shows after the next simulation(). With false the stored totals rank again, so
  // the edited 100 comes first.
  summaries.setSource({students_, false});
  ASSERT_TRUE(summaries.simulation());
  EXPECT_TRUE(startsWith(summaries.report().lines[0], "   1     王五       100"));
}

TEST_F(RescoreTest, TheCombinedSummaryShowsTheStoredTotalBesideTheNewOne) {
  TemporaryFolder teacher;
  writeFile(teacher / "settings.ini",
            "[coursework]\nstudents folder=" + students_.string() + "\nrescore=yes\n");
  writeFile(students_ / "name.txt", "王五:1003;80\n");
  FakeShell shell;
  shell.text = "100";
  Lab lab({teacher.path(), &shell});
  ScoreSummaries summaries(lab);
  ASSERT_TRUE(summaries.combined());
  EXPECT_EQ(summaries.report().header, " 序 号     姓 名     理论  实验  提交  成绩");
  std::string partial = std::to_string(partialTotal_);
  // In order: the theory mark 80 from name.txt, the new lab total, the submitted 100 and the final
  // mark, which here equals the new lab total and not the edited one.
  EXPECT_EQ(summaries.report().lines[0],
            "   1      王五       80    " + partial + "    100    " + partial);
}

#if defined(LANMORA_TEACHER_TOOL) && !defined(_WIN32)
// The real tool on the generated folder: an exam made from one student's network, every file
// scored again against it.
TEST_F(RescoreTest, TheToolMakesAnExamFromANetworkAndScoresTheFolderAgainstIt) {
  // Returns the exit status, or -1 if the pipe could not be opened or the command was ended by a
  // signal. Only standard output is collected; popen leaves the error stream alone.
  auto run = [](const std::string& command, std::string& output) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      output.append(buffer, n);
    // pclose waits for the command and gives a wait status, from which the exit code has to be
    // unpacked.
    int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // The quotes keep a path with spaces one argument for the shell.
  std::string tool = std::string("'") + LANMORA_TEACHER_TOOL + "'";
  std::filesystem::path exam = folder_ / "exam.txt";
  std::string ignored;
  ASSERT_EQ(run(tool + " make-exam '" + utf8Path(students_, "张三.txt").string() +
                    "' --points 5 --output '" + exam.string() + "'",
                ignored),
            0);
  int rules = 0;
  std::vector<std::string> examLines = readTextLines(exam).value_or(std::vector<std::string>{});
  for (const std::string& line : examLines)
    rules += contains(line, ";") ? 1 : 0;
  ASSERT_GT(rules, 0);

  std::string table;
  ASSERT_EQ(
      run(tool + " rescore --exam '" + exam.string() + "' '" + students_.string() + "'", table), 0);
  std::vector<std::string> lines;
  std::istringstream text(table);
  for (std::string line; std::getline(text, line);)
    lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u) << table;
  // The two copies of the network the exam was made from score all of it.
  std::string full = std::to_string(5 * rules);
  // The blanks around the number keep a 60 from matching inside 160 or inside an identity.
  EXPECT_TRUE(contains(lines[1], "张三") && contains(lines[1], " " + full + "  ")) << lines[1];
  EXPECT_TRUE(contains(lines[2], "赵六") && contains(lines[2], " " + full + "  ")) << lines[2];
  // The two rows are joined because their order is left open. Their stored totals come from the
  // built-in requirements or the edit, not from this exam.
  EXPECT_TRUE(contains(lines[3] + lines[4], "提交总分与重算不符"));
}
#endif

// Plain INI files as the teacher may find them: the marks for what the "computer" section lacks
// or shares with another file.
TEST(RescoreMarks, MissingAndRepeatedComputerKeysAreMarked) {
  TemporaryFolder folder;
  struct Case {
    std::string name;
    std::string text;
    std::vector<std::string> marks;
  };
  // The first three store a sum of 0 that agrees with the new total. The fourth has no sum at all,
  // and that counts as a difference even though its new total is 0.
  std::vector<Case> cases = {
      {"钱一", "[成绩]\nsum=0\n", {"没有机器标识", "没有地址"}},
      {"钱二", "[成绩]\nsum=0\n[computer]\nid=A1\nip=10.0.0.9\n", {"地址与 钱三 相同"}},
      {"钱三", "[成绩]\nsum=0\n[computer]\nid=A2\nip=10.0.0.9\n", {"地址与 钱二 相同"}},
      {"钱四", "[computer]\nid=A3\nip=10.0.0.8\n", {"提交总分与重算不符"}},
  };
  std::vector<std::filesystem::path> files;
  for (const Case& c : cases) {
    files.push_back(utf8Path(folder.path(), c.name + ".txt"));
    writeFile(files.back(), c.text);
  }
  files.push_back(folder / "missing.txt");
  // None of the four files describes a network or sets IOS, so both requirements fail and the
  // totals are 0. missing.txt is listed but never created.
  std::vector<RescoredSubmission> rescored = rescoreFiles(files, {"ping PCA->PCB;5", "IOS=ok!;2"});
  // The file that cannot be read still gets an entry, in its place in the input order.
  ASSERT_EQ(rescored.size(), cases.size() + 1);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(rescored[i].name, cases[i].name);
    EXPECT_EQ(rescored[i].total, 0);
    EXPECT_EQ(rescored[i].marks, cases[i].marks) << cases[i].name;
  }
  EXPECT_EQ(rescored.back().marks, std::vector<std::string>{"文件无法读取"});
}

// What the student's program would refuse to load is not scored but listed with the loader's
// reason; a file whose self-test could not count is scored again and marked, never a 0.
TEST(RescoreMarks, RefusedAndUnscoredFilesSayWhy) {
  TemporaryFolder folder;
  std::filesystem::path noise = utf8Path(folder.path(), "乱码.txt");
  std::string bytes(3 * 1024 * 1024, '\0');
  // The fixed seed gives the same bytes, and so the same verdict, on each run.
  std::mt19937 random(7);
  for (char& c : bytes)
    c = static_cast<char>(random());
  writeFile(noise, bytes);
  std::filesystem::path large = utf8Path(folder.path(), "大文件.txt");
  writeFile(large, "[成绩]\nsum=90\n");
  // The file begins like an ordinary submission and is then grown to 17 MB, so it is the size,
  // above the 16 MB named in the mark, that has it refused.
  std::filesystem::resize_file(large, 17u * 1024 * 1024);
  std::filesystem::path unscored = utf8Path(folder.path(), "钱五.txt");
  // The reason stands under "unscored" in place of a sum and comes back in brackets in the mark.
  writeFile(unscored,
            "[成绩]\nunscored=sim.txt 第 5 行：“5x” 不是整数\n[computer]\nid=A5\nip=10.0.0.5\n");
  std::filesystem::path scored = utf8Path(folder.path(), "钱六.txt");
  writeFile(scored, "[成绩]\nsum=0\n[computer]\nid=A6\nip=10.0.0.6\n");

  std::vector<RescoredSubmission> rescored =
      rescoreFiles({noise, large, unscored, scored}, {"IOS=ok!;2"});
  ASSERT_EQ(rescored.size(), 4u);
  EXPECT_FALSE(rescored[0].readable);
  EXPECT_EQ(rescored[0].marks, std::vector<std::string>{"这不是拓扑文件"});
  EXPECT_FALSE(rescored[1].readable);
  EXPECT_EQ(rescored[1].marks, std::vector<std::string>{"文件太大（超过 16 MB），不是拓扑文件"});
  EXPECT_TRUE(rescored[2].readable);
  // stored is text, so it can hold the words for "not scored" where other files have a number.
  EXPECT_EQ(rescored[2].stored, "未计分");
  EXPECT_EQ(rescored[2].marks,
            std::vector<std::string>{"未计分（sim.txt 第 5 行：“5x” 不是整数）"});

  // The refused files follow the ranked ones, with neither rank nor totals.
  std::vector<std::vector<std::string>> table = rescoreTable(rescored);
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[1], (std::vector<std::string>{"1", "钱五", "未计分", "0", "A5", "10.0.0.5",
                                                "未计分（sim.txt 第 5 行：“5x” 不是整数）"}));
  EXPECT_EQ(table[2], (std::vector<std::string>{"2", "钱六", "0", "0", "A6", "10.0.0.6", ""}));
  EXPECT_EQ(table[3], (std::vector<std::string>{"", "乱码", "", "", "", "", "这不是拓扑文件"}));
  EXPECT_EQ(table[4][0], "");
  EXPECT_EQ(table[4][1], "大文件");
}

TEST(RescoreMarks, RequirementsWithPointsThatAreNoNumberStopTheRescoring) {
  TemporaryFolder folder;
  writeFile(folder / "甲.txt", "[成绩]\nsum=0\n");
  EXPECT_THROW(rescoreFiles({folder / "甲.txt"}, {"IOS=ok!;x"}), InvalidIntegerError);
  std::ostringstream out;
  std::ostringstream err;
  writeFile(folder / "exam.txt", "IOS=ok!;x\n");
  // The command turns the same bad points into exit status 1; status 2 below is for a call without
  // the arguments it needs.
  EXPECT_EQ(
      rescoreCommand({"--exam", (folder / "exam.txt").string(), folder.path().string()}, out, err),
      1);
  EXPECT_EQ(rescoreCommand({}, out, err), 2);
}

// Saves the full network to topology_ before each test. The program that built it is gone by then,
// so the tests work from the file alone.
class MakeExamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeShell shell;
    TemporaryFolder programFolder;
    Program program({programFolder.path(), &shell});
    buildNetwork(program.lab().store(), true);
    program.workspace().savep();
    ASSERT_TRUE(program.lab().store().copyTo(topology_));
  }

  // Loads the file into a fresh program on each call, so a change made to it between two calls
  // shows in the total. The load is checked with EXPECT_TRUE because the ASSERT macros cannot be
  // used in a function that returns a value.
  int score(const std::vector<std::string>& exam) {
    HeadlessProgram program;
    EXPECT_TRUE(program.load(topology_));
    return scoreRequirements(program.lab(), exam).total;
  }

  TemporaryFolder folder_;
  // Has to stay below folder_: members are initialised in the order of declaration, and this one
  // is built from that path.
  std::filesystem::path topology_ = folder_ / "network.lan";
};

TEST_F(MakeExamTest, TheExamScoresItsFullTotalOnItsNetworkAndLessWithACablePulled) {
  // Two points for each rule, and two stored keys to become rules of their own.
  std::vector<std::string> exam = examFromNetwork(topology_, {2, {"SWAf6", "hostname:"}});
  int full = 0;
  for (const std::string& line : exam) {
    if (contains(line, ";")) full += 2;
  }
  // Checked by hand against the network: PCA reaches its gateway, PCB and the far side of the
  // serial line; PCE has no gateway and reaches no other network.
  for (std::string_view rule :
       {"ping PCA->ROAf0;2", "ping PCA->PCB;2", "ping PCA->ROAs1;2", "!ping PCA->PCE;2",
        "!ping PCE->PCA;2", "SWAf6=2;2", "hostname:=first;2"}) {
    EXPECT_NE(std::find(exam.begin(), exam.end(), rule), exam.end()) << rule;
  }
  EXPECT_EQ(exam.front(), "要求:");
  EXPECT_NE(std::find(exam.begin(), exam.end(), "从 PCA ping 各地址:"), exam.end());
  EXPECT_NE(std::find(exam.begin(), exam.end(), "配置:"), exam.end());
  EXPECT_EQ(score(exam), full);

  Store pulled(topology_);
  // cable() stored the link under both devices, so both entries go. The file is loaded again by
  // score() while pulled is still open, so the test relies on the deletions having reached the
  // disk.
  pulled.deleteKey("SWA", "SWAf5 to");
  pulled.deleteKey("ROA", "ROAf0 to");
  // Without its gateway PCA no longer reaches ROAf0 or ROAs1, so those rules are lost.
  EXPECT_LT(score(exam), full);
}

TEST_F(MakeExamTest, TheCommandWritesGbkAndRefusesAKeyTheNetworkLacks) {
  std::ostringstream out;
  std::ostringstream err;
  std::filesystem::path written = folder_ / "sim.txt";
  ASSERT_EQ(makeExamCommand({topology_.string(), "--points", "3", "--gbk", "--output",
                             written.string(), "--config", "hostname:"},
                            out, err),
            0)
      << err.str();
  std::string bytes = readFile(written);
  // The Chinese headings encoded as GBK are not valid UTF-8, which shows that --gbk took effect.
  EXPECT_FALSE(isValidUtf8(bytes));
  EXPECT_TRUE(startsWith(decodeStoredText(bytes), "要求:\n从 PCA ping 各地址:\n"));
  // ASCII has the same bytes in GBK, so this rule can be looked for without decoding.
  EXPECT_TRUE(contains(bytes, "\nhostname:=first;3\n"));

  EXPECT_EQ(makeExamCommand({topology_.string(), "--config", "nosuchkey"}, out, err), 1);
  EXPECT_TRUE(contains(err.str(), "nosuchkey"));
  // Points of 0 count as a wrong argument and give 2, while an unknown key or an absent file gives
  // 1.
  EXPECT_EQ(makeExamCommand({topology_.string(), "--points", "0"}, out, err), 2);
  EXPECT_EQ(makeExamCommand({(folder_ / "absent.lan").string()}, out, err), 1);
}

}  // namespace
}  // namespace lanmora
