#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "app/app_texts.h"
#include "app/pictures.h"

namespace lanmora::app {

namespace {

QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr QSize kWindowSize(800, 600);

}  // namespace

MainWindow::MainWindow(Program& program, EventRunner run, bool interactive)
    : program_(program),
      run_(std::move(run)),
      interactive_(interactive),
      workspace_(new WorkspaceView(program, run_, interactive, this)),
      statusText_(new QLabel(qt(texts::kRightsNotice), this)) {
  setWindowTitle(qt(texts::kProductTitle));
  setWindowIcon(Pictures::programIcon());
  setCentralWidget(workspace_);
  statusBar()->addWidget(statusText_, 1);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->setFocusPolicy(Qt::ClickFocus);
  resize(kWindowSize);
  if (QScreen* screen = QApplication::primaryScreen()) {
    QRect available = screen->availableGeometry();
    move(available.center() - QPoint(kWindowSize.width() / 2, kWindowSize.height() / 2));
  }
}

void MainWindow::refresh() {
  workspace_->refresh();
}

void MainWindow::setAcceptsInput(bool accepts) {
  acceptsInput_ = accepts;
  // The window itself stays enabled, so that the hot key still reaches it.
  menuBar()->setEnabled(accepts);
  workspace_->setEnabled(accepts);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The title-bar button ends the program at once, without the exit command's snapshot.
  event->accept();
  if (interactive_) QApplication::quit();
}

}  // namespace lanmora::app
