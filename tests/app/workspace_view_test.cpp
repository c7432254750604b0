/*
 * Sends made-up mouse and key events to the workspace view and checks what they leave in the
 * model, the store and the painted picture. The view hands its actions to the fixture's callback,
 * which dispatches them to the lab and refreshes the view, so an event's effect can be checked on
 * the next line. Tests that change the workspace directly go round that callback and call refresh
 * themselves where the view has to follow.
 */
#include "app/workspace_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "core/temporary_folder.h"
#include "support/fake_shell.h"

namespace lanmora::app {
namespace {

using testing::FakeShell;

class WorkspaceViewTest : public ::testing::Test {
 protected:
  // The callback uses view_, which is still being built here, so it must not be called before the
  // constructor is done.
  WorkspaceViewTest()
      : program_({folder_.path(), &shell_}),
        view_(
            program_,
            [this](const Action& action) {
              program_.lab().dispatch(action);
              view_.refresh();
            },
            true) {
    view_.resize(792, 546);
  }

  Workspace& workspace() { return program_.workspace(); }
  Store& store() { return program_.lab().store(); }
  // The name must exist, as the result of find is dereferenced unchecked. A deleted device can
  // still be asked for: it stays in the model with visible false.
  const Element& element(const char* name) { return *workspace().find(name); }

  // As in Qt's own events, held is the state after the event: a press includes its button, a
  // release no longer does, and a move has no button of its own but the left one held.
  void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(view_.mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&view_, &event);
  }
  void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    send(QEvent::MouseButtonPress, at, button, button);
  }
  void move(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
  void release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
  }
  void click(QPoint at) {
    press(at);
    release(at);
  }
  // Lets the drawing timer run, as a person's next look at the screen would.
  void drawingPass() { workspace().drawingTimerFired(); }

  // The order matters: the program needs the folder and the shell, the view needs the program.
  TemporaryFolder folder_;
  FakeShell shell_;
  Program program_;
  WorkspaceView view_;
};

TEST_F(WorkspaceViewTest, TwoClicksCableTwoPortsAndTheLineIsPaintedRed) {
  workspace().addRouter();
  workspace().addSwitch();
  // Router A stands at (104, 48): f0's picture at +41, +21; switch A at (360, 69): f1 at +39, +17.
  click(QPoint(104 + 41 + 5, 48 + 21 + 5));
  EXPECT_EQ(workspace().pendingEnd(), "ROAf0");
  click(QPoint(360 + 39 + 5, 69 + 17 + 5));
  // The two ends are not stored alike: the router's entry has an f after the port's name, the
  // switch's entry is the plain name.
  EXPECT_EQ(store().readString("ROA", "ROAf0 to"), "SWAf1f");
  EXPECT_EQ(store().readString("SWA", "SWAf1 to"), "ROAf0");
  EXPECT_FALSE(element("ROAf0").visible);
  EXPECT_FALSE(element("SWAf1").visible);

  drawingPass();
  // The drawing pass ran on the workspace itself, not through the callback, so the view is
  // refreshed before it is grabbed.
  view_.refresh();
  QImage picture = view_.grab().toImage();
  // The line runs from (155, 76) to (409, 93); halfway it crosses empty workspace.
  EXPECT_EQ(QColor(picture.pixel(282, 84)), QColor(255, 0, 0));
  // The banner went with the drawing pass: its place shows the workspace again.
  EXPECT_EQ(QColor(picture.pixel(200, 230)), kWorkspaceBackground);
}

TEST_F(WorkspaceViewTest, ADragMovesTheDeviceAndItsCompanionsAndTheReleaseWritesAnchors) {
  workspace().addRouter();
  press(QPoint(110, 50));  // on the router's left end, away from every port
  move(QPoint(120, 55));
  move(QPoint(130, 60));
  release(QPoint(130, 60));
  // From the press at (110, 50) to (130, 60) is 20 right and 10 down: the router goes from (104,
  // 48) to (124, 58).
  EXPECT_EQ(element("ROA").rect.left, 124);
  EXPECT_EQ(element("ROA").rect.top, 58);
  EXPECT_EQ(element("ROAs1").rect.left, 124 + 123);
  EXPECT_EQ(element("LRA").rect.top, 58 - 16);
  // The anchor lies 51 right of and 28 below the router's corner: 124 + 51 = 175 and 58 + 28 = 86.
  EXPECT_EQ(store().readString("ROA", "ROAf0x"), "175");
  EXPECT_EQ(store().readString("ROA", "ROAf0y"), "86");
}

TEST_F(WorkspaceViewTest, ARightPressAsksAndDeletesOnOk) {
  workspace().addHost();
  workspace().addHost();
  // Answers are taken in order: the first question is refused and host A stays, the second is
  // accepted and host B goes.
  shell_.answers = {false, true};
  press(QPoint(610, 200), Qt::RightButton);  // host A
  EXPECT_TRUE(element("PCA").visible);
  press(QPoint(610, 264), Qt::RightButton);  // host B
  EXPECT_FALSE(element("PCB").visible);
  EXPECT_EQ(shell_.questions, (std::vector<std::string>{"删掉该设备吗?", "删掉该设备吗?"}));
}

TEST_F(WorkspaceViewTest, ADoubleClickOpensTheConsoleAndAClickOnNothingDropsThePendingEnd) {
  std::vector<std::string> opened;
  program_.lab().hooks.openConsole = [&](const std::string& tag) { opened.push_back(tag); };
  workspace().addSwitch();
  QPoint onSwitch(370, 75);
  press(onSwitch);
  release(onSwitch);
  // Qt reports a double click as press, release, double click, release; the console must open once
  // for the whole sequence.
  send(QEvent::MouseButtonDblClick, onSwitch, Qt::LeftButton, Qt::LeftButton);
  release(onSwitch);
  EXPECT_EQ(opened, (std::vector<std::string>{"SWA"}));

  click(QPoint(360 + 39 + 5, 69 + 17 + 5));
  EXPECT_EQ(workspace().pendingEnd(), "SWAf1");
  click(QPoint(300, 500));
  EXPECT_EQ(workspace().pendingEnd(), "");
}

TEST_F(WorkspaceViewTest, AnnotationsTakeTypingAndDragThroughTheModel) {
  workspace().addAnnotation();
  view_.refresh();
  AnnotationBox* box = view_.annotation("Edit0");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisibleTo(&view_));
  EXPECT_EQ(box->geometry(), QRect(8, 40, 70, 15));
  QTest::keyClicks(box, "R1-s0");
  EXPECT_EQ(element("Edit0").text, "R1-s0");

  QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // The box was gripped at (5, 5), so (25, 15) moves it by (20, 10), from (8, 40) to (28, 50).
  QMouseEvent drag(QEvent::MouseMove, QPointF(25, 15), QPointF(box->mapToGlobal(QPoint(25, 15))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &drag);
  // Positions are relative to the box, which has moved by now: (5, 5) is the same spot of the
  // workspace as (25, 15) was before.
  QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(element("Edit0").rect.left, 28);
  EXPECT_EQ(element("Edit0").rect.top, 50);
  EXPECT_EQ(box->geometry().topLeft(), QPoint(28, 50));
  EXPECT_EQ(box->text().toStdString(), "R1-s0");
}

}  // namespace
}  // namespace lanmora::app
