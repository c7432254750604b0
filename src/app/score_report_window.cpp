/*
 * Paints the score report page by page, with the same painting code behind a preview window and a
 * PDF writer. Both ways end in renderReport: the preview reaches it through paintRequested when it
 * needs its pages, exportReport through a printer of its own. The window keeps no copy of the
 * report but asks the summaries again for each painting, so they must outlive it.
 */
#include "app/score_report_window.h"

#include <QAction>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <algorithm>

#include "app/app_texts.h"
#include "app/boxes.h"
#include "app/qt_text.h"
#include "app/window_place.h"
#include "core/platform.h"
#include "coursework/texts.h"

namespace lanmora::app {

namespace {

constexpr qreal kMarginMm = 15;
constexpr qreal kTitleBandMm = 18;
constexpr int kTitlePoints = 22;
constexpr int kTextPoints = 10;

// A font whose CJK characters are exactly two Latin columns wide.
QFont reportFont() {
  // The style hint and the fixed pitch steer Qt's choice of a substitute where this font is not
  // installed.
  QFont font(QStringLiteral("Noto Sans Mono CJK SC"), kTextPoints);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

// B5 is 176 by 250 mm, so the margins leave 146 by 220 mm, of which the title band takes the top
// 18.
QPageLayout b5Portrait() {
  return QPageLayout(QPageSize(QPageSize::B5), QPageLayout::Portrait,
                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                     QPageLayout::Millimeter);
}

}  // namespace

void renderReport(QPrinter& printer, const ScoreReport& report, const ExtraPages& extra) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  // The painter's origin already lies inside the margins; without this move they would be applied
  // twice.
  page.moveTo(0, 0);
  qreal dotsPerMm = printer.resolution() / 25.4;
  QRectF titleBand(page.left(), page.top(), page.width(), kTitleBandMm * dotsPerMm);

  QFont title = reportFont();
  title.setPointSize(kTitlePoints);
  QFont text = reportFont();
  painter.setFont(text);
  qreal lineHeight = painter.fontMetrics().lineSpacing();
  // Two of the rows that fit go to the header and the rule: where 50 fit, 48 are left, and 100
  // report lines make pages of 48, 48 and 4.
  std::size_t perPage = std::max<std::size_t>(
      1, static_cast<std::size_t>((page.height() - titleBand.height()) / lineHeight) - 2);

  std::size_t done = 0;
  // The body runs once even for a report without lines, which gives one page with the title,
  // header and rule.
  do {
    // begin() has already opened the first page.
    if (done > 0) printer.newPage();
    painter.setFont(title);
    painter.drawText(titleBand, Qt::AlignCenter, qt(coursework_texts::kReportTitle));
    painter.setFont(text);
    // drawText takes the baseline of a line, so the ascent is added to keep the first one below
    // the band.
    qreal y = titleBand.bottom() + painter.fontMetrics().ascent();
    std::size_t end = std::min(report.lines.size(), done + perPage);
    std::vector<std::string_view> block = {report.header, report.rule};
    for (std::size_t i = done; i < end; ++i)
      block.push_back(report.lines[i]);
    for (std::string_view line : block) {
      painter.drawText(QPointF(page.left(), y), qt(line));
      y += lineHeight;
    }
    done = end;
  } while (done < report.lines.size());
  if (extra) {
    printer.newPage();
    extra(printer, painter, page);
  }
  painter.end();
}

bool exportReport(const ScoreReport& report, const std::filesystem::path& file,
                  const ExtraPages& extra) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(qtPath(file));
  printer.setDocName(qt(coursework_texts::kReportTitle));
  printer.setPageLayout(b5Portrait());
  renderReport(printer, report, extra);
  return printer.printerState() != QPrinter::Error && std::filesystem::exists(file);
}

ScoreReportWindow::ScoreReportWindow(const ScoreSummaries& summaries,
                                     std::function<std::filesystem::path()> studentsFolder,
                                     bool interactive)
    : QPrintPreviewDialog(nullptr, Qt::Window),
      summaries_(summaries),
      studentsFolder_(std::move(studentsFolder)),
      interactive_(interactive) {
  setWindowTitle(qt(coursework_texts::kReportTitle));
  setModal(false);
  printer()->setPageLayout(b5Portrait());
  printer()->setDocName(qt(coursework_texts::kReportTitle));
  // The report and the extra pages are looked up at each painting, so pages set later appear after
  // the next refresh().
  connect(this, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* printer) { renderReport(*printer, summaries_.report(), extra_); });
  // The same pages as a PDF file, from a button of the preview's own tool bar.
  if (auto* bar = findChild<QToolBar*>()) {
    bar->addSeparator();
    QAction* pdf = bar->addAction(qt(app_texts::kExportText));
    connect(pdf, &QAction::triggered, this, [this] { askAndExport(); });
  }
  openInside(*this, std::nullopt, QSize(900, 860));
}

void ScoreReportWindow::refresh() {
  // updatePreview() makes the preview emit paintRequested again, which runs renderReport with the
  // summaries' present report.
  if (auto* preview = findChild<QPrintPreviewWidget*>()) preview->updatePreview();
}

std::filesystem::path ScoreReportWindow::exportSuggestion() const {
  return studentsFolder_() / pathFromUtf8(std::string(coursework_texts::kReportTitle) + ".pdf");
}

void ScoreReportWindow::askAndExport() {
  if (!interactive_) return;
  QString file =
      QFileDialog::getSaveFileName(this, qt(app_texts::kExportCaption), qtPath(exportSuggestion()),
                                   QStringLiteral("PDF (*.pdf)"));
  if (file.isEmpty()) return;
  if (!exportReport(summaries_.report(), pathFromQt(file), extra_)) {
    showMessage(this, QMessageBox::Warning, windowTitle(), qt(app_texts::kExportFailed) + file);
  }
}

}  // namespace lanmora::app
