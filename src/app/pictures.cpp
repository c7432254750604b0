#include "app/pictures.h"

#include <QPainter>
#include <QSvgRenderer>
#include <array>

// The pictures are compiled into the library; a static library must register them itself.
static void registerPictures() {
  Q_INIT_RESOURCE(lanmora);
}

namespace lanmora::app {

namespace {

void ensureRegistered() {
  static const bool registered = (registerPictures(), true);
  (void)registered;
}

struct PictureFile {
  Picture picture;
  const char* file;
  QSize size;
};

// The sizes are those of the workspace elements; ports lie on their device at fixed offsets,
// so the sizes must not change.
const std::array<PictureFile, 6> kFiles = {{
    {Picture::Router, ":/pictures/router.svg", QSize(225, 37)},
    {Picture::Switch, ":/pictures/switch.svg", QSize(221, 33)},
    {Picture::Host, ":/pictures/host.svg", QSize(32, 32)},
    {Picture::Cloud, ":/pictures/cloud.svg", QSize(113, 67)},
    {Picture::EthernetPort, ":/pictures/port_ethernet.svg", QSize(20, 14)},
    {Picture::SerialPort, ":/pictures/port_serial.svg", QSize(37, 12)},
}};

const PictureFile& fileOf(Picture picture) {
  for (const PictureFile& file : kFiles) {
    if (file.picture == picture) return file;
  }
  return kFiles.front();
}

}  // namespace

QSize pictureSize(Picture picture) {
  return fileOf(picture).size;
}

Pictures::Pictures(qreal pixelRatio) : pixelRatio_(pixelRatio) {
  ensureRegistered();
}

const QPixmap& Pictures::picture(Picture picture) {
  auto found = rendered_.find(picture);
  if (found != rendered_.end()) return found->second;
  const PictureFile& file = fileOf(picture);
  QPixmap pixmap(file.size * pixelRatio_);
  pixmap.setDevicePixelRatio(pixelRatio_);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(QString::fromLatin1(file.file));
  QPainter painter(&pixmap);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(file.size)));
  painter.end();
  return rendered_.emplace(picture, pixmap).first->second;
}

namespace {

// An icon drawn at each of the sizes a desktop asks for, without relying on an icon plug-in.
QIcon iconFrom(const QString& file, std::initializer_list<int> sizes) {
  ensureRegistered();
  QSvgRenderer renderer(file);
  QIcon icon;
  for (int size : sizes) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

QIcon Pictures::tool(const QString& name) {
  // Tool-bar pictures are 16 pixels; a screen that doubles pixels takes them twice as large.
  return iconFrom(":/tools/" + name + ".svg", {static_cast<int>(16 * pixelRatio_)});
}

QIcon Pictures::programIcon() {
  return iconFrom(":/lanmora.svg", {16, 32, 64});
}

}  // namespace lanmora::app
