/*
 * Checks that windowPicture puts a caption bar above the window's own contents.
 */
#include "app/window_picture.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace lanmora::app {
namespace {

TEST(WindowPicture, TheCaptionStandsAboveWhatTheWindowShows) {
  QWidget window;
  window.setWindowTitle("ROA Terminal ");
  window.setStyleSheet("background: rgb(192, 220, 192)");
  window.resize(446, 120);
  window.show();
  QImage picture = windowPicture(window);
  // The caption adds 24 rows to the window's 120: row 2 lies in it, row 100 below it.
  EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(446, 144));
  EXPECT_EQ(QColor(picture.pixel(440, 2)), QColor(47, 79, 127));
  EXPECT_EQ(QColor(picture.pixel(10, 100)), QColor(192, 220, 192));
}

}  // namespace
}  // namespace lanmora::app
