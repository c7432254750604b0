#include "app/pictures.h"

#include <array>
#ifdef LANMORA_PNG_PICTURES
#include <QImage>
#else
#include <QPainter>
#include <QSvgRenderer>
#endif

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

#ifdef LANMORA_PNG_PICTURES
// A Qt without its Svg module (the Windows build) has the pictures as PNGs, rendered from the
// same SVGs when the program was built: NAME.png at their own size and NAME@2x.png at twice it.
QPixmap renderedPicture(const QString& file, QSize size, qreal ratio) {
  ensureRegistered();
  const QString base = file.endsWith(QLatin1String(".svg")) ? file.chopped(4) : file;
  const QSize pixels = size * ratio;
  QImage image(base + QLatin1String(".png"));
  if (pixels.width() > image.width() || pixels.height() > image.height()) {
    image = QImage(base + QLatin1String("@2x.png"));
  }
  if (image.size() != pixels) {
    image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}
#else
QPixmap renderedPicture(const QString& file, QSize size, qreal ratio) {
  ensureRegistered();
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(file);
  QPainter painter(&pixmap);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  painter.end();
  return pixmap;
}
#endif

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
  QPixmap pixmap = renderedPicture(QString::fromLatin1(file.file), file.size, pixelRatio_);
  return rendered_.emplace(picture, pixmap).first->second;
}

namespace {

// An icon drawn at each of the sizes a desktop asks for, without relying on an icon plug-in.
QIcon iconFrom(const QString& file, std::initializer_list<int> sizes) {
  QIcon icon;
  for (int size : sizes)
    icon.addPixmap(renderedPicture(file, QSize(size, size), 1.0));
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
