/*
 * Shows an explanation's lines in a read-only text box that fills a small titled window. The
 * constructor builds and places the window but leaves it empty; refresh() reads the lines anew, so
 * the explanation must outlive the window.
 */
#include "app/why_window.h"

#include <QVBoxLayout>

#include "app/frame.h"
#include "app/qt_text.h"
#include "app/window_place.h"

namespace lanmora::app {

namespace {
// Beside the configuration overview, which stands at the left edge of the screen.
constexpr QPoint kPlace(200, 2);
constexpr QSize kFrameSize(520, 360);
}  // namespace

WhyWindow::WhyWindow(const PingExplanation& explanation)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint),
      explanation_(explanation),
      text_(new QPlainTextEdit(this)) {
  setWindowTitle(qt(PingExplanation::caption()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  text_->setReadOnly(true);
  text_->setUndoRedoEnabled(false);
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  openInside(*this, kPlace, clientSize(kFrameSize));
}

void WhyWindow::refresh() {
  QString text;
  for (const std::string& line : explanation_.lines()) {
    if (!text.isEmpty()) text += QChar('\n');
    text += qt(line);
  }
  // setPlainText() resets the cursor and scroll position, so unchanged text is left alone to keep
  // the reader's place.
  if (text_->toPlainText() != text) text_->setPlainText(text);
}

}  // namespace lanmora::app
