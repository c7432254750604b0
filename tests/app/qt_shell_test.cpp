/*
 * Checks the shell that stands between the program model and Qt's windows, with a script attached.
 * Boxes are then printed to the script's stream and answered from what the script prepared, so
 * none opens. Windows registered under an id are still real widgets that are shown and closed.
 */
#include "app/qt_shell.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lanmora::app {
namespace {

TEST(QtShell, WhileAScriptPlaysBoxesPrintAndTakeTheScriptsAnswers) {
  std::ostringstream out;
  ScriptShell script(out);
  QtShell shell(&script);
  shell.message("添加完毕！\nsecond line");
  // A prepared answer serves one question: the first gets false, and the second, with nothing
  // prepared, gets true.
  script.answerQuestion(false);
  EXPECT_FALSE(shell.question("删掉该设备吗?"));
  EXPECT_TRUE(shell.question("真的要清空网络结构图吗？"));
  script.answerText("Alice");
  EXPECT_EQ(shell.inputText("caption", "name:", ""), std::optional<std::string>("Alice"));
  script.answerFile("/tmp/net.ini");
  EXPECT_EQ(shell.chooseFileToOpen("/tmp/sy"),
            std::optional<std::filesystem::path>("/tmp/net.ini"));
  // The one prepared file was used up by the open request, so this one ends like a cancelled
  // dialog.
  EXPECT_EQ(shell.chooseFileToSave("/tmp"), std::nullopt);
  // A message of two lines is printed with the prefix on each of them. The file requests print
  // nothing.
  EXPECT_EQ(out.str(),
            "message: 添加完毕！\nmessage: second line\nquestion: 删掉该设备吗?\n"
            "question: 真的要清空网络结构图吗？\ninput: name:\n");
}

TEST(QtShell, ShowsAndClosesTheRegisteredWindows) {
  std::ostringstream out;
  ScriptShell script(out);
  QtShell shell(&script);
  QWidget overview;
  int refreshed = 0;
  shell.setWindow(WindowId::Overview, &overview, [&] { ++refreshed; });
  shell.showWindow(WindowId::Overview);
  EXPECT_TRUE(overview.isVisible());
  // Showing a window runs its refresh once, so that it comes up with current contents; closing it
  // below needs none.
  EXPECT_EQ(refreshed, 1);
  shell.closeWindow(WindowId::Overview);
  EXPECT_FALSE(overview.isVisible());
  // A window the program does not have is left alone.
  shell.showWindow(WindowId::HostConsole);
  EXPECT_EQ(shell.window(WindowId::HostConsole), nullptr);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace lanmora::app
