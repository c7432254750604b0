// Window sizes given with their frame (as the classic desktop counts them: a two-pixel border
// on each side, a title bar above) turned into the client sizes Qt sets. A router console of
// 450 by 680 has a client area of 446 by 646.
#pragma once

#include <QSize>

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

}  // namespace lanmora::app
