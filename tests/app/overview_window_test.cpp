#include "app/overview_window.h"

#include <gtest/gtest.h>

#include "program/program.h"
#include "support/fake_shell.h"
#include "support/temp_folder.h"

namespace lanmora::app {
namespace {

using testing::FakeShell;
using testing::TempFolder;

TEST(OverviewWindow, ShowsTheModelsLinesAndClosesWithIt) {
  TempFolder folder;
  FakeShell shell;
  Program program({folder.path(), &shell});
  ConfigurationOverview& overview = program.workspace().overview();
  OverviewWindow window(
      overview, [&](const Action& action) { action(); }, true);
  EXPECT_EQ(window.windowTitle().toStdString(), "图中设备IP地址");
  EXPECT_FALSE(window.isVisible());

  program.lab().store().writeString("PCB", "PCB ip", "10.0.0.2 255.0.0.0");
  overview.show();
  window.refresh();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.pos(), QPoint(1, 2));
  EXPECT_EQ(window.text().toPlainText().toStdString(),
            "PCB: 10.0.0.2 255.0.0.0\n\n源VLan:   目标VLan: ");

  window.close();
  EXPECT_FALSE(overview.shown());
}

}  // namespace
}  // namespace lanmora::app
