/*
 * Shows the homework's text in an area that fills the window; it is copied in by refresh() from
 * the Homework held by reference, which must outlive the window.
 */
#include "app/homework_window.h"

#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/window_place.h"

namespace lanmora::app {

HomeworkWindow::HomeworkWindow(const Homework& homework)
    : homework_(homework), text_(new QPlainTextEdit(this)) {
  setWindowTitle(qt(Homework::kCaption));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  openInside(*this, std::nullopt, QSize(480, 360));
}

void HomeworkWindow::refresh() {
  QString shown = qt(homework_.text());
  // Setting the same text again would lose the reader's scroll position and selection.
  if (text_->toPlainText() != shown) text_->setPlainText(shown);
}

}  // namespace lanmora::app
