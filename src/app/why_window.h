// The small window with the steps that decided the last ping, one sentence a line, opened from
// the configuration overview's "为什么?" button.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include "program/ping_explanation.h"

namespace lanmora::app {

class WhyWindow : public QWidget {
 public:
  explicit WhyWindow(const PingExplanation& explanation);

  void refresh();
  QPlainTextEdit& text() { return *text_; }

 private:
  const PingExplanation& explanation_;
  QPlainTextEdit* text_;
};

}  // namespace lanmora::app
