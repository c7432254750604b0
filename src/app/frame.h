// Window sizes given with their frame (as the classic desktop counts them: a two-pixel border
// on each side, a title bar above) turned into the client sizes Qt sets. A router console of
// 450 by 680 has a client area of 446 by 646.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>

namespace lanmora::app {

inline constexpr int kFrameBorder = 2;
inline constexpr int kTitleBarHeight = 30;
// The frame around the client area.
inline constexpr QMargins kClassicFrame(kFrameBorder, kTitleBarHeight + kFrameBorder, kFrameBorder,
                                        kFrameBorder);

inline constexpr int clientWidth(int frameWidth) {
  return frameWidth - 2 * kFrameBorder;
}
inline constexpr int clientHeight(int frameHeight) {
  return frameHeight - kTitleBarHeight - 2 * kFrameBorder;
}
inline constexpr QSize clientSize(QSize frame) {
  return QSize(clientWidth(frame.width()), clientHeight(frame.height()));
}
inline constexpr QSize frameSize(QSize client) {
  return QSize(client.width() + 2 * kFrameBorder,
               client.height() + kTitleBarHeight + 2 * kFrameBorder);
}

// Where a window opens: the top-left corner of its frame, and its client size.
struct Placement {
  QPoint place;
  QSize client;
};

// A window opened inside `available` (the part of the screen that panels leave free): each side
// of its client size kept where it fits with the frame, else cut to what fits; its place kept
// where the whole frame then lies inside, else moved in just as far as it must.
inline Placement placeInside(QPoint place, QSize client, QRect available,
                             QMargins frame = kClassicFrame) {
  QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
  QSize fitted = client.boundedTo(room);
  QSize framed = fitted.grownBy(frame);
  int x = std::max(available.left(),
                   std::min(place.x(), available.left() + available.width() - framed.width()));
  int y = std::max(available.top(),
                   std::min(place.y(), available.top() + available.height() - framed.height()));
  return {QPoint(x, y), fitted};
}

}  // namespace lanmora::app
