#include "app/hot_key.h"

#include <QKeyEvent>

namespace lanmora::app {

HotKeyFilter::HotKeyFilter(std::function<void()> pressed, QObject* parent)
    : QObject(parent), pressed_(std::move(pressed)) {}

bool HotKeyFilter::isHotKey(int key, Qt::KeyboardModifiers modifiers) {
  Qt::KeyboardModifiers held =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  return key == Qt::Key_P && held == (Qt::ControlModifier | Qt::AltModifier);
}

bool HotKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
    return QObject::eventFilter(watched, event);
  }
  // The key reaches the filter first on its way to the window that has the focus; taken
  // there, no widget sees it.
  auto* key = static_cast<QKeyEvent*>(event);
  if (!isHotKey(key->key(), key->modifiers())) return QObject::eventFilter(watched, event);
  if (type == QEvent::KeyPress && !key->isAutoRepeat() && pressed_) pressed_();
  return true;
}

}  // namespace lanmora::app
