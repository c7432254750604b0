#include "app/workspace_view.h"

#include <QPainter>

#include "app/app_texts.h"

namespace lanmora::app {

namespace {

// The product banner: yellow bold on aqua, 55 points at the classic 96 dots per inch.
constexpr QPoint kBannerPlace(176, 152);
constexpr int kBannerPixels = 73;

}  // namespace

WorkspaceView::WorkspaceView(Program& program, EventRunner run, bool interactive, QWidget* parent)
    : QWidget(parent),
      program_(program),
      run_(std::move(run)),
      interactive_(interactive),
      pictures_(devicePixelRatioF()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
}

void WorkspaceView::refresh() {
  update();
}

void WorkspaceView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kWorkspaceBackground);
  paintBanner(painter);
}

void WorkspaceView::paintBanner(QPainter& painter) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(kBannerPixels);
  font.setBold(true);
  QString text =
      QString::fromUtf8(texts::kBanner.data(), static_cast<qsizetype>(texts::kBanner.size()));
  QFontMetrics metrics(font);
  QRect box(kBannerPlace, QSize(metrics.horizontalAdvance(text), metrics.height()));
  painter.fillRect(box, QColor(0, 255, 255));
  painter.setFont(font);
  painter.setPen(QColor(255, 255, 0));
  painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace lanmora::app
