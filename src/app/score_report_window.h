// The printable score report: a print preview of B5 portrait pages, each with the title band
// "测验成绩统计" above one block of the report's lines in a fixed-pitch font, so that the columns
// line up. The preview prints through the platform's print system and exports the same pages
// to PDF.
#pragma once

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <filesystem>
#include <functional>

#include "coursework/score_summaries.h"

namespace lanmora::app {

// Paints the report on the printer's pages (set up as B5 portrait by the callers), as many
// pages as its lines need, the title and the header repeated on each.
void renderReport(QPrinter& printer, const ScoreReport& report);

// Writes the report as a PDF file; false when it cannot be written.
bool exportReport(const ScoreReport& report, const std::filesystem::path& file);

class ScoreReportWindow : public QPrintPreviewDialog {
 public:
  // `studentsFolder` says where the summaries read the students' files and keep namea.txt.
  ScoreReportWindow(const ScoreSummaries& summaries,
                    std::function<std::filesystem::path()> studentsFolder, bool interactive);

  // Shows the current report.
  void refresh();
  // What the export dialog offers: a file named after the report, beside namea.txt.
  std::filesystem::path exportSuggestion() const;

 private:
  void askAndExport();

  const ScoreSummaries& summaries_;
  std::function<std::filesystem::path()> studentsFolder_;
  bool interactive_;
};

}  // namespace lanmora::app
