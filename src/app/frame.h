// Window sizes given with their frame (as the classic desktop counts them: a two-pixel border
// on each side and a title bar) turned into the client sizes Qt sets.
#pragma once

#include <QSize>

namespace lanmora::app {

inline constexpr int kFrameBorder = 2;
inline constexpr int kTitleBarHeight = 22;

inline constexpr int clientWidth(int frameWidth) {
  return frameWidth - 2 * kFrameBorder;
}
inline constexpr QSize clientSize(QSize frame) {
  return QSize(clientWidth(frame.width()), frame.height() - kTitleBarHeight - 2 * kFrameBorder);
}

}  // namespace lanmora::app
