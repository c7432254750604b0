#include "app/boxes.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>

namespace lanmora::app {

namespace {
// The icon on the left and the close button on the right of a title bar, with their margins.
constexpr int kTitleBarExtras = 120;
}  // namespace

int captionWidth(const QString& caption) {
  // Title bars commonly write their caption in the bold of the desktop's font.
  QFont title = QApplication::font();
  title.setBold(true);
  return QFontMetrics(title).horizontalAdvance(caption) + kTitleBarExtras;
}

void widenForCaption(QDialog& box) {
  // A box sets its own width from its contents; a row of the wanted width at the end of its
  // layout widens it. An input box makes its layout only when it is first measured.
  box.sizeHint();
  auto* spacer =
      new QSpacerItem(captionWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
  } else if (auto* column = qobject_cast<QBoxLayout*>(box.layout())) {
    column->addSpacerItem(spacer);
  } else {
    delete spacer;
    box.setMinimumWidth(captionWidth(box.windowTitle()));
  }
}

void showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                 const QString& text) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  widenForCaption(box);
  box.exec();
}

}  // namespace lanmora::app
