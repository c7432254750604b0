/*
 * Builds the menu and tool-bar tables and answers script lookups from them. Small adapters turn
 * workspace methods, window ids and other program calls into actions that receive the Program only
 * when they run, so the tables hold no program state and are built once, on first use. menuCommand
 * searches the menus, then the buttons, and hands back copies of the callables. menuCommands and
 * menuUsage walk the same tables through scriptWords, so the accepted words and the error text
 * follow from the entries themselves.
 */
#include "program/menus.h"

#include "program/program.h"

namespace lanmora {

namespace {

constexpr int kZoomStep = 8;  // pixels an annotation grows or shrinks

// Captures only the member pointer; the workspace is taken from the program passed at run time.
// The operation must take no arguments and return void, which is why zooming has functions of its
// own.
ProgramAction on(void (Workspace::*operation)()) {
  return [operation](Program& program) { (program.workspace().*operation)(); };
}

void zoomIn(Program& program) {
  program.workspace().zoom(kZoomStep);
}
void zoomOut(Program& program) {
  program.workspace().zoom(-kZoomStep);
}
void showOverview(Program& program) {
  program.workspace().overview().show();
}
void scoreSelfTest(Program& program) {
  program.selfTest().run();
}
void summariseSimulation(Program& program) {
  program.scoreSummaries().simulation();
}
void summariseCombined(Program& program) {
  program.scoreSummaries().combined();
}
void exitProgram(Program& program) {
  program.exitProgram();
}
// The openers of the reference and instruction windows: each only shows its window (and brings
// it forward when it is shown already).
ProgramAction showing(WindowId window) {
  return [window](Program& program) { program.lab().shell().showWindow(window); };
}

}  // namespace

const std::vector<Menu>& menuBar() {
  // Built on the first call and kept until the process ends, so the returned reference stays
  // valid. Entry order matters: it decides which match menuCommand finds first and the order in
  // which menuCommands and menuUsage list words.
  static const std::vector<Menu> menus = {
      {" 文件操作(&F) ",
       on(&Workspace::openFileMenu),
       {
           {"清空视图", {"file", "clearview"}, on(&Workspace::clearView)},
           {"清空配置", {"file", "clearconfig"}, on(&Workspace::clearConfiguration)},
           {"装入文件", {"file", "load", true}, on(&Workspace::loadFile), "Ctrl+O"},
           {"保存文件", {"file", "save", true}, on(&Workspace::saveFile), "Ctrl+S"},
           {"上次操作", {"file", "last"}, on(&Workspace::lastOperation)},
           {"退出", {"file", "exit"}, exitProgram},
       }},
      {" 添加设备(&A) ",
       on(&Workspace::openAddMenu),
       {
           {"添加一个路由器", {"add", "router"}, on(&Workspace::addRouter)},
           {"添加一个交换机", {"add", "switch"}, on(&Workspace::addSwitch)},
           {"添加一个三层交换机", {"add", "l3switch"}, on(&Workspace::addLayer3Switch)},
           {"添加一个PC机", {"add", "host"}, on(&Workspace::addHost)},
           {"添加所有设备", {"add", "all"}, on(&Workspace::addAll)},
           {"添加Internet云图", {"add", "cloud"}, on(&Workspace::addCloud)},
           {"", {}, {}},
           {"添加注释", {"note", "add"}, on(&Workspace::addAnnotation)},
           {"注释增长", {"note", "wider"}, zoomIn},
           {"注释缩短", {"note", "narrower"}, zoomOut},
       }},
      {" 显示状态(&V) ",
       {},
       {
           {"显示配置信息", {}, showOverview},
           {"", {}, {}},
           {"显示主机IP", {"view", "hostip"}, on(&Workspace::showHostAddresses)},
           {"关闭显示IP", {"view", "nohostip"}, on(&Workspace::hideHostAddresses)},
           {"", {}, {}},
           {"显示工具栏", {"view", "toolbar"}, on(&Workspace::showToolBar)},
           {"关闭工具栏", {"view", "notoolbar"}, on(&Workspace::hideToolBar)},
       }},
      {" 窗口(&W) ", {}, {}, {}, true},
      // The lab script prints what these windows show with its own commands (score, summary,
      // homework) and submits with submit.
      {" 作业操作(&E) ",
       {},
       {
           {" 显示作业内容 ", {}, [](Program& p) { p.homework().show(); }},
           {" 计算测验得分", {}, scoreSelfTest},
           {" 作业提交到教师机",
            {},
            [](Program& p) { p.submission().start(HomeworkSubmission::Trigger::Menu); }},
           {"", {}, {}},
           {"模拟操作成绩汇总", {}, summariseSimulation},
           {"概念和操作成绩汇总", {}, summariseCombined},
       }},
      {" 实验参考(&P) ",
       {},
       {
           {"基本实验", {}, showing(WindowId::Experiments)},
           {"命令提示", {}, showing(WindowId::CommandReference)},
       }},
      {"理论学习", {}, {}, showing(WindowId::Theory)},
      {" 帮  助(&H) ",
       {},
       {
           {"使用说明1", {}, showing(WindowId::UsageNotes)},
           {"使用说明2", {}, showing(WindowId::UsageGuide)},
       }},
  };
  return menus;
}

const std::vector<ToolButton>& toolBar() {
  // A button that repeats a menu item has empty script words, because the menu entry already
  // answers to them; only "note colour" and "note delete" are named here. The trailing numbers are
  // group and width, so "3, 25" is group 3 at 25 pixels. The right-end buttons spell out the
  // default width of 23 to reach the flag after it.
  static const std::vector<ToolButton> buttons = {
      {"open", "打开一个已有的文件", {}, on(&Workspace::loadFile), 1},
      {"save", "保存当前图为文件", {}, on(&Workspace::saveFile), 1},
      {"last", "取回上次操作", {}, on(&Workspace::lastOperation), 1},
      {"add_router", "添加一个路由器", {}, on(&Workspace::addRouter), 2},
      {"add_switch", "添加一个交换机", {}, on(&Workspace::addSwitch), 2},
      {"add_host", "添加一个计算机", {}, on(&Workspace::addHost), 2},
      {"add_note", "添加注释", {}, on(&Workspace::addAnnotation), 3},
      {"note_colour", "注释底色", {"note", "colour"}, on(&Workspace::nextAnnotationColour), 3},
      {"delete_note", "删除注释", {"note", "delete"}, on(&Workspace::hideCurrentAnnotation), 3, 25},
      {"narrower", "注释缩短", {}, zoomOut, 3},
      {"wider", "注释增长", {}, zoomIn, 3},
      {"overview", "显示配置信息", {}, showOverview, 4},
      {"experiments", "实验参考", {}, showing(WindowId::Experiments), 4},
      {"commands", "命令说明", {}, showing(WindowId::CommandReference), 4},
      {"notes", "使用说明", {}, showing(WindowId::UsageNotes), 5},
      {"hide_toolbar", "关闭工具栏", {}, on(&Workspace::hideToolBar), 6, 23, true},
      {"exit", "关闭系统", {}, exitProgram, 7, 23, true},
  };
  return buttons;
}

void MenuCommand::run(Program& program) const {
  // The opener is empty for tool buttons and for some menus, and calling an empty std::function
  // throws. The action is not tested here, so callers check the command's bool conversion first.
  if (opened) opened(program);
  action(program);
}

MenuCommand menuCommand(std::string_view command, std::string_view word) {
  auto names = [&](const ScriptWord& script) {
    // Separators and unscripted entries hold empty words, so without the first test an empty
    // command and word would match the first separator.
    return !command.empty() && script.command == command && script.word == word;
  };
  for (const Menu& menu : menuBar()) {
    for (const MenuItem& item : menu.items) {
      // The opener belongs to the menu, not to the command word: "note wider" sits in the add menu
      // and therefore runs openAddMenu before zoomIn.
      if (names(item.script)) return {menu.opened, item.action, item.script.takesPath};
    }
  }
  for (const ToolButton& button : toolBar()) {
    if (names(button.script)) return {{}, button.action, button.script.takesPath};
  }
  return {};
}

namespace {

// Every script word of the table, menu items first, then tool buttons.
std::vector<ScriptWord> scriptWords() {
  std::vector<ScriptWord> words;
  for (const Menu& menu : menuBar()) {
    for (const MenuItem& item : menu.items) {
      if (!item.script.command.empty()) words.push_back(item.script);
    }
  }
  for (const ToolButton& button : toolBar()) {
    if (!button.script.command.empty()) words.push_back(button.script);
  }
  return words;
}

}  // namespace

std::vector<std::string_view> menuCommands() {
  std::vector<std::string_view> commands;
  for (const ScriptWord& script : scriptWords()) {
    // Keeps the first appearance of each command, giving file, add, note, view; "note" from the
    // tool buttons is already known by then. The views outlive the temporary word list because
    // they point at the tables' string literals.
    bool known = false;
    for (std::string_view command : commands)
      known = known || command == script.command;
    if (!known) commands.push_back(script.command);
  }
  return commands;
}

std::string menuUsage(std::string_view command, const std::vector<std::string_view>& more) {
  std::vector<std::string> accepted;
  for (const ScriptWord& script : scriptWords()) {
    if (script.command != command) continue;
    accepted.push_back(std::string(script.word) + (script.takesPath ? " PATH" : ""));
  }
  // The extra words go last, so the final one of them takes the " or ".
  for (std::string_view extra : more)
    accepted.emplace_back(extra);
  std::string usage = std::string(command) + " needs ";
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    // The last word is joined with " or ", earlier ones with a comma: "view" gives "view needs
    // hostip, nohostip, toolbar or notoolbar". A single word gets no joiner, and with none
    // accepted the text ends after "needs ".
    if (i > 0) usage += i + 1 == accepted.size() ? " or " : ", ";
    usage += accepted[i];
  }
  return usage;
}

}  // namespace lanmora
