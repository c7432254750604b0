#include "app/desktop.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/temporary_folder.h"
#include "support/free_ports.h"

namespace lanmora::app {
namespace {

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each way out of the program, as the person takes it on the real main window.
struct WayOut {
  const char* name;
  std::function<void(MainWindow&)> take;
};

QAction& exitItem(MainWindow& window) {
  QMenu& file = *window.menuBar()->actions()[0]->menu();
  return *file.actions().back();
}

QToolButton& toolButton(MainWindow& window, const QString& hint) {
  for (QToolButton* button : window.toolBar().findChildren<QToolButton*>()) {
    if (button->toolTip() == hint) return *button;
  }
  throw std::runtime_error("no tool button " + hint.toStdString());
}

const WayOut kWaysOut[] = {
    {"the File menu's exit", [](MainWindow& window) { exitItem(window).trigger(); }},
    {"the title-bar button", [](MainWindow& window) { window.close(); }},
    {"Alt+F4",
     [](MainWindow& window) {
       // The key reaches the window that is active.
       window.activateWindow();
       ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
       QTest::keyClick(&window.workspace(), Qt::Key_F4, Qt::AltModifier);
     }},
    {"the tool button", [](MainWindow& window) { toolButton(window, "关闭系统").click(); }},
};

TEST(DesktopTest, EveryWayOutKeepsTheWorkForTheLastOperation) {
  for (const WayOut& way : kWaysOut) {
    SCOPED_TRACE(way.name);
    TemporaryFolder folder;
    std::ostringstream printed;
    ScriptShell script(printed);
    {
      Desktop desktop(folder.path(), &script);
      desktop.showMainWindow();
      desktop.program().workspace().addRouter();
      desktop.refreshAll();
      way.take(desktop.mainWindow());
      EXPECT_TRUE(desktop.program().ended());
      EXPECT_FALSE(desktop.mainWindow().isVisible());
    }
    // The snapshot holds router A shown at its place.
    std::string snapshot = fileText(folder / "simb.ini");
    EXPECT_NE(snapshot.find("0=104,48*"), std::string::npos) << snapshot;
    EXPECT_FALSE(std::filesystem::exists(folder / "sim.ini"));
  }
}

// At the desktop, with real activation: a console typed into keeps its counts caption while the
// configuration overview follows every command.
TEST(DesktopTest, AnOpenOverviewLeavesTheConsoleItsCountsCaption) {
  struct Case {
    const char* tag;
    const char* line;
    const char* caption;  // after the command and everything the platform does after it
  };
  const Case cases[] = {
      {"SWA", "sys", "SWA 绝对击键次数 fl=0 ,  相对击键次数 kn=0 "},
      {"PCA", "root", "PCA       击键总数 fl:0    相对次数 kn:0    键值:13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    TemporaryFolder folder;
    Desktop desktop(testing::withFreeTeacherPort(folder), nullptr);
    desktop.showMainWindow();
    desktop.run([&] { desktop.program().workspace().overview().show(); });
    desktop.run([&] { desktop.program().openConsole(c.tag); });
    QWidget* console = desktop.shell().window(desktop.program().activeConsole()->window());
    ASSERT_NE(console, nullptr);
    QTest::qWait(50);
    QWidget* typed = console->focusProxy();
    QTest::keyClicks(typed, c.line);
    QTest::keyClick(typed, Qt::Key_Return);
    // The caption comes with the console's command timer, however busy the machine; then it
    // stays.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return console->windowTitle().toStdString() == c.caption; }, 5000));
    QTest::qWait(200);
    EXPECT_TRUE(desktop.overviewWindow().isVisible());
    EXPECT_EQ(console->windowTitle().toStdString(), c.caption);
  }
}

// At the desktop the pasted lines follow one another by themselves, each after the console ran
// the one before on its real timer.
TEST(DesktopTest, APastedTextRunsLineByLineOnTheRealTimers) {
  TemporaryFolder folder;
  Desktop desktop(testing::withFreeTeacherPort(folder), nullptr);
  desktop.showMainWindow();
  desktop.run([&] { desktop.program().openConsole("ROA"); });
  auto* window = dynamic_cast<ConsoleWindow*>(desktop.shell().window(WindowId::RouterConsole));
  ASSERT_NE(window, nullptr);
  QGuiApplication::clipboard()->setText(QStringLiteral("sys\r\nsysname R1\r\nquit\r\n"));
  QTest::keyClick(&window->view(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop.pasting(); }, 2000));
  // The last line's prompt comes with the console's command timer, however busy the machine.
  const Rows expected{"<Quidway>sys", "Enter system view, return to user view with Ctrl+Z.",
                      "[Quidway]sysname R1", "[R1]quit", "<R1>"};
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return desktop.program().routerConsole().screen().rows() == expected; }, 5000));
  EXPECT_EQ(desktop.program().routerConsole().screen().rows(), expected);
}

// Another program holding the teacher link's port leaves the desktop program usable for
// practice: the status bar says so, and no box waits for an answer.
TEST(DesktopTest, ATakenTeacherPortIsANoticeInTheStatusBar) {
  QUdpSocket holder;
  ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0));
  TemporaryFolder folder;
  std::ofstream(folder / "settings.ini") << "[teacher]\nlisten port=" << holder.localPort() << "\n";
  Desktop desktop(folder.path(), nullptr);
  desktop.showMainWindow();
  QTest::qWait(50);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  std::string status = desktop.program().teacherLink().statusText();
  EXPECT_NE(status.find("教师机连接端口 " + std::to_string(holder.localPort()) + " 无法使用"),
            std::string::npos)
      << status;
}

}  // namespace
}  // namespace lanmora::app
