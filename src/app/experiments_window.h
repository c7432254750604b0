// The reference experiments window: twelve tabs, each the experiment's diagram above its text.
// The text box takes typing, which is never saved. A double-click on the diagram or the text
// gives the whole tab to the text; another one brings the diagram back.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <vector>

#include "app/reference_windows.h"

namespace lanmora::app {

class ExperimentsWindow : public ReferenceWindow {
 public:
  ExperimentsWindow(Workspace& workspace, EventRunner run, bool interactive);

  // Whether the tab of an experiment (numbers from 1) shows its text alone.
  bool wholeText(int number) const;
  void toggleWholeText(int number);
  // The diagram of an experiment as shown (drawn when its tab is first seen).
  const QLabel& diagram(int number) const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Page {
    QLabel* diagram = nullptr;
    QPlainTextEdit* text = nullptr;
    bool drawn = false;
  };
  void drawDiagram(int index);

  std::vector<Page> pages_;
};

}  // namespace lanmora::app
