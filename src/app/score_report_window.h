// The printable score report: a print preview of B5 portrait pages, each with the title band
// "测验成绩统计" above one block of the report's lines in a fixed-pitch font, so that the columns
// line up. The preview prints through the platform's print system and exports the same pages
// to PDF.
#pragma once

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <filesystem>
#include <functional>

#include "coursework/score_summaries.h"

namespace lanmora::app {

// Pages a report may carry after its lines, painted by their owner (the teacher's station draws
// its picture of the room there): called on a fresh page, with the printable area in the
// printer's pixels; printer.newPage() gives it more.
using ExtraPages = std::function<void(QPrinter& printer, QPainter& painter, const QRectF& page)>;

// Paints the report on the printer's pages (set up as B5 portrait by the callers), as many
// pages as its lines need, the title and the header repeated on each, then the extra pages.
void renderReport(QPrinter& printer, const ScoreReport& report, const ExtraPages& extra = {});

// Writes the report as a PDF file; false when it cannot be written.
bool exportReport(const ScoreReport& report, const std::filesystem::path& file,
                  const ExtraPages& extra = {});

class ScoreReportWindow : public QPrintPreviewDialog {
 public:
  // `studentsFolder` says where the summaries read the students' files and keep namea.txt.
  ScoreReportWindow(const ScoreSummaries& summaries,
                    std::function<std::filesystem::path()> studentsFolder, bool interactive);

  // Shows the current report.
  void refresh();
  // The pages that follow the report's lines, in the preview, the print and the PDF.
  void setExtraPages(ExtraPages extra) { extra_ = std::move(extra); }
  // What the export dialog offers: a file named after the report, beside namea.txt.
  std::filesystem::path exportSuggestion() const;

 private:
  void askAndExport();

  const ScoreSummaries& summaries_;
  std::function<std::filesystem::path()> studentsFolder_;
  bool interactive_;
  ExtraPages extra_;
};

}  // namespace lanmora::app
