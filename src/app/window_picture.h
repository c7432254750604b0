// A picture of a window as a person sees it: a plain title bar with the window's caption above
// what the window shows. (The desktop's own window frame is not part of the program, and
// offscreen there is none; the caption is, and the console captions carry information.)
#pragma once

#include <QImage>
#include <QWidget>

namespace lanmora::app {

QImage windowPicture(QWidget& window);

}  // namespace lanmora::app
