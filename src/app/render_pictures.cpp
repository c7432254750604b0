// lanmora-render-pictures: the program's SVG pictures as PNGs, for a build of the desktop program
// whose Qt has no Svg module (the Windows build). Runs on the building machine, with its Qt.
//   lanmora-render-pictures SOURCE_DIR OUT_DIR FILE.svg...
// renders each SOURCE_DIR/FILE.svg at its own size into OUT_DIR/FILE.png and at twice that size
// into OUT_DIR/FILE@2x.png, and writes OUT_DIR/lanmora.qrc, the resource list of them all.
//   lanmora-render-pictures --icon FILE.svg OUT.ico
// writes a Windows icon of the picture at the sizes Explorer and the Start menu show.
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QtEndian>
#include <array>
#include <iostream>

namespace {

QImage render(QSvgRenderer& renderer, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  painter.end();
  return image;
}

bool fail(const QString& text) {
  std::cerr << "lanmora-render-pictures: " << text.toStdString() << "\n";
  return false;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    return fail("cannot write " + path);
  }
  return true;
}

QByteArray png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

bool renderAll(const QString& source, const QString& out, const QStringList& files) {
  QString list = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n";
  for (const QString& file : files) {
    QSvgRenderer renderer(QDir(source).filePath(file));
    if (!renderer.isValid()) return fail("cannot read " + QDir(source).filePath(file));
    const QString base = file.chopped(QStringLiteral(".svg").size());
    const QSize size = renderer.defaultSize();
    if (!QDir(out).mkpath(QFileInfo(base).path())) return fail("cannot make folders in " + out);
    for (int ratio : {1, 2}) {
      const QString name = base + (ratio == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png"));
      if (!writeFile(QDir(out).filePath(name), png(render(renderer, size * ratio)))) return false;
      list += "    <file>" + name + "</file>\n";
    }
  }
  list += "  </qresource>\n</RCC>\n";
  return writeFile(QDir(out).filePath("lanmora.qrc"), list.toUtf8());
}

// An icon file whose images are PNGs, which Windows reads since Vista.
bool writeIcon(const QString& svg, const QString& out) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return fail("cannot read " + svg);
  constexpr std::array kSizes = {16, 24, 32, 48, 64, 256};
  QByteArray header(6 + 16 * static_cast<int>(kSizes.size()), '\0');
  QByteArray images;
  auto put16 = [&header](int at, int value) {
    qToLittleEndian<quint16>(static_cast<quint16>(value), header.data() + at);
  };
  auto put32 = [&header](int at, qsizetype value) {
    qToLittleEndian<quint32>(static_cast<quint32>(value), header.data() + at);
  };
  put16(2, 1);  // an icon, not a cursor
  put16(4, static_cast<int>(kSizes.size()));
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    const int size = kSizes[i];
    const QByteArray image = png(render(renderer, QSize(size, size)));
    const int entry = 6 + 16 * static_cast<int>(i);
    header[entry] = static_cast<char>(size == 256 ? 0 : size);  // 0 stands for 256
    header[entry + 1] = static_cast<char>(size == 256 ? 0 : size);
    put16(entry + 4, 1);   // colour planes
    put16(entry + 6, 32);  // bits per pixel
    put32(entry + 8, image.size());
    put32(entry + 12, header.size() + images.size());
    images += image;
  }
  return writeFile(out, header + images);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  QStringList arguments = QGuiApplication::arguments();
  if (arguments.size() == 4 && arguments[1] == "--icon") {
    return writeIcon(arguments[2], arguments[3]) ? 0 : 1;
  }
  if (arguments.size() < 4) {
    std::cerr << "usage: lanmora-render-pictures SOURCE_DIR OUT_DIR FILE.svg...\n"
                 "       lanmora-render-pictures --icon FILE.svg OUT.ico\n";
    return 2;
  }
  return renderAll(arguments[1], arguments[2], arguments.mid(3)) ? 0 : 1;
}
