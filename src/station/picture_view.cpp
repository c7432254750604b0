/*
 * Draws the class's results with QPainter, as a histogram of totals and a list of bars, one per
 * requirement. paintRoomPicture() picks a layout from the shape of the area, then gives each half
 * its own rectangle, and the halves measure their fonts to place everything inside it. The widget
 * only keeps a copy of the picture and calls that same function whenever Qt asks for a repaint.
 * Nothing is computed from the students here: counts, bands and order are taken as the picture
 * holds them.
 */
#include "station/picture_view.h"

#include <QFontMetricsF>
#include <algorithm>

#include "app/qt_text.h"

namespace lanmora::station {

namespace {

constexpr std::string_view kTotalsTitle = "全班成绩分布";
constexpr std::string_view kRequirementsTitle = "各项要求的完成情况（未完成最多的在前）";
constexpr std::string_view kRescoreFirst = "重新计分后，这里显示每项要求有多少学生完成。";
constexpr std::string_view kNoTotals = "还没有带成绩的作业。";
constexpr std::string_view kMore = "…… 还有 %1 项";

// Indexed by band, together with `picture.bands` and `kBandNames`, so all three must keep the same
// order and have five entries.
const QColor kBandColours[5] = {QColor(0x2e, 0x7d, 0x32), QColor(0x66, 0xbb, 0x6a),
                                QColor(0xc0, 0xca, 0x33), QColor(0xff, 0xa7, 0x26),
                                QColor(0xe5, 0x39, 0x35)};

QFont pictureFont(qreal points, bool bold = false) {
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Works from the outside in: the heading and the text sizes decide the margins, and what is left
// becomes the plot, on which both scale and bars are laid.
void paintTotals(QPainter& painter, const QRectF& area, const RoomPicture& picture) {
  painter.setFont(pictureFont(11, true));
  QFontMetricsF title(painter.font());
  // Each arg() fills the lowest-numbered marker still left, so the number of students must come
  // before the average.
  QString heading =
      app::qt(kTotalsTitle) +
      QStringLiteral("（%1 人，平均 %2 分）").arg(picture.students).arg(picture.average);
  painter.setPen(Qt::black);
  painter.drawText(QRectF(area.left(), area.top(), area.width(), title.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, heading);
  painter.setFont(pictureFont(9));
  QFontMetricsF small(painter.font());
  // Starts as a point at the top left corner; setRight() and setBottom() then stretch it without
  // moving that corner. The left margin holds a number of three digits, the bottom one the band
  // names.
  QRectF plot(area.left() + small.horizontalAdvance(QStringLiteral("000")) + 6,
              area.top() + title.height() * 1.6, 0, 0);
  plot.setRight(area.right() - 4);
  plot.setBottom(area.bottom() - small.height() * 1.6);
  // In an area too small for a plot only the heading is drawn; a negative size would turn the bars
  // over.
  if (plot.height() <= 0 || plot.width() <= 0) return;
  // At least 1, since the heights below are divided by it and a class without totals has only
  // empty bands.
  std::size_t most =
      std::max<std::size_t>(1, *std::max_element(picture.bands.begin(), picture.bands.end()));
  // The axis and its scale: whole students.
  painter.setPen(QColor(0x61, 0x61, 0x61));
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
  // A fifth of the largest band, rounded up, so the scale has at most six labels. For 12 students
  // the step is (12 + 4) / 5 = 3, giving 0, 3, 6, 9 and 12; for 4 it is 1.
  std::size_t step = std::max<std::size_t>(1, (most + 4) / 5);
  for (std::size_t value = 0; value <= most; value += step) {
    qreal y = plot.bottom() - plot.height() * static_cast<qreal>(value) / static_cast<qreal>(most);
    painter.setPen(QColor(0xe0, 0xe0, 0xe0));
    // No grid line at zero, where the axis already runs.
    if (value > 0) painter.drawLine(QPointF(plot.left() + 1, y), QPointF(plot.right(), y));
    painter.setPen(QColor(0x61, 0x61, 0x61));
    painter.drawText(
        QRectF(area.left(), y - small.height() / 2, plot.left() - area.left() - 4, small.height()),
        Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
  }
  qreal slot = plot.width() / 5;
  for (std::size_t band = 0; band < 5; ++band) {
    qreal height =
        plot.height() * static_cast<qreal>(picture.bands[band]) / static_cast<qreal>(most);
    // A bar takes the middle 64% of its slot, with 18% free on either side. The count above it
    // steps back by the same 18% to be centred over the whole slot.
    QRectF bar(plot.left() + slot * static_cast<qreal>(band) + slot * 0.18, plot.bottom() - height,
               slot * 0.64, height);
    painter.fillRect(bar, kBandColours[band]);
    painter.setPen(Qt::black);
    painter.drawText(
        QRectF(bar.left() - slot * 0.18, bar.top() - small.height() - 2, slot, small.height()),
        Qt::AlignCenter, QString::number(picture.bands[band]));
    painter.drawText(QRectF(plot.left() + slot * static_cast<qreal>(band), plot.bottom() + 3, slot,
                            small.height()),
                     Qt::AlignCenter, app::qt(kBandNames[band]));
  }
  // The axes stay, with the note in the middle of the empty plot.
  if (picture.students == 0) {
    painter.setPen(QColor(0x75, 0x75, 0x75));
    painter.drawText(plot, Qt::AlignCenter, app::qt(kNoTotals));
  }
}

// Draws the requirements in the order they come in. Nothing is sorted here, so the list must
// arrive with the most missed first for the heading to hold and for the cut at the end to drop the
// least missed.
void paintRequirements(QPainter& painter, const QRectF& area, const RoomPicture& picture) {
  painter.setFont(pictureFont(11, true));
  QFontMetricsF title(painter.font());
  painter.setPen(Qt::black);
  painter.drawText(QRectF(area.left(), area.top(), area.width(), title.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, app::qt(kRequirementsTitle));
  painter.setFont(pictureFont(9));
  QFontMetricsF small(painter.font());
  QRectF list(area.left(), area.top() + title.height() * 1.5, area.width(),
              area.height() - title.height() * 1.5);
  // Without a rescore there are no counts to show, so a hint takes the place of the list.
  if (!picture.rescored) {
    painter.setPen(QColor(0x75, 0x75, 0x75));
    painter.drawText(list, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, app::qt(kRescoreFirst));
    return;
  }
  qreal line = small.height() * 1.35;
  // At least one line, even when the area is lower than a line; this also keeps `fit - 1` below
  // from wrapping around.
  auto fit = static_cast<std::size_t>(std::max(1.0, list.height() / line));
  std::size_t shown = picture.requirements.size();
  // With 12 requirements and room for 10 lines, 9 bars are drawn and the tenth line tells of the 3
  // others. With room for one line, only that note is drawn.
  if (shown > fit) shown = fit - 1;  // the last line says how many more there are
  // The labels get the width of 26 letters M but no more than 45% of the list, so that bars remain
  // in a narrow area; longer texts are cut with an ellipsis.
  qreal labelWidth = std::min(list.width() * 0.45, small.horizontalAdvance(QString(26, 'M')));
  qreal countWidth = small.horizontalAdvance(QStringLiteral("000/000"));
  QRectF bars(list.left() + labelWidth + 8, list.top(), 0, 0);
  bars.setRight(list.right() - countWidth - 8);
  for (std::size_t i = 0; i < shown; ++i) {
    const RequirementCount& count = picture.requirements[i];
    qreal y = list.top() + line * static_cast<qreal>(i);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(list.left(), y, labelWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                     small.elidedText(app::qt(count.requirement), Qt::ElideRight, labelWidth));
    // The full bar is painted first in the colour of the missed part, and the met share goes over
    // it, so what stays visible on the right is who missed it.
    QRectF whole(bars.left(), y + line * 0.18, bars.width(), line * 0.64);
    painter.fillRect(whole, QColor(0xef, 0xd0, 0xcd));
    // A requirement that counts for nobody gets an empty bar instead of a division by zero.
    qreal share = count.of == 0 ? 0 : static_cast<qreal>(count.met) / static_cast<qreal>(count.of);
    QRectF met(whole.left(), whole.top(), whole.width() * share, whole.height());
    painter.fillRect(met, QColor(0x43, 0xa0, 0x47));
    painter.drawText(QRectF(bars.right() + 8, y, countWidth, line),
                     Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1/%2").arg(count.met).arg(count.of));
  }
  if (shown < picture.requirements.size()) {
    painter.setPen(QColor(0x61, 0x61, 0x61));
    painter.drawText(
        QRectF(list.left(), list.top() + line * static_cast<qreal>(shown), list.width(), line),
        Qt::AlignLeft | Qt::AlignVCenter,
        app::qt(kMore).replace(QStringLiteral("%1"),
                               QString::number(picture.requirements.size() - shown)));
  }
}

}  // namespace

// save() and restore() enclose everything, so the caller's font, pen and render hints come back
// unchanged.
void paintRoomPicture(QPainter& painter, const QRectF& area, const RoomPicture& picture) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  constexpr qreal kGap = 16;
  // An area of 900 by 400 is wide (900 > 600): the histogram gets 378, the gap 32 and the
  // requirements the other 490.
  if (area.width() > area.height() * 1.5) {
    // A wide area (the window's tab): the histogram beside the requirements.
    qreal totalsWidth = area.width() * 0.42;
    paintTotals(painter, QRectF(area.left(), area.top(), totalsWidth, area.height()), picture);
    paintRequirements(painter,
                      QRectF(area.left() + totalsWidth + kGap * 2, area.top(),
                             area.width() - totalsWidth - kGap * 2, area.height()),
                      picture);
  } else {
    // A tall one (a page): the histogram above them.
    qreal totalsHeight = std::min(area.height() * 0.4, area.width() * 0.6);
    paintTotals(painter, QRectF(area.left(), area.top(), area.width(), totalsHeight), picture);
    paintRequirements(painter,
                      QRectF(area.left(), area.top() + totalsHeight + kGap, area.width(),
                             area.height() - totalsHeight - kGap),
                      picture);
  }
  painter.restore();
}

// Qt fills the widget with the palette's window colour before paintEvent(), and paintRoomPicture()
// relies on that, as it paints no background of its own.
PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

// Hides QWidget::show() by its name but does not make the widget visible: it stores the picture
// and asks for a repaint, which comes later from the event loop.
void PictureView::show(RoomPicture picture) {
  picture_ = std::move(picture);
  update();
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintRoomPicture(painter, QRectF(rect()).adjusted(12, 10, -12, -10), picture_);
}

}  // namespace lanmora::station
