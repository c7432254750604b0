// The main window: the menus above the workspace, whose tool bar and status bar lie over its
// top and bottom strips.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include "app/event_runner.h"
#include "app/workspace_view.h"
#include "program/menus.h"
#include "program/program.h"

namespace lanmora::app {

class MainWindow : public QMainWindow {
 public:
  MainWindow(Program& program, EventRunner run, bool interactive);

  WorkspaceView& workspace() { return *workspace_; }
  QToolBar& toolBar() { return *toolBar_; }
  QLabel& statusText() { return *notice_; }
  void refresh();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildToolBar();
  void fillWithConsoles(QMenu& menu);
  // A menu item or tool button picked by the person.
  void perform(const ProgramAction& action);

  Program& program_;
  EventRunner run_;
  bool interactive_;
  WorkspaceView* workspace_;
  QToolBar* toolBar_;
  QStatusBar* statusBar_;
  QLabel* notice_ = nullptr;  // the program's notice and the exam clock
};

}  // namespace lanmora::app
