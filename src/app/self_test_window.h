// The self-test result window: the requirement lines in a wide list on the left, the points in
// a narrow list on the right, row beside row, the points ending with "sum:=" + total. Not
// modal; every run of the scoring shows it again with the new sheet.
#pragma once

#include <QListWidget>
#include <QWidget>

#include "coursework/self_test.h"

namespace lanmora::app {

class SelfTestWindow : public QWidget {
 public:
  explicit SelfTestWindow(const SelfTest& selfTest);

  void refresh();
  QListWidget& requirements() { return *requirements_; }
  QListWidget& points() { return *points_; }

 private:
  const SelfTest& selfTest_;
  QListWidget* requirements_;
  QListWidget* points_;
};

}  // namespace lanmora::app
