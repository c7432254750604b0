// The drawing surface of the main window. Coordinates are the workspace's own pixels, origin at
// the top-left corner of the window's client area (the tool bar lies over its top strip).
#pragma once

#include <QWidget>

#include "app/event_runner.h"
#include "app/pictures.h"
#include "cli/program.h"

namespace lanmora::app {

class WorkspaceView : public QWidget {
 public:
  WorkspaceView(Program& program, EventRunner run, bool interactive, QWidget* parent = nullptr);

  // Repaints when the model changed since the last paint.
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintBanner(QPainter& painter);

  Program& program_;
  EventRunner run_;
  bool interactive_;
  Pictures pictures_;
};

// The workspace background: the classic tooltip yellow, whatever the desktop theme is, so the
// black device labels stay readable.
inline constexpr QColor kWorkspaceBackground(255, 255, 225);

}  // namespace lanmora::app
