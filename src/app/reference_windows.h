// The reference and instruction windows: the command reference, the theory course, the usage
// notes and the usage guide. Their texts are fixed; each window is made once at start-up,
// hidden, and shown again by its opener in the state it was left in (tab, scroll position and
// whatever was typed into it, which is never saved).
#pragma once

#include <QPoint>
#include <QSize>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <memory>
#include <string_view>

#include "app/event_runner.h"
#include "core/shell.h"
#include "workspace/workspace.h"

namespace lanmora::app {

class ReferenceWindow : public QWidget {
 public:
  struct Layout {
    WindowId id;
    std::string_view caption;
    QPoint place;     // on the screen, the frame's top-left corner
    QSize frameSize;  // with the frame
    bool fixedSize;
    bool closeButtonOnly;  // no minimise and maximise buttons
    // Lies over the workspace while the user works: closing it draws the cables again.
    bool overWorkspace;
  };

  ReferenceWindow(const Layout& layout, Workspace& workspace, EventRunner run, bool interactive);

  WindowId id() const { return id_; }
  // The tabs of a tabbed window, nullptr for a window of one text.
  QTabWidget* tabs() const { return tabs_; }
  // The text box of the window, or of the tab shown.
  QTextEdit* text() const;

  // The windows of the program, made hidden.
  static std::unique_ptr<ReferenceWindow> commandReference(Workspace& workspace, EventRunner run,
                                                           bool interactive);
  static std::unique_ptr<ReferenceWindow> theoryCourse(Workspace& workspace, EventRunner run,
                                                       bool interactive);
  static std::unique_ptr<ReferenceWindow> usageNotes(Workspace& workspace, EventRunner run,
                                                     bool interactive);
  static std::unique_ptr<ReferenceWindow> usageGuide(Workspace& workspace, EventRunner run,
                                                     bool interactive);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void setTabs(QTabWidget* tabs);

 private:
  void setText(QTextEdit* text);

  WindowId id_;
  bool overWorkspace_;
  Workspace& workspace_;
  EventRunner run_;
  bool interactive_;
  QTabWidget* tabs_ = nullptr;
  QTextEdit* text_ = nullptr;
};

// Tabs only as wide as their captions, so that every tab of a window stands in one row.
void narrowTabs(QTabWidget& tabs);

}  // namespace lanmora::app
