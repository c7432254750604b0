/*
 * Checks how score files in a students' folder become ranked report lines, both from files on disk
 * through ScoreSummaries and from values handed straight to simulationReport and combinedReport.
 * The fixture's tests write their files into a temporary folder, then create the Lab on it with a
 * fake shell, then run a summary and compare its lines. Lines are compared with their exact
 * spacing, so a changed column width fails here too.
 */
#include "coursework/score_summaries.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "core/errors.h"

#include "core/temporary_folder.h"
#include "support/fake_shell.h"

namespace lanmora {
namespace {

using testing::FakeShell;

// Binary mode keeps "\r\n" and GBK bytes as given. The stream is a temporary that closes at the
// end of the statement, so the file is complete when the function returns.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Its one caller is left out on Windows, where an unused function in an unnamed namespace would
// raise a warning without the attribute.
[[maybe_unused]] std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ScoreSummariesTest : public ::testing::Test {
 protected:
  std::unique_ptr<Lab> startLab() {
    return std::make_unique<Lab>(LabOptions{folder_.path(), &shell_});
  }

  TemporaryFolder folder_;
  FakeShell shell_;
};

TEST_F(ScoreSummariesTest, TheStudentsFolderComesFromTheSettingWhenThereIsOne) {
  std::filesystem::create_directory(folder_ / "students");
  writeFile(folder_.path() / "students" / pathFromUtf8("赵一.txt"), "[成绩]\nsum=77\n");
  writeFile(folder_.path() / pathFromUtf8("钱二.txt"),
            "[成绩]\nsum=55\n");  // in the program folder: not taken
  // The setting is a relative path and is taken from the program folder, as the comparison with
  // folder_ / "students" below shows.
  writeFile(folder_ / "settings.ini", "[coursework]\nstudents folder=students\n");
  std::unique_ptr<Lab> lab = startLab();
  EXPECT_EQ(studentsFolder(*lab), folder_ / "students");

  ScoreSummaries summaries(*lab);
  ASSERT_TRUE(summaries.simulation());
  // One ranked student, the bands and the average make three lines. A fourth would mean that 钱二
  // was taken from the program folder.
  ASSERT_EQ(summaries.report().lines.size(), 3u);
  EXPECT_EQ(summaries.report().lines[0], "   1     赵一       77     0 0");
  EXPECT_TRUE(std::filesystem::exists(folder_ / "students" / "namea.txt"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "students" / "namei.txt"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "namea.txt"));
}

TEST_F(ScoreSummariesTest, WithoutTheSettingTheProgramFolderHoldsTheFiles) {
  std::unique_ptr<Lab> lab = startLab();
  EXPECT_EQ(studentsFolder(*lab), folder_.path());
}

#ifndef _WIN32  // Windows keeps file names in UTF-16: none is named in GBK bytes there
TEST_F(ScoreSummariesTest, AFileNamedInGbkCountsUnderItsChineseName) {
  // "赵一.txt" as an older classroom's share stores it: the name in GBK bytes.
  writeFile(folder_.path() / std::filesystem::path("\xD5\xD4\xD2\xBB.txt"),
            "[\xB3\xC9\xBC\xA8]\r\nsum=88\r\n");
  std::unique_ptr<Lab> lab = startLab();
  std::vector<Submission> read = readSubmissions(*lab, folder_.path());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].name, "赵一");
  EXPECT_EQ(read[0].total, 88);
  EXPECT_EQ(readFile(folder_ / "namei.txt"), "赵一.txt\n");
}
#endif

TEST_F(ScoreSummariesTest, ANameThatLeadsOutOfTheFolderFindsNoFile) {
  std::filesystem::create_directory(folder_ / "students");
  writeFile(folder_ / "outside.txt", "[成绩]\nsum=100\n");
  writeFile(folder_ / "students" / "name.txt", "../outside:1001;50\n");
  writeFile(folder_ / "settings.ini", "[coursework]\nstudents folder=students\n");
  std::unique_ptr<Lab> lab = startLab();
  // The simulation's weight in percent. At 100 the last column equals the simulation total, so
  // reading outside.txt would end the line in 100 and 100 instead of 0 and 0.
  shell_.text = "100";
  ScoreSummaries summaries(*lab);
  ASSERT_TRUE(summaries.combined());
  ASSERT_FALSE(summaries.report().lines.empty());
  EXPECT_EQ(summaries.report().lines[0], "   1      ../outside     50     0    0");
}

// A name list that Notepad wrote in GBK: 钱一's bytes happen to be UTF-8 too, yet the list is
// read as the GBK it is, and the student's file is found.
TEST_F(ScoreSummariesTest, AGbkNameListFindsEveryStudentsFile) {
  writeFile(folder_.path() / pathFromUtf8("钱一.txt"), "[成绩]\nsum=80\n");
  writeFile(folder_.path() / pathFromUtf8("赵二.txt"), "[成绩]\nsum=60\n");
  writeFile(folder_ / "name.txt", "\xC7\xAE\xD2\xBB:1001;90\r\n\xD5\xD4\xB6\xFE:1002;70\r\n");
  std::unique_ptr<Lab> lab = startLab();
  // Half the weight goes to the simulation: 90 and 80 give 85, 70 and 60 give 65. A student's file
  // that was not found would pull the result down visibly.
  shell_.text = "50";
  ScoreSummaries summaries(*lab);
  ASSERT_TRUE(summaries.combined());
  ASSERT_GE(summaries.report().lines.size(), 2u);
  EXPECT_EQ(summaries.report().lines[0], "   1      钱一       90    80    85");
  EXPECT_EQ(summaries.report().lines[1], "   2      赵二       70    60    65");
}

// A file above 16 MiB is not read: it is listed as such and counts in neither the bands nor
// the average.
TEST_F(ScoreSummariesTest, AFileAbove16MiBIsListedAsNotRead) {
  writeFile(folder_ / "张三.txt", "[成绩]\nsum=90\n");
  std::filesystem::path large = folder_ / "大文件.txt";
  writeFile(large, "[成绩]\nsum=100\n");
  // Growing the file leaves its valid sum=100 at the front. If it were read after all, 大文件 would
  // rank first and the average would be 95 instead of 90.
  std::filesystem::resize_file(large, 17u * 1024 * 1024);
  std::unique_ptr<Lab> lab = startLab();
  ScoreSummaries summaries(*lab);
  ASSERT_TRUE(summaries.simulation());
  EXPECT_EQ(
      summaries.report().lines,
      (std::vector<std::string>{
          "   1     张三       90     0 0",
          "         大文件     未读取（文件太大（超过 16 MB），不是拓扑文件）",
          ">90:1人，80~89:0人，70~79:0人，60~69:0人，<60:0人", "考试人数:1    总平均分数:90"}));
}

TEST(ScoreRanking, OtherTotalsCanBeRankedInTheirPlace) {
  std::vector<Submission> totals = {{"甲", 10, "1", "a", std::nullopt, ""},
                                    {"乙", 30, "2", "b", std::nullopt, ""},
                                    {"丙", 20, "3", "c", std::nullopt, ""}};
  ScoreReport report = simulationReport(totals);
  ASSERT_EQ(report.lines.size(), 5u);
  EXPECT_EQ(report.lines[0], "   1     乙       30     2 b");
  EXPECT_EQ(report.lines[1], "   2     丙       20     3 c");
  EXPECT_EQ(report.lines[2], "   3     甲       10     1 a");
  // (10 + 30 + 20) / 3 = 20. It follows the three ranked lines and the line of the bands at index
  // 3.
  EXPECT_EQ(report.lines[4], "考试人数:3    总平均分数:20");
}

TEST(ScoreRanking, AWeightedScoreBeyondTheIntegerRangeIsAnIntegerError) {
  auto simulation = [](const std::string&) { return SimulationTotal{"300", ""}; };
  // 300 times INT_MAX is about 6.4e11, and still about 6.4e9 after the division by 100, so the
  // result fits no int. It has to throw rather than wrap around.
  EXPECT_THROW(combinedReport({"赵一:1001;0"}, simulation, INT_MAX, std::nullopt),
               InvalidIntegerError);
  // At weight 100 the same total passes through whole: a score above 100 is not capped, and the
  // exam's 0 adds nothing.
  EXPECT_EQ(combinedReport({"赵一:1001;0"}, simulation, 100, std::nullopt).lines[0],
            "   1      赵一        0    300    300");
}

}  // namespace
}  // namespace lanmora
