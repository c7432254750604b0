// The guard of the test program (app_test_main.cpp): a box of the live program that would wait
// for an answer fails the test and is closed, so that no test can hang on one; a box that lets
// the program run on is left to the test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "app/desktop.h"
#include "core/temporary_folder.h"
#include "support/free_ports.h"

namespace lanmora::app {
namespace {

TEST(ModalGuard, ABoxThatWouldWaitFailsTheTestAndIsClosed) {
  TemporaryFolder folder;
  Desktop desktop(testing::withFreeTeacherPort(folder), nullptr);
  desktop.showMainWindow();
  EXPECT_NONFATAL_FAILURE(desktop.shell().message("nobody answers this box"),
                          "nobody answers this box");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ModalGuard, ABoxOfItsWindowThatLetsTheProgramRunOnIsLeftOpen) {
  QWidget window;
  window.show();
  QMessageBox box(QMessageBox::Information, "lanmora", "open for its window", QMessageBox::Ok,
                  &window);
  box.open();
  QTest::qWait(300);
  EXPECT_TRUE(box.isVisible());
  box.close();
}

}  // namespace
}  // namespace lanmora::app
