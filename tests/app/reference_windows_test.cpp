/*
 * Checks the reference windows of the complete desktop: their looks, the menu items and buttons
 * that open them, and what closing one does to the workspace. The windows exist from the start and
 * are only shown and hidden, so typed text and the chosen tab outlast a close. A test finds them
 * by name and shows them through an opener or the shell, then reads the widgets or the workspace
 * model. Each test builds a desktop of its own, so nothing carries over to the next.
 */
#include "app/reference_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabBar>
#include <QTextCursor>
#include <QToolButton>

#include "app/desktop.h"
#include "app/frame.h"
#include "core/temporary_folder.h"
#include "reference/texts.h"
#include "support/free_ports.h"

namespace lanmora::app {
namespace {

class ReferenceWindowsTest : public ::testing::Test {
 protected:
  // The name finds a plain widget; the cast fails both for an unknown name and for a window of
  // another type.
  ReferenceWindow& window(std::string_view name) {
    auto* found = dynamic_cast<ReferenceWindow*>(desktop_.window(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Finds an item by the exact texts of its menu and itself, blanks included. An empty item means
  // the entry of the bar itself, needed for one such as "理论学习" that has no menu to search.
  QAction* menuItem(std::string_view menu, std::string_view item) {
    for (QAction* top : desktop_.mainWindow().menuBar()->actions()) {
      if (top->text().toStdString() != menu) continue;
      if (item.empty()) return top;
      for (QAction* action : top->menu()->actions()) {
        if (action->text().toStdString() == item) return action;
      }
    }
    ADD_FAILURE() << "no menu item " << menu << " " << item;
    return nullptr;
  }
  QToolButton* toolButton(std::string_view hint) {
    for (QToolButton* button : desktop_.mainWindow().toolBar().findChildren<QToolButton*>()) {
      if (button->toolTip().toStdString() == hint) return button;
    }
    ADD_FAILURE() << "no tool button " << hint;
    return nullptr;
  }

  TemporaryFolder folder_;
  // Declared after folder_ because it is built from it, and so destroyed first, while the folder
  // still exists.
  Desktop desktop_{testing::withFreeTeacherPort(folder_), nullptr};
};

TEST_F(ReferenceWindowsTest, MadeHiddenWithTheirCaptionsPlacesAndSizes) {
  struct Case {
    std::string_view name;
    std::string_view caption;
    QPoint place;
    // The outer size with title bar and borders; clientSize turns it into the inner size that
    // QWidget::size() reports.
    QSize frame;
    int tabs;
    bool closeButtonOnly;
  };
  for (const Case& c : {Case{"commands", "命令参考", {154, 6}, {737, 709}, 0, true},
                        Case{"theory", "Form9      理论学习", {170, 88}, {694, 569}, 7, false},
                        Case{"notes", "Help", {348, 149}, {429, 440}, 0, false},
                        Case{"guide", "Form8     使用说明", {248, 162}, {480, 522}, 4, false}}) {
    SCOPED_TRACE(c.name);
    ReferenceWindow& shown = window(c.name);
    EXPECT_FALSE(shown.isVisible());
    EXPECT_EQ(shown.windowTitle().toStdString(), c.caption);
    EXPECT_EQ(shown.pos(), c.place);
    EXPECT_EQ(shown.size(), clientSize(c.frame));
    // A window without tabs has no tab widget at all, which the table writes as 0.
    EXPECT_EQ(shown.tabs() == nullptr ? 0 : shown.tabs()->count(), c.tabs);
    // The flag for the maximize button stands for the whole set: its absence marks a window with
    // only a close button.
    EXPECT_EQ(!shown.windowFlags().testFlag(Qt::WindowMaximizeButtonHint), c.closeButtonOnly);
  }
}

TEST_F(ReferenceWindowsTest, TheNotesAreReadOnlyWhiteOnTheDesktopColourTheOthersTakeTyping) {
  QTextEdit* notes = window("notes").text();
  ASSERT_NE(notes, nullptr);
  EXPECT_TRUE(notes->isReadOnly());
  EXPECT_EQ(notes->palette().color(QPalette::Text), QColor(Qt::white));
  EXPECT_EQ(notes->font().pixelSize(), 16);
  EXPECT_TRUE(notes->toPlainText().startsWith("                     使用说明："));

  QTextEdit* commands = window("commands").text();
  ASSERT_NE(commands, nullptr);
  EXPECT_FALSE(commands->isReadOnly());
  EXPECT_EQ(commands->font().pixelSize(), 13);
  // A block is one paragraph of the document, so each line of the reference text has to become
  // exactly one.
  EXPECT_EQ(commands->document()->blockCount(),
            static_cast<int>(reference::commandReference().size()));
  for (std::string_view name : {"theory", "guide"}) {
    QTextEdit* text = window(name).text();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->isReadOnly());
    // Compared with the application's palette instead of a fixed colour, since the tooltip colour
    // depends on the system's style.
    EXPECT_EQ(text->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::ToolTipBase));
  }
}

TEST_F(ReferenceWindowsTest, OpenersShowTheWindowsInTheStateTheyWereLeftIn) {
  menuItem(" 实验参考(&P) ", "命令提示")->trigger();
  EXPECT_TRUE(window("commands").isVisible());
  menuItem("理论学习", "")->trigger();
  EXPECT_TRUE(window("theory").isVisible());
  menuItem(" 帮  助(&H) ", "使用说明1")->trigger();
  EXPECT_TRUE(window("notes").isVisible());
  menuItem(" 帮  助(&H) ", "使用说明2")->trigger();
  EXPECT_TRUE(window("guide").isVisible());

  // Typing and the tab chosen stay while the window is hidden; nothing is written anywhere.
  ReferenceWindow& theory = window("theory");
  theory.tabs()->setCurrentIndex(3);
  // Typing is imitated by changing the document directly; what matters is that the text is still
  // there after the window was closed.
  theory.text()->append("学生的笔记");
  theory.close();
  EXPECT_FALSE(theory.isVisible());
  menuItem("理论学习", "")->trigger();
  EXPECT_EQ(theory.tabs()->currentIndex(), 3);
  EXPECT_TRUE(theory.text()->toPlainText().endsWith("学生的笔记"));

  // Both were opened from the menus above. Closing them first makes the checks below prove that
  // the buttons show them.
  window("commands").close();
  window("notes").close();
  toolButton("命令说明")->click();
  EXPECT_TRUE(window("commands").isVisible());
  toolButton("使用说明")->click();
  EXPECT_TRUE(window("notes").isVisible());
  toolButton("实验参考")->click();  // no experiments window registered: nothing happens
}

TEST_F(ReferenceWindowsTest, TheExperimentsOpenersShowWhateverWindowStandsForTheExperiments) {
  QWidget experiments;
  // The openers go by the window id, so any widget registered under it will do; a plain one is
  // enough here.
  desktop_.shell().setWindow(WindowId::Experiments, &experiments);
  menuItem(" 实验参考(&P) ", "基本实验")->trigger();
  EXPECT_TRUE(experiments.isVisible());
  experiments.hide();
  toolButton("实验参考")->click();
  EXPECT_TRUE(experiments.isVisible());
  // The widget is a local that dies before the desktop does, so it is taken out of the shell
  // before the pointer goes stale.
  desktop_.shell().setWindow(WindowId::Experiments, nullptr);
}

TEST_F(ReferenceWindowsTest, ClosingAWindowOverTheWorkspaceDrawsTheCablesAgain) {
  Workspace& workspace = desktop_.program().workspace();
  workspace.addRouter();
  for (std::string_view name : {"commands", "notes", "theory", "guide"}) {
    SCOPED_TRACE(name);
    desktop_.shell().showWindow(window(name).id());
    // One click on a port leaves a cable begun with its first end pending. That makes a visible
    // mark: if closing the window redraws the cables, the pending end is gone afterwards.
    desktop_.run([&] { workspace.clickCablingPoint("ROAf0"); });
    ASSERT_EQ(workspace.pendingEnd(), "ROAf0");
    window(name).close();
    // Closing commands or notes drops the pending end, while closing theory or guide has to leave
    // ROAf0 waiting.
    bool overWorkspace = name == "commands" || name == "notes";
    EXPECT_EQ(workspace.pendingEnd().empty(), overWorkspace);
    // Drops an end that is still pending after theory or guide, so that the next click on ROAf0
    // starts a cable again instead of meeting the old one.
    desktop_.run([&] { workspace.clickWorkspace(); });
  }
}

// What each window shows fits it at its size: the theory course's seven tabs in one row with
// no scroll arrows, the usage notes' 22 lines, the usage guide's
// lines wrapped at the box.
TEST_F(ReferenceWindowsTest, TheirContentsFitTheirWindows) {
  ReferenceWindow& theory = window("theory");
  desktop_.shell().showWindow(theory.id());
  QApplication::processEvents();
  QTabBar* tabs = theory.tabs()->tabBar();
  // The bar would show scroll arrows if its tabs needed more width than the tab widget has.
  EXPECT_LE(tabs->sizeHint().width(), theory.tabs()->width());
  // The right edge of the last tab is an inclusive pixel position, so it has to be strictly less
  // than the width.
  EXPECT_LT(tabs->tabRect(tabs->count() - 1).right(), tabs->width());

  ReferenceWindow& notes = window("notes");
  desktop_.shell().showWindow(notes.id());
  QApplication::processEvents();
  QTextEdit* lines = notes.text();
  ASSERT_EQ(lines->document()->blockCount(), 22);
  // A scroll range that ends at 0 means the whole text fits in the view. The cursor check below
  // confirms it for the last line.
  EXPECT_EQ(lines->verticalScrollBar()->maximum(), 0);
  QTextCursor end(lines->document());
  end.movePosition(QTextCursor::End);
  EXPECT_TRUE(lines->viewport()->rect().contains(lines->cursorRect(end)));

  ReferenceWindow& guide = window("guide");
  desktop_.shell().showWindow(guide.id());
  // The tabs share one text box, so each is selected and laid out before its width is measured; a
  // single long line on any tab would give the box a horizontal range.
  for (int tab = 0; tab < guide.tabs()->count(); ++tab) {
    guide.tabs()->setCurrentIndex(tab);
    QApplication::processEvents();
    EXPECT_EQ(guide.text()->horizontalScrollBar()->maximum(), 0) << tab;
  }
}

TEST_F(ReferenceWindowsTest, TheExitCommandClosesThemAll) {
  // Shown first, because windows that start hidden would pass the check below even if the exit did
  // nothing to them.
  for (std::string_view name : {"commands", "theory", "notes", "guide"})
    desktop_.shell().showWindow(window(name).id());
  desktop_.program().exitProgram();
  for (std::string_view name : {"commands", "theory", "notes", "guide"})
    EXPECT_FALSE(window(name).isVisible()) << name;
}

}  // namespace
}  // namespace lanmora::app
