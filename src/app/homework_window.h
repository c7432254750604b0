// The homework window: the exam requirements received from the teacher, in one scrolling
// read-only text area.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include "coursework/homework.h"

namespace lanmora::app {

class HomeworkWindow : public QWidget {
 public:
  explicit HomeworkWindow(const Homework& homework);

  void refresh();
  QPlainTextEdit& text() { return *text_; }

 private:
  const Homework& homework_;
  QPlainTextEdit* text_;
};

}  // namespace lanmora::app
