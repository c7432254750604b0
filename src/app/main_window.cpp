#include "app/main_window.h"
#include "app/qt_text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QToolButton>

#include "app/app_texts.h"
#include "app/colours.h"
#include "app/pictures.h"
#include "app/window_place.h"
#include "core/text.h"
#include "program/menus.h"

namespace lanmora::app {

namespace {

// The tool bar's strip: the classic inactive-border grey.
constexpr QColor kToolBarColour = colours::kMenu;
constexpr QSize kButtonSize(23, 22);

}  // namespace

MainWindow::MainWindow(Program& program, EventRunner run, bool interactive)
    : program_(program),
      run_(std::move(run)),
      interactive_(interactive),
      workspace_(new WorkspaceView(program, run_, interactive, this)),
      toolBar_(new QToolBar),
      statusBar_(new QStatusBar) {
  setWindowTitle(qt(app_texts::kProductTitle));
  setWindowIcon(Pictures::programIcon());
  setCentralWidget(workspace_);
  buildMenus();
  buildToolBar();
  // Alt+F4 closes the window as its title-bar button does, also where no window manager takes
  // the key first.
  auto* closing = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
  connect(closing, &QShortcut::activated, this, &QWidget::close);
  notice_ = new QLabel(qt(app_texts::kRightsNotice), statusBar_);
  notice_->setContentsMargins(4, 0, 0, 0);
  // The notice that the window takes no input is written while the window takes none: it
  // must read as plainly as ever.
  QPalette ink = notice_->palette();
  ink.setColor(QPalette::Disabled, QPalette::WindowText,
               ink.color(QPalette::Active, QPalette::WindowText));
  notice_->setPalette(ink);
  // The notice takes the whole strip, not the status bar's own row below a spacing: its
  // Chinese letters are taller than the strip leaves that row.
  statusBar_->installEventFilter(this);
  statusBar_->setSizeGripEnabled(false);
  statusBar_->setFocusPolicy(Qt::ClickFocus);
  workspace_->setBars(toolBar_, statusBar_);

  // The client area is the workspace under the menu bar; the window centres on the screen. On
  // a screen too small for it the workspace is cut at the bottom, where the status bar then
  // lies.
  openCentred(*this, QSize(workspace_layout::kClientWidth,
                           menuBar()->sizeHint().height() + workspace_layout::kClientHeight));
}

void MainWindow::buildMenus() {
  for (const Menu& menu : lanmora::menuBar()) {
    if (menu.chosen) {
      connect(menuBar()->addAction(qt(menu.label)), &QAction::triggered, this,
              [this, &menu] { perform(menu.chosen); });
      continue;
    }
    QMenu* shown = menuBar()->addMenu(qt(menu.label));
    if (menu.listsConsoles) {
      fillWithConsoles(*shown);
      continue;
    }
    if (menu.opened) {
      connect(shown, &QMenu::aboutToShow, this, [this, &menu] { perform(menu.opened); });
    }
    for (const MenuItem& item : menu.items) {
      if (item.label.empty()) {
        shown->addSeparator();
        continue;
      }
      QAction* picked = shown->addAction(qt(item.label));
      if (!item.shortcut.empty()) picked->setShortcut(QKeySequence(qt(item.shortcut)));
      connect(picked, &QAction::triggered, this, [this, &item] { perform(item.action); });
    }
  }
}

void MainWindow::buildToolBar() {
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(16, 16));
  toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
  QPalette strip = toolBar_->palette();
  strip.setColor(QPalette::Window, kToolBarColour);
  strip.setColor(QPalette::Button, kToolBarColour);
  toolBar_->setPalette(strip);
  toolBar_->setAutoFillBackground(true);
  toolBar_->setContentsMargins(2, 0, 2, 0);
  Pictures pictures(devicePixelRatioF());
  int group = 0;
  bool gapDone = false;
  for (const ToolButton& button : lanmora::toolBar()) {
    if (button.rightEnd && !gapDone) {
      auto* gap = new QWidget(toolBar_);
      gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
      toolBar_->addWidget(gap);
      gapDone = true;
    }
    if (group != 0 && button.group != group) toolBar_->addSeparator();
    group = button.group;
    auto* tool = new QToolButton(toolBar_);
    tool->setAutoRaise(true);
    tool->setFocusPolicy(Qt::NoFocus);
    tool->setFixedSize(button.width, kButtonSize.height());
    tool->setIcon(pictures.tool(qt(button.picture)));
    tool->setToolTip(qt(button.hint));
    connect(tool, &QToolButton::clicked, this, [this, &button] { perform(button.action); });
    toolBar_->addWidget(tool);
  }
}

// Menu items and tool buttons act only when picked, by a person or by a test; while a script
// plays, nothing picks them but the script's own app commands.
void MainWindow::perform(const ProgramAction& action) {
  if (program_.workspace().acceptsInput()) run_([&] { action(program_); });
}

void MainWindow::fillWithConsoles(QMenu& menu) {
  // The console windows that are open, to bring one back to the front.
  QMenu* windows = &menu;
  connect(windows, &QMenu::aboutToShow, this, [this, windows] {
    windows->clear();
    for (Console* console : program_.consoles()) {
      if (!console->frame().visible) continue;
      // Every console caption begins with its device's tag.
      std::string caption = trim(console->frame().caption) + " ";
      std::string tag(before(caption, " "));
      QAction* item = windows->addAction(qt(tag + std::string(app_texts::kConsoleItem)));
      connect(item, &QAction::triggered, this, [this, console] {
        if (program_.workspace().acceptsInput()) run_([&] { program_.bringToFront(*console); });
      });
    }
    if (windows->isEmpty()) windows->addAction(qt(app_texts::kNoConsoleOpen))->setEnabled(false);
  });
}

void MainWindow::refresh() {
  bool accepts = program_.workspace().acceptsInput();
  // The window itself stays enabled, so that the hot key still reaches it.
  if (menuBar()->isEnabled() != accepts) menuBar()->setEnabled(accepts);
  // A notice of the program, else the rights notice; the exam clock after it, and the teacher's
  // server in the caption once announced.
  const TeacherLink& link = program_.teacherLink();
  std::string_view status = program_.workspace().status();
  QString notice =
      qt(std::string(status.empty() ? app_texts::kRightsNotice : status) + link.statusText());
  if (notice_->text() != notice) notice_->setText(notice);
  QString title = qt(std::string(app_texts::kProductTitle) + link.captionSuffix());
  if (windowTitle() != title) setWindowTitle(title);
  workspace_->refresh();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == statusBar_ && event->type() == QEvent::Resize) {
    notice_->setGeometry(statusBar_->rect());
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The title-bar button and Alt+F4 keep the work for "上次操作" as the exit command does.
  event->accept();
  if (!program_.ended()) run_([this] { program_.exitProgram(); });
  if (interactive_) QApplication::quit();
}

}  // namespace lanmora::app
