#include "app/overview_window.h"
#include "app/qt_text.h"
#include "app/window_place.h"

#include <QCloseEvent>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include "program/ping_explanation.h"

namespace lanmora::app {

namespace {
// The window's place on the screen and the size of its client area.
constexpr QPoint kPlace(1, 2);
constexpr QSize kClientSize(197, 504);
// How far a wrapped line's continuation stands in.
constexpr int kHangingIndent = 12;

}  // namespace

OverviewWindow::OverviewWindow(ConfigurationOverview& overview, EventRunner run, bool interactive)
    // A dialog's frame: a title bar with a close button only.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      overview_(overview),
      run_(std::move(run)),
      interactive_(interactive),
      text_(new QTextEdit(this)),
      why_(new QPushButton(qt(PingExplanation::buttonLabel()), this)) {
  setWindowTitle(qt(ConfigurationOverview::caption()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(text_);
  layout->addWidget(why_);
  text_->setReadOnly(true);
  text_->setUndoRedoEnabled(false);
  // The window is narrow: a small font keeps an address with its mask on its line, and a longer
  // line (a long VLAN member list) wraps with its continuation indented, so that nothing is cut
  // off and a continuation does not look like an entry of its own.
  text_->setLineWrapMode(QTextEdit::WidgetWidth);
  text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  QFont small = text_->font();
  small.setPixelSize(11);
  text_->setFont(small);
  resize(kClientSize);
}

void OverviewWindow::refresh() {
  QString text;
  const std::vector<std::string>& lines = overview_.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += QChar('\n');
    text += qt(lines[i]);
  }
  if (text_->toPlainText() != text) {
    text_->setPlainText(text);
    QTextBlockFormat hanging;
    hanging.setLeftMargin(kHangingIndent);
    hanging.setTextIndent(-kHangingIndent);
    QTextCursor all(text_->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(hanging);
  }
  if (overview_.shown() && !placed_) {
    openInside(*this, kPlace, size());
    placed_ = true;
  }
  if (isVisible() != overview_.shown()) setVisible(overview_.shown());
}

void OverviewWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (interactive_ && overview_.shown()) run_([this] { overview_.close(); });
}

}  // namespace lanmora::app
