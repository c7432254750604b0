// The main window: the workspace with its tool bar, the menus and the status bar.
#pragma once

#include <QLabel>
#include <QMainWindow>

#include "app/event_runner.h"
#include "app/workspace_view.h"
#include "cli/program.h"

namespace lanmora::app {

class MainWindow : public QMainWindow {
 public:
  MainWindow(Program& program, EventRunner run, bool interactive);

  WorkspaceView& workspace() { return *workspace_; }
  void refresh();

  // Ctrl+Alt+P: the window stops (or starts again) taking mouse and keyboard input; the console
  // windows are not affected.
  void setAcceptsInput(bool accepts);
  bool acceptsInput() const { return acceptsInput_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Program& program_;
  EventRunner run_;
  bool interactive_;
  WorkspaceView* workspace_;
  QLabel* statusText_;
  bool acceptsInput_ = true;
};

}  // namespace lanmora::app
