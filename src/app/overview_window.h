// The configuration overview window: the model's lines in a narrow read-only text box, shown
// and closed with the model.
#pragma once

#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

#include "app/event_runner.h"
#include "workspace/overview.h"

namespace lanmora::app {

class OverviewWindow : public QWidget {
 public:
  OverviewWindow(ConfigurationOverview& overview, EventRunner run, bool interactive);

  void refresh();
  QTextEdit& text() { return *text_; }
  // "为什么?": opens the window that explains the last ping.
  QPushButton& whyButton() { return *why_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  ConfigurationOverview& overview_;
  EventRunner run_;
  bool interactive_;
  QTextEdit* text_;
  QPushButton* why_;
  bool placed_ = false;
};

}  // namespace lanmora::app
