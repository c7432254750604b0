// Window sizes given with their frame (as the classic desktop counts them: a two-pixel border
// on each side, a title bar above) turned into the client sizes Qt sets. A router console of
// 450 by 680 has a client area of 446 by 646.
#pragma once

#include <QSize>
#include <algorithm>

namespace lanmora::app {

inline constexpr int kFrameBorder = 2;
inline constexpr int kTitleBarHeight = 30;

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

// A window's client size made to fit, with its frame, into `available`: unchanged when it
// fits, else the largest size that does, in the same proportions.
inline QSize fitInto(QSize client, QSize available) {
  QSize framed = frameSize(client);
  if (framed.width() <= available.width() && framed.height() <= available.height()) return client;
  double scale = std::min(static_cast<double>(available.width()) / framed.width(),
                          static_cast<double>(available.height()) / framed.height());
  return clientSize(
      QSize(static_cast<int>(framed.width() * scale), static_cast<int>(framed.height() * scale)));
}

}  // namespace lanmora::app
