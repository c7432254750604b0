// Ctrl+Alt+P, wherever the focus is among the program's windows. It is taken before any
// window sees it, and works while the main window refuses input (that is what it switches).
#pragma once

#include <QObject>
#include <functional>

namespace lanmora::app {

class HotKeyFilter : public QObject {
 public:
  explicit HotKeyFilter(std::function<void()> pressed, QObject* parent = nullptr);

  static bool isHotKey(int key, Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> pressed_;
};

}  // namespace lanmora::app
