#include "app/console_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "app/fake_console.h"
#include "core/temporary_folder.h"
#include "support/fake_shell.h"

namespace lanmora::app {
namespace {

using testing::FakeConsole;
using testing::FakeShell;
using Log = std::vector<std::string>;

TEST(ConsoleView, KeepsTheDocumentInStepWithTheRows) {
  struct Step {
    Rows rows;
    const char* text;
  };
  // Each step starts from the one before: typing, Enter, output below, a cleared screen.
  const Step steps[] = {
      {{"<Quidway>"}, "<Quidway>"},
      {{"<Quidway>sys"}, "<Quidway>sys"},
      {{"<Quidway>sys", ""}, "<Quidway>sys\n"},
      {{"<Quidway>sys", "[Quidway]"}, "<Quidway>sys\n[Quidway]"},
      {{"<Quidway>sys", "[Quidway]", "?", "[Quidway]"}, "<Quidway>sys\n[Quidway]\n?\n[Quidway]"},
      {{"<Quidway>sys", "[Quidway]x"}, "<Quidway>sys\n[Quidway]x"},
      {{"<Quidway>sys"}, "<Quidway>sys"},
      {{"rommon>"}, "rommon>"},
      {{}, ""},
      {{"", "PCA login: "}, "\nPCA login: "},
  };
  ConsoleView view;
  for (const Step& step : steps) {
    view.showRows(step.rows);
    EXPECT_EQ(view.toPlainText().toStdString(), step.text);
    EXPECT_TRUE(view.textCursor().atEnd()) << step.text;
    EXPECT_FALSE(view.textCursor().hasSelection());
  }
}

class ConsoleWindowTest : public ::testing::Test {
 protected:
  ConsoleWindowTest() : program_({folder_.path(), &shell_}) {}

  std::unique_ptr<ConsoleWindow> makeWindow(bool interactive) {
    auto window = std::make_unique<ConsoleWindow>(
        model_, program_,
        [this](const Action& action) {
          action();
          window_->refresh();
        },
        interactive);
    window_ = window.get();
    return window;
  }

  TemporaryFolder folder_;
  FakeShell shell_;
  Program program_;
  FakeConsole model_;
  ConsoleWindow* window_ = nullptr;
};

TEST_F(ConsoleWindowTest, ForwardsKeyDownAndKeyUpAndShowsTheResult) {
  auto window = makeWindow(true);
  ConsoleView& view = window->view();
  QTest::keyClick(&view, Qt::Key_S);
  QTest::keyClick(&view, Qt::Key_Question, Qt::ShiftModifier, 0);
  QTest::keyClick(&view, Qt::Key_Return);
  QTest::keyClick(&view, Qt::Key_P, Qt::ControlModifier);
  // The modifier keys go down and up too, as on a person's keyboard.
  EXPECT_EQ(model_.log, (Log{"down 83 's'", "up 83 's'", "down 16 shift", "down 191 shift '?'",
                             "up 191 shift '?'", "up 16", "down 13", "up 13", "down 17 ctrl",
                             "down 80 ctrl", "up 80 ctrl", "up 17"}));
  EXPECT_EQ(view.toPlainText().toStdString(), "s?\n");
  EXPECT_TRUE(view.textCursor().atEnd());
}

TEST_F(ConsoleWindowTest, AHeldKeyRepeatsOnlyItsKeyDown) {
  auto window = makeWindow(true);
  ConsoleView& view = window->view();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x", false);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x", true);
  QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x", true);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x", false);
  for (QKeyEvent* event : {&press, &repeatRelease, &repeat, &release}) {
    QApplication::sendEvent(&view, event);
  }
  EXPECT_EQ(model_.log, (Log{"down 88 'x'", "down 88 'x'", "up 88 'x'"}));
  EXPECT_EQ(view.toPlainText().toStdString(), "xx");
}

TEST_F(ConsoleWindowTest, InputMethodTextArrivesKeyByKey) {
  auto window = makeWindow(true);
  QInputMethodEvent event;
  event.setCommitString(QString::fromUtf8("中a"));
  QApplication::sendEvent(&window->view(), &event);
  EXPECT_EQ(model_.log, (Log{"down 0 '中'", "up 0 '中'", "down 65 'a'", "up 65 'a'"}));
  EXPECT_EQ(window->view().toPlainText().toStdString(), "中a");
}

// A mouse drag selects, Ctrl+Shift+C copies the selection and Ctrl+Shift+V hands the clipboard
// to whoever types it; neither key reaches the console (nor counts as one of its keystrokes),
// and Ctrl+C stays the console's own.
TEST_F(ConsoleWindowTest, CopyAndPasteAreTheWindowsOwnKeys) {
  auto window = makeWindow(true);
  model_.terminal.setRows({"<Quidway>display version", "VRP software"});
  model_.windowFrame.visible = true;
  window->refresh();
  ConsoleView& view = window->view();
  std::string pasted;
  window->onPaste = [&](Console&, const std::string& text) { pasted = text; };

  QPoint start = view.cursorRect(QTextCursor(view.document()->findBlockByNumber(0))).center();
  QTextCursor end(view.document()->findBlockByNumber(1));
  end.movePosition(QTextCursor::EndOfBlock);
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, start);
  QTest::mouseMove(view.viewport(), view.cursorRect(end).center());
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.cursorRect(end).center());
  ASSERT_TRUE(view.textCursor().hasSelection());

  model_.log.clear();
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "<Quidway>display version\nVRP software");
  QGuiApplication::clipboard()->setText(QStringLiteral("sys\nsysname R1\n"));
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(pasted, "sys\nsysname R1\n");
  // Only the modifiers' presses went to the console, which cannot know yet what they begin;
  // their releases end the window's key, which the keystroke count does not see.
  EXPECT_EQ(model_.log,
            (Log{"down 16 shift", "down 17 shift ctrl", "down 16 shift", "down 17 shift ctrl"}));
  // Escape is no key of the console's either.
  QTest::keyClick(&view, Qt::Key_Escape);
  EXPECT_EQ(model_.log.size(), 4u);

  // A key that types ends the selection: the caret is back at the end.
  model_.log.clear();
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(model_.log, (Log{"down 17 ctrl", "down 67 ctrl", "up 67 ctrl", "up 17"}));
  EXPECT_FALSE(view.textCursor().hasSelection());
  EXPECT_TRUE(view.textCursor().atEnd());
}

// The context menu copies, pastes and selects the whole screen; a key typed after ends the
// selection.
TEST_F(ConsoleWindowTest, TheContextMenuSelectsAllToCopyIt) {
  auto window = makeWindow(true);
  model_.terminal.setRows({"<Quidway>display version", "VRP software", "<Quidway>"});
  model_.windowFrame.visible = true;
  window->refresh();
  ConsoleView& view = window->view();
  QMenu menu;
  view.addContextItems(menu);
  std::vector<std::string> items;
  for (QAction* action : menu.actions())
    items.push_back(action->text().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"复制(&C)", "粘贴(&V)", "全选(&A)"}));

  menu.actions()[2]->trigger();
  ASSERT_TRUE(view.textCursor().hasSelection());
  // Opened again, the menu copies the selection.
  QMenu again;
  view.addContextItems(again);
  ASSERT_TRUE(again.actions()[0]->isEnabled());
  again.actions()[0]->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "<Quidway>display version\nVRP software\n<Quidway>");
  QTest::keyClick(&view, Qt::Key_D);
  EXPECT_FALSE(view.textCursor().hasSelection());
  EXPECT_TRUE(view.textCursor().atEnd());
}

TEST_F(ConsoleWindowTest, FollowsTheModelsFrameFromWhereThePersonPutTheWindow) {
  auto window = makeWindow(true);
  model_.windowFrame = {"ROA Terminal ", 100, 50, 450, 680, true};
  window->refresh();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), "ROA Terminal ");
  EXPECT_EQ(window->pos(), QPoint(100, 50));
  // The frame's borders and title bar are not client area.
  EXPECT_EQ(window->size(), QSize(446, 646));

  // A long line widens the window and moves it left.
  model_.windowFrame.width = 458;
  model_.windowFrame.left = 88;
  window->refresh();
  EXPECT_EQ(window->pos(), QPoint(88, 50));
  EXPECT_EQ(window->width(), 454);

  // Moved by the person, the window keeps its place; the next widening moves it from there.
  window->move(300, 60);
  model_.windowFrame.left = 82;
  model_.windowFrame.width = 466;
  window->refresh();
  EXPECT_EQ(window->pos(), QPoint(294, 60));
  EXPECT_EQ(window->width(), 462);

  model_.windowFrame.visible = false;
  window->refresh();
  EXPECT_FALSE(window->isVisible());
}

// The typing line stays in view when the person makes the window shorter; a view scrolled back
// to read stays where it was.
TEST_F(ConsoleWindowTest, AShorterWindowKeepsTheTypingLineInView) {
  auto window = makeWindow(true);
  Rows rows;
  for (int i = 0; i < 80; ++i)
    rows.push_back("[Quidway]display version " + std::to_string(i));
  model_.terminal.setRows(rows);
  model_.windowFrame = {"ROA Terminal ", 100, 50, 450, 680, true};
  window->refresh();
  QApplication::processEvents();
  ConsoleView& view = window->view();
  auto typingLineShown = [&view] {
    QTextCursor end(view.document());
    end.movePosition(QTextCursor::End);
    return view.viewport()->rect().contains(view.cursorRect(end));
  };
  ASSERT_TRUE(typingLineShown());
  window->resize(446, 300);
  QApplication::processEvents();
  EXPECT_TRUE(typingLineShown());

  view.verticalScrollBar()->setValue(10);
  window->resize(446, 250);
  QApplication::processEvents();
  EXPECT_EQ(view.verticalScrollBar()->value(), 10);
}

TEST_F(ConsoleWindowTest, TheCloseButtonClosesTheModel) {
  auto window = makeWindow(true);
  model_.windowFrame.visible = true;
  window->refresh();
  window->close();
  EXPECT_EQ(model_.log, (Log{"close"}));
  EXPECT_FALSE(window->isVisible());
}

TEST_F(ConsoleWindowTest, ActivationActivatesTheModel) {
  auto window = makeWindow(true);
  program_.addConsole(DeviceKind::Router, model_, [](const std::string&) {});
  model_.windowFrame.visible = true;
  window->refresh();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_EQ(model_.log, (Log{"activate"}));
  EXPECT_EQ(program_.activeConsole(), &model_);
}

TEST_F(ConsoleWindowTest, WhileAScriptPlaysTheWindowOnlyShowsTheModel) {
  auto window = makeWindow(false);
  model_.windowFrame.visible = true;
  model_.terminal.setText("<Quidway>");
  window->refresh();
  QTest::keyClick(&window->view(), Qt::Key_A);
  window->close();
  EXPECT_TRUE(model_.log.empty());
  EXPECT_EQ(window->view().toPlainText().toStdString(), "<Quidway>");
}

}  // namespace
}  // namespace lanmora::app
