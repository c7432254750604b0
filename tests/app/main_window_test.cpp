/*
 * Drives the main window's menus, tool strip and status bar against a real program model with a
 * fake shell behind it. Triggered items and clicked buttons hand an action to the window's
 * callback, which dispatches it to the lab and then refreshes the window. The tests then read the
 * result from the model, the shell's records or the widgets. Changes made directly on the model
 * bypass that path, so such tests call refresh themselves.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QMenuBar>
#include <QToolButton>

#include "core/temporary_folder.h"
#include "support/fake_shell.h"

namespace lanmora::app {
namespace {

using testing::FakeShell;

class MainWindowTest : public ::testing::Test {
 protected:
  // The callback uses window_ while window_ is still being constructed. That holds because it only
  // captures this; window_ is used when an action runs.
  MainWindowTest()
      : program_({folder_.path(), &shell_}),
        window_(
            program_,
            [this](const Action& action) {
              // The model must change before the refresh, or the window would show the state from
              // before the action.
              program_.lab().dispatch(action);
              window_.refresh();
            },
            true) {}

  // The order of these members matters: program_ is built from folder_ and shell_, and window_
  // from program_. Destruction runs the other way, so the window goes before the model it refers
  // to.
  TemporaryFolder folder_;
  FakeShell shell_;
  Program program_;
  MainWindow window_;
};

// Flattens a menu to its item texts in order, with "-" for a separator, so that one comparison
// covers names, order and grouping.
std::vector<std::string> entries(const QMenu& menu) {
  std::vector<std::string> names;
  for (QAction* action : menu.actions()) {
    names.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  }
  return names;
}

TEST_F(MainWindowTest, TheMenusWithTheirItemsAndSeparators) {
  using Names = std::vector<std::string>;
  // Menus are reached by their position in the bar, so a menu inserted before another one breaks
  // the indexes used in these tests.
  QList<QAction*> menus = window_.menuBar()->actions();
  ASSERT_GE(menus.size(), 4);
  EXPECT_EQ(menus[0]->text().toStdString(), " 文件操作(&F) ");
  EXPECT_EQ(entries(*menus[0]->menu()),
            (Names{"清空视图", "清空配置", "装入文件", "保存文件", "上次操作", "退出"}));
  EXPECT_EQ(menus[1]->text().toStdString(), " 添加设备(&A) ");
  EXPECT_EQ(entries(*menus[1]->menu()),
            (Names{"添加一个路由器", "添加一个交换机", "添加一个三层交换机", "添加一个PC机",
                   "添加所有设备", "添加Internet云图", "-", "添加注释", "注释增长", "注释缩短"}));
  EXPECT_EQ(menus[2]->text().toStdString(), " 显示状态(&V) ");
  EXPECT_EQ(entries(*menus[2]->menu()), (Names{"显示配置信息", "-", "显示主机IP", "关闭显示IP", "-",
                                               "显示工具栏", "关闭工具栏"}));
  EXPECT_EQ(menus[3]->text().toStdString(), " 窗口(&W) ");
  EXPECT_EQ(menus[4]->text().toStdString(), " 作业操作(&E) ");
  EXPECT_EQ(entries(*menus[4]->menu()),
            (Names{" 显示作业内容 ", " 计算测验得分", " 作业提交到教师机", "-", "模拟操作成绩汇总",
                   "概念和操作成绩汇总"}));

  // QKeySequence's standard keys stand for the platform's own choice, so the test does not fix a
  // literal key combination.
  EXPECT_EQ(menus[0]->menu()->actions()[2]->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(menus[0]->menu()->actions()[3]->shortcut(), QKeySequence(QKeySequence::Save));
}

TEST_F(MainWindowTest, TheWindowMenuListsTheOpenConsolesAndBringsOneToTheFront) {
  QMenu& windows = *window_.menuBar()->actions()[3]->menu();
  // The list is checked only after this signal, which a real menu sends just before it opens.
  // Emitting it by hand avoids a popup on the screen.
  emit windows.aboutToShow();
  ASSERT_EQ(windows.actions().size(), 1);
  // With no console open the menu still holds one entry, but a disabled one.
  EXPECT_FALSE(windows.actions()[0]->isEnabled());  // nothing to bring back

  program_.openConsole("ROB");
  program_.openConsole("PCA");
  // The signal has to be sent again after the consoles opened, so that the entries match them: two
  // consoles give two entries, and the disabled one is gone.
  emit windows.aboutToShow();
  ASSERT_EQ(entries(windows), (std::vector<std::string>{"ROB 终端", "PCA 终端"}));
  // Opening the consoles may have left entries here; clearing them makes the check below see only
  // what the menu item caused.
  shell_.focused.clear();
  windows.actions()[0]->trigger();
  // PCA was opened last, so ROB being active shows that the trigger switched consoles.
  EXPECT_EQ(program_.activeConsole(), &program_.routerConsole());
  EXPECT_EQ(shell_.focused, (std::vector<WindowId>{WindowId::RouterConsole}));
}

TEST_F(MainWindowTest, TheReferenceMenusStandLastWithHelpAtTheEnd) {
  using Names = std::vector<std::string>;
  QList<QAction*> menus = window_.menuBar()->actions();
  // The menus are counted from the end here, so adding one in the middle of the bar does not
  // disturb this test.
  ASSERT_GE(menus.size(), 3);
  QAction* help = menus.back();
  EXPECT_EQ(help->text().toStdString(), " 帮  助(&H) ");
  EXPECT_EQ(entries(*help->menu()), (Names{"使用说明1", "使用说明2"}));
  // An item of the bar itself, without a menu, before the help menu.
  QAction* theory = menus[menus.size() - 2];
  EXPECT_EQ(theory->text().toStdString(), "理论学习");
  EXPECT_EQ(theory->menu(), nullptr);
  QAction* reference = menus[menus.size() - 3];
  EXPECT_EQ(reference->text().toStdString(), " 实验参考(&P) ");
  EXPECT_EQ(entries(*reference->menu()), (Names{"基本实验", "命令提示"}));
}

TEST_F(MainWindowTest, TheHomeworkMenuHoldsTheScoringAndTheSummaries) {
  // Looked up by its caption rather than by position, so this test holds wherever the menu stands
  // in the bar.
  QMenu* homework = nullptr;
  for (QAction* menu : window_.menuBar()->actions()) {
    if (menu->text() == QString::fromUtf8(" 作业操作(&E) ")) homework = menu->menu();
  }
  ASSERT_NE(homework, nullptr);
  std::vector<std::string> items = entries(*homework);
  // A missing item gives end(), which is not less than any position. The two comparisons and the
  // final check against end() therefore prove that the three items exist as well as their order.
  auto at = [&](const char* item) { return std::find(items.begin(), items.end(), item); };
  EXPECT_LT(at(" 计算测验得分"), at("模拟操作成绩汇总"));
  EXPECT_LT(at("模拟操作成绩汇总"), at("概念和操作成绩汇总"));
  EXPECT_NE(at("概念和操作成绩汇总"), items.end());
}

TEST_F(MainWindowTest, MenuItemsAndToolButtonsRunTheirCommands) {
  QList<QAction*> menus = window_.menuBar()->actions();
  QMenu& add = *menus[1]->menu();
  // The signal alone has to hide the banner, before any item is chosen.
  emit add.aboutToShow();
  EXPECT_FALSE(program_.workspace().find("Label1")->visible);  // opening the menu hides the banner
  add.actions()[0]->trigger();
  EXPECT_TRUE(program_.workspace().find("ROA")->visible);

  std::vector<std::string> hints;
  QToolButton* addHost = nullptr;
  for (QToolButton* button : window_.toolBar().findChildren<QToolButton*>()) {
    if (button->toolTip().isEmpty()) continue;  // the strip's own extension button
    hints.push_back(button->toolTip().toStdString());
    // The button is picked by its hint; the pointer stays null if no button has it, which the
    // assertion before the click catches.
    if (button->toolTip() == "添加一个计算机") addHost = button;
  }
  EXPECT_EQ(hints, (std::vector<std::string>{"打开一个已有的文件", "保存当前图为文件",
                                             "取回上次操作", "添加一个路由器", "添加一个交换机",
                                             "添加一个计算机", "添加注释", "注释底色", "删除注释",
                                             "注释缩短", "注释增长", "显示配置信息", "实验参考",
                                             "命令说明", "使用说明", "关闭工具栏", "关闭系统"}));
  ASSERT_NE(addHost, nullptr);
  addHost->click();
  EXPECT_TRUE(program_.workspace().find("PCA")->visible);
}

TEST_F(MainWindowTest, TheHotKeyStateOfTheModelDecidesWhetherTheWindowTakesInput) {
  // toggleInput changes only the model; the widgets follow at the next refresh. The second toggle
  // shows that the way back works too.
  program_.workspace().toggleInput();
  window_.refresh();
  EXPECT_FALSE(window_.menuBar()->isEnabled());
  EXPECT_FALSE(window_.workspace().isEnabled());
  EXPECT_TRUE(window_.isEnabled());  // so that the hot key still reaches it
  program_.workspace().toggleInput();
  window_.refresh();
  EXPECT_TRUE(window_.menuBar()->isEnabled());
  EXPECT_TRUE(window_.workspace().isEnabled());
}

// The notice in the status bar shows its letters whole: the strip is as high as they are.
TEST_F(MainWindowTest, TheStatusBarShowsItsNoticeWhole) {
  window_.show();
  // The layout gets its final geometry from events that follow show(), so the rectangles are read
  // only after these ran.
  QApplication::processEvents();
  QLabel& notice = window_.statusText();
  QWidget& bar = *notice.parentWidget();
  // The height of the drawn glyphs for this very text, not the font's nominal line height.
  int letters = notice.fontMetrics().boundingRect(notice.text()).height();
  // Checked from the outside in: the bar within its parent, the notice within the bar, then room
  // for the letters within the notice. A clipped parent would cut the text even if the label
  // itself were high enough.
  EXPECT_TRUE(bar.parentWidget()->rect().contains(bar.geometry()))
      << bar.y() << "+" << bar.height();
  EXPECT_TRUE(bar.rect().contains(notice.geometry())) << notice.y() << "+" << notice.height();
  EXPECT_GE(notice.contentsRect().height(), letters);
}

}  // namespace
}  // namespace lanmora::app
