#include "app/boxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>

namespace lanmora::app {
namespace {

// The program's boxes show their captions whole: the program's name above a short message, the
// share dialog's caption above its short prompt. Shown without waiting, then closed.
TEST(Boxes, AreWideEnoughForTheirCaptions) {
  for (const char* caption : {"Lanmora", "确定概念题和实验题的比例:"}) {
    QString title = QString::fromUtf8(caption);
    QMessageBox message(QMessageBox::Information, title, QStringLiteral("?"), QMessageBox::Ok);
    widenForCaption(message);
    message.show();
    QApplication::processEvents();
    EXPECT_GE(message.width(), captionWidth(title)) << caption;
    message.hide();

    QInputDialog input;
    input.setWindowTitle(title);
    input.setLabelText(QString::fromUtf8("实验题占百分比为:"));
    widenForCaption(input);
    input.show();
    QApplication::processEvents();
    EXPECT_GE(input.width(), captionWidth(title)) << caption;
    input.hide();
  }
}

}  // namespace
}  // namespace lanmora::app
