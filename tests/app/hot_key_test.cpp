/*
 * Checks which key combination an application-wide event filter takes for itself. Synthetic
 * presses and releases go to a widget that logs the presses reaching it, while the filter's
 * callback counts its own hits. The two records together show that a key was either taken or
 * passed on.
 */
#include "app/hot_key.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace lanmora::app {
namespace {

class KeyLog : public QWidget {
 public:
  std::vector<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

void pressAndRelease(QWidget& widget, int key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  // sendEvent delivers at once, so the events can live on the stack and the counts are final when
  // this returns.
  QApplication::sendEvent(&widget, &press);
  QApplication::sendEvent(&widget, &release);
}

TEST(HotKeyFilter, CtrlAltPIsTakenBeforeAnyWindowSeesIt) {
  int pressed = 0;
  HotKeyFilter filter([&] { ++pressed; });
  QApplication::instance()->installEventFilter(&filter);
  KeyLog console;
  pressAndRelease(console, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
  pressAndRelease(console, Qt::Key_P, Qt::ControlModifier);
  pressAndRelease(console, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  pressAndRelease(console, Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
  QApplication::instance()->removeEventFilter(&filter);
  EXPECT_EQ(pressed, 1);
  // The first press is missing from the log. Ctrl+P, Ctrl+Alt+Shift+P and Ctrl+Alt+O arrive, so an
  // extra Shift is enough to make it another key.
  EXPECT_EQ(console.keys, (std::vector<int>{Qt::Key_P, Qt::Key_P, Qt::Key_O}));
}

}  // namespace
}  // namespace lanmora::app
