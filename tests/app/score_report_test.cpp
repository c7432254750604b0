/*
 * Exports score reports to PDF and reads them back with poppler's pdfinfo and pdftotext, so the
 * checks look at the finished pages and not at the drawing calls. The tools' output comes in
 * through commandOutput, and collapsed evens out the blanks and characters of both sides before a
 * search. The last two tests need no PDF: they check the file the export dialog suggests and the
 * rows of the self-test window.
 */
#include "app/score_report_window.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdio>
#include <fstream>

#include "app/self_test_window.h"
#include "core/platform.h"
#include "core/temporary_folder.h"
#include "program/program.h"
#include "support/fake_shell.h"

namespace lanmora::app {
namespace {

using testing::FakeShell;

// Returns what the command writes to its standard output. Neither its error output nor its exit
// status comes back, so a tool that is not installed shows only as an empty string; callers check
// for that. The command passes through a shell, hence the quotes round each path.
std::string commandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

// Runs of blanks as one: the PDF's text keeps the words and their order, not every blank. The
// CJK font gives some ideographs the glyph of their Kangxi radical (生, 一), which the extracted
// text then names; compatibility normalisation makes both the same character again.
std::string collapsed(const std::string& text) {
  // Normalising comes first because it also turns special blanks, such as the no-break space, into
  // plain ones, which the loop below can then merge.
  std::string normal =
      QString::fromStdString(text).normalized(QString::NormalizationForm_KC).toStdString();
  std::string runs;
  for (char c : normal) {
    bool blank = c == ' ' || c == '\t';
    // A tab counts as a blank like a space: "a", space, tab, "b" becomes "a b". Line breaks and
    // form feeds are kept.
    if (blank && !runs.empty() && runs.back() == ' ') continue;
    runs += blank ? ' ' : c;
  }
  return runs;
}

TEST(ScoreReport, ThePdfHoldsTheTitleOnEveryPageAndEveryLine) {
  TemporaryFolder folder;
  std::vector<Submission> students;
  for (int i = 0; i < 120; ++i) {
    // The remainder keeps the second field within 0 to 100: student 100 has 100, student 101
    // starts again at 0.
    students.push_back({"学生" + std::to_string(i), i % 101, "00E04C0000" + std::to_string(i % 10),
                        "192.168.0." + std::to_string(i), std::nullopt, ""});
  }
  ScoreReport report = simulationReport(students);
  std::filesystem::path pdf = folder / "report.pdf";
  ASSERT_TRUE(exportReport(report, pdf));
#ifdef _WIN32
  // The skip leaves the test here, so on Windows only the success of the export is checked.
  GTEST_SKIP() << "the PDF is read with poppler's tools, which are not there on Windows";
#endif

  std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
  // ISO B5 is 176 x 250 mm; at 72 points to 25.4 mm that is 498.9 x 708.7, rounded to 499 x 709.
  EXPECT_NE(info.find("Page size:       499 x 709 pts"), std::string::npos) << info;
  std::string text = commandOutput("pdftotext -layout '" + pdf.string() + "' -");
  ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) is needed";

  std::vector<std::string> pages;
  std::size_t start = 0;
  // pdftotext ends each page with a form feed, so each one closes a page: "a\fb\f" gives "a" and
  // "b", with no empty third page.
  for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1)
    pages.push_back(text.substr(start, feed - start));
  ASSERT_GE(pages.size(), 3u);  // 122 lines do not fit on two B5 pages
  for (const std::string& page : pages) {
    EXPECT_NE(page.find("测验成绩统计"), std::string::npos);
    EXPECT_NE(collapsed(page).find(collapsed(report.header)), std::string::npos);
  }
  // The lines are looked for in the whole text, since any page may hold them.
  std::string all = collapsed(text);
  for (const std::string& line : report.lines)
    EXPECT_NE(all.find(collapsed(line)), std::string::npos) << line;
}

TEST(ScoreReport, ExtraPagesFollowTheLines) {
  TemporaryFolder folder;
  ScoreReport report = simulationReport({{"张三", 85, "00E04C000001", "192.168.0.11", {}, ""}});
  std::filesystem::path pdf = folder / "report.pdf";
  ASSERT_TRUE(exportReport(report, pdf, [](QPrinter&, QPainter& painter, const QRectF& page) {
    painter.drawText(page, Qt::AlignCenter, QStringLiteral("全班成绩分布"));
  }));
#ifdef _WIN32
  GTEST_SKIP() << "the PDF is read with poppler's tools, which are not there on Windows";
#endif
  std::string text = commandOutput("pdftotext -layout '" + pdf.string() + "' -");
  std::size_t feed = text.find('\f');
  ASSERT_NE(feed, std::string::npos);
  EXPECT_NE(text.substr(0, feed).find("张三"), std::string::npos);
  EXPECT_EQ(text.substr(0, feed).find("全班成绩分布"), std::string::npos);
  EXPECT_NE(collapsed(text.substr(feed)).find("全班成绩分布"), std::string::npos);
}

// The PDF export offers a file named after the report in the folder of the students' files and
// namea.txt, wherever the program was started from.
TEST(ScoreReport, TheExportDialogOffersTheReportInTheStudentsFolder) {
  for (const char* setting : {"", "三班"}) {
    TemporaryFolder folder;
    // The stream is a temporary, closed at the end of this statement, so the settings are on disk
    // before Program is built.
    std::ofstream(folder / "settings.ini") << "[coursework]\nstudents folder=" << setting << "\n";
    FakeShell shell;
    Program program({folder.path(), &shell});
    ScoreReportWindow window(
        program.scoreSummaries(), [&program] { return studentsFolder(program.lab()); }, false);
    // A relative setting counts from the program's folder: 三班 gives the file inside folder/三班.
    EXPECT_EQ(window.exportSuggestion(), folder / setting / pathFromUtf8("测验成绩统计.pdf"))
        << setting;
  }
}

TEST(SelfTestWindow, ShowsEachPointsLineBesideItsRequirement) {
  TemporaryFolder folder;
  FakeShell shell;
  Program program({folder.path(), &shell});
  SelfTestWindow window(program.selfTest());
  program.selfTest().run();
  // The window was built before the run, so it is refreshed before its rows are compared with the
  // sheet.
  window.refresh();
  const ScoreSheet& sheet = program.selfTest().sheet();
  // Rows are compared by index, which needs both lists to be equally long.
  ASSERT_EQ(window.requirements().count(), window.points().count());
  EXPECT_EQ(window.requirements().item(0)->text().toStdString(), sheet.requirements[0]);
  EXPECT_EQ(window.points().item(0)->text().toStdString(), "*");
  // The built-in list ends with "end": the total stands beside it.
  int last = static_cast<int>(sheet.points.size()) - 1;
  EXPECT_EQ(window.requirements().item(last)->text().toStdString(), "end");
  EXPECT_EQ(window.points().item(last)->text().toStdString(), "sum:=0");
}

}  // namespace
}  // namespace lanmora::app
