// The program's pictures (drawn as SVG in resources/), rendered once at the size they are shown
// at and kept.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <map>

namespace lanmora::app {

enum class Picture { Router, Switch, Host, Cloud, EthernetPort, SerialPort };

class Pictures {
 public:
  // Pictures for a screen of this pixel ratio.
  explicit Pictures(qreal pixelRatio = 1.0);

  const QPixmap& picture(Picture picture);
  // A tool-bar picture by its file name in resources/tools ("open", "save" ...).
  QIcon tool(const QString& name);
  static QIcon programIcon();
  qreal pixelRatio() const { return pixelRatio_; }

 private:
  qreal pixelRatio_;
  std::map<Picture, QPixmap> rendered_;
};

// Size at which the workspace shows a picture.
QSize pictureSize(Picture picture);

// One of the program's pictures (":/pictures/router.svg") drawn at `size` for a screen of this
// pixel ratio.
QPixmap renderedPicture(const QString& file, QSize size, qreal ratio);

}  // namespace lanmora::app
