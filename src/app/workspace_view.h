// The drawing surface of the main window: it paints the workspace model and turns the mouse
// into model operations. Coordinates are the workspace's own pixels, origin at the top-left
// corner of the window's client area below the menu bar; the tool bar and the status bar lie
// over its top and bottom strips, the annotations are edit boxes above everything.
#pragma once

#include <QLineEdit>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>
#include <cstdint>
#include <map>
#include <string>

#include "app/colours.h"
#include "app/event_runner.h"
#include "app/pictures.h"
#include "program/program.h"

namespace lanmora::app {

// An annotation: a borderless edit box whose text, place and colour belong to the model. Its
// mouse presses, moves and releases drag it through the model like a device picture.
class AnnotationBox : public QLineEdit {
 public:
  AnnotationBox(std::string name, Workspace& workspace, EventRunner run, bool interactive,
                QWidget* parent);

  void follow(const Element& element);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string name_;
  Workspace& workspace_;
  EventRunner run_;
  bool interactive_;
  bool pressed_ = false;
};

class WorkspaceView : public QWidget {
 public:
  WorkspaceView(Program& program, EventRunner run, bool interactive, QWidget* parent = nullptr);
  // A view of any workspace model (the experiments window draws its diagrams with one).
  WorkspaceView(Workspace& workspace, EventRunner run, bool interactive, QWidget* parent = nullptr);

  // The tool bar and the status bar of the main window, laid over the workspace's strips.
  void setBars(QToolBar* toolBar, QStatusBar* statusBar);
  // Brings the child boxes up to date with the model and repaints.
  void refresh();
  AnnotationBox* annotation(const std::string& name);

  // Paints the model's elements and cable lines (also used to measure a redraw).
  void paintWorkspace(QPainter& painter);
  // The whole workspace; a window too small for it shows its top-left part.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void paintElement(QPainter& painter, const Element& element);
  std::uint64_t sceneSignature() const;
  const QPixmap& labelPicture(const Element& element);
  void placeBars();
  AnnotationBox& boxFor(const std::string& name);
  void restack();
  void followFocus();

  Workspace& workspace_;
  EventRunner run_;
  bool interactive_;
  Pictures pictures_;
  QToolBar* toolBar_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  std::map<std::string, AnnotationBox*> annotations_;
  std::map<QString, QPixmap> labels_;  // label captions as drawn, by colour and caption
  QPixmap scene_;                      // the workspace as last painted
  std::uint64_t sceneSignature_ = 0;   // of the model state it shows
  std::string focusShown_;             // the model's focus as last given to a widget

  // The element a left press went to: moves and the release follow it, as the platform's
  // mouse capture does.
  std::string pressed_;
  bool doubleClicked_ = false;
};

// The workspace background: the classic tooltip yellow, whatever the desktop theme is, so the
// black device labels stay readable.
inline constexpr QColor kWorkspaceBackground = colours::kInfoBackground;

}  // namespace lanmora::app
