/*
 * Sizes and positions windows within the available area of a screen. openCentred() only works out
 * a corner and leaves the fitting to openInside(), so both follow the same limits.
 */
#include "app/window_place.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/frame.h"

namespace lanmora::app {

namespace {

// Tries the screen at the place, then the window's own, then the primary; the result can still be
// null.
QScreen* screenFor(const QWidget& window, std::optional<QPoint> place) {
  QScreen* screen = place ? QGuiApplication::screenAt(*place) : nullptr;
  if (screen == nullptr) screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen;
}

// The frame the window system has put around the window, once it has; else the classic one.
QMargins frameOf(const QWidget& window) {
  QRect outer = window.frameGeometry();
  QRect inner = window.geometry();
  QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                 outer.right() - inner.right(), outer.bottom() - inner.bottom());
  return frame.isNull() ? kClassicFrame : frame;
}

}  // namespace

void openInside(QWidget& window, std::optional<QPoint> place, QSize client, bool fixedSize) {
  // Without a place, the current position only feeds the fitting and the window is not moved.
  Placement placement{place.value_or(window.pos()), client};
  if (QScreen* screen = screenFor(window, place)) {
    placement = placeInside(placement.place, client, screen->availableGeometry(), frameOf(window));
  }
  if (fixedSize) {
    window.setFixedSize(placement.client);
  } else {
    window.resize(placement.client);
  }
  if (place) window.move(placement.place);
}

void openCentred(QWidget& window, QSize client) {
  QScreen* screen = screenFor(window, std::nullopt);
  if (screen == nullptr) return openInside(window, std::nullopt, client);
  QRect available = screen->availableGeometry();
  QSize framed = client.grownBy(frameOf(window));
  // With 1920x1040 free at the origin, the centre is (959, 519), so a 600x400 frame starts at
  // (659, 319).
  openInside(window, available.center() - QPoint(framed.width() / 2, framed.height() / 2), client);
}

}  // namespace lanmora::app
