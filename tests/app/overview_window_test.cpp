/*
 * Checks the configuration overview and the explanation window reached from it. The first test
 * joins an overview window to a bare program model and passes actions straight through, so it
 * refreshes by hand. The second uses the whole desktop, where a click on the button is enough to
 * bring up the other window. In both, device addresses are written directly to the lab's store
 * instead of being typed at a console.
 */
#include "app/overview_window.h"

#include <gtest/gtest.h>

#include "app/desktop.h"
#include "core/temporary_folder.h"
#include "engine/reachability.h"
#include "program/program.h"
#include "support/fake_shell.h"
#include "support/free_ports.h"

namespace lanmora::app {
namespace {

using testing::FakeShell;

TEST(OverviewWindow, ShowsTheModelsLinesAndClosesWithIt) {
  TemporaryFolder folder;
  FakeShell shell;
  Program program({folder.path(), &shell});
  ConfigurationOverview& overview = program.workspace().overview();
  OverviewWindow window(
      overview, [&](const Action& action) { action(); }, true);
  EXPECT_EQ(window.windowTitle().toStdString(), "图中设备IP地址");
  EXPECT_FALSE(window.isVisible());

  // Written before the overview is shown, so that the line for PCB is there at the first refresh.
  program.lab().store().writeString("PCB", "PCB ip", "10.0.0.2 255.0.0.0");
  overview.show();
  // show() changes only the model; the window appears when it is refreshed.
  window.refresh();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.pos(), QPoint(1, 2));
  EXPECT_EQ(window.text().toPlainText().toStdString(),
            "PCB: 10.0.0.2 255.0.0.0\n\n源VLan:   目标VLan: ");

  // Closing works the other way round: the window reports it to the model through the callback, so
  // the model does not go on believing that it is shown.
  window.close();
  EXPECT_FALSE(overview.shown());
}

// The overview's "为什么?" button explains the last ping of any console in a window of its own.
TEST(OverviewWindow, TheWhyButtonExplainsTheLastPing) {
  TemporaryFolder folder;
  Desktop desktop(testing::withFreeTeacherPort(folder), nullptr);
  Lab& lab = desktop.program().lab();
  lab.store().writeString("PCA", "PCA ip", "10.0.0.2 255.0.0.0");
  // The lab takes the source of a ping from the active console, so PCA is made that console
  // without opening a window.
  lab.activeConsoleKind = ConsoleKind::Host;
  lab.currentHost = "PCA";
  // The ping has to fail and has to run before the click, because the explanation is about the
  // last one. PCA has an address but no cable, which is the deciding step expected below.
  ASSERT_FALSE(pcping(lab, lab.pingSource(), "10.0.0.9"));

  QWidget* why = desktop.window("why");
  ASSERT_NE(why, nullptr);
  EXPECT_FALSE(why->isVisible());
  desktop.overviewWindow().whyButton().click();
  EXPECT_TRUE(why->isVisible());
  EXPECT_EQ(why->windowTitle().toStdString(), "为什么?");
  QString text = dynamic_cast<WhyWindow*>(why)->text().toPlainText();
  // Only the first and last lines are fixed; the steps between them may change without breaking
  // this test.
  EXPECT_TRUE(text.startsWith("问题：从 PCA ping 10.0.0.9")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("决定结果的一步：PCA 没有接线")) << text.toStdString();
}

}  // namespace
}  // namespace lanmora::app
