// The picture of the room drawn: the histogram of the class's totals in their five bands, and a
// bar for each requirement of the exam showing how many students met it, the most missed at the
// top. The same drawing fills the window's picture and the page the report carries after its
// lines.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QWidget>

#include "station/room_picture.h"

namespace lanmora::station {

// Draws `picture` into `area` (in the painter's units; the fonts in points, so a page and a
// screen look alike).
void paintRoomPicture(QPainter& painter, const QRectF& area, const RoomPicture& picture);

class PictureView : public QWidget {
 public:
  explicit PictureView(QWidget* parent = nullptr);
  void show(RoomPicture picture);
  const RoomPicture& picture() const { return picture_; }
  QSize sizeHint() const override { return {520, 420}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  RoomPicture picture_;
};

}  // namespace lanmora::station
