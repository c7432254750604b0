/*
 * Grabs a widget's contents and paints them below a drawn title bar with the window's icon and
 * caption. The result keeps the grab's pixel density.
 */
#include "app/window_picture.h"

#include <QApplication>
#include <QPainter>

namespace lanmora::app {

namespace {
constexpr int kTitleHeight = 24;
constexpr QColor kTitleBackground(47, 79, 127);
}  // namespace

QImage windowPicture(QWidget& window) {
  // Layouts and pending resizes settle before the window is painted.
  QApplication::processEvents();
  window.ensurePolished();
  QPixmap client = window.grab();
  qreal ratio = client.devicePixelRatio();
  // The grab is measured in device pixels: at ratio 2, 800x600 becomes 400x300 here, and the image
  // 400x324 units, or 800x648 pixels.
  QSize clientSize = client.size() / ratio;

  QImage image(QSize(clientSize.width(), clientSize.height() + kTitleHeight) * ratio,
               QImage::Format_ARGB32_Premultiplied);
  // Set before the painter starts, so that all drawing below is in logical units.
  image.setDevicePixelRatio(ratio);
  image.fill(kTitleBackground);
  QPainter painter(&image);
  QIcon icon = window.windowIcon();
  int textLeft = 6;
  if (!icon.isNull()) {
    icon.paint(&painter, QRect(4, 4, 16, 16));
    textLeft = 24;
  }
  QFont font = QApplication::font();
  font.setPixelSize(13);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(textLeft, 0, clientSize.width() - textLeft - 4, kTitleHeight),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, window.windowTitle());
  painter.drawPixmap(0, kTitleHeight, client);
  painter.end();
  return image;
}

}  // namespace lanmora::app
