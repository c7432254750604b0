/*
 * Two fixed tables tie captions, hints and pictures to the workspace operations they start. The
 * entries hold no workspace: each action receives one when it is run, so the tables keep no state
 * and never change after they are built. Several operations, such as loading a file or adding a
 * router, appear in both tables and must be changed in both.
 */
#include "app/menus.h"

namespace lanmora::app {

namespace {
// Shared by the menu items and the tool buttons, so both change an annotation by the same amount:
// +8 to widen, -8 to narrow.
constexpr int kZoomStep = 8;  // pixels an annotation grows or shrinks
}  // namespace

const std::vector<Menu>& menuBar() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // Separators, and the opening hook of the last menu, have an empty action; calling an empty
  // std::function throws, so test it first.
  static const std::vector<Menu> menus = {
      {" 文件操作(&F) ",
       [](Workspace& w) { w.openFileMenu(); },
       {
           {"清空视图", [](Workspace& w) { w.clearView(); }},
           {"清空配置", [](Workspace& w) { w.clearConfiguration(); }},
           {"装入文件", [](Workspace& w) { w.loadFile(); }},
           {"保存文件", [](Workspace& w) { w.saveFile(); }},
           {"上次操作", [](Workspace& w) { w.lastOperation(); }},
           {"退出", [](Workspace& w) { w.exitProgram(); }},
       }},
      {" 添加设备(&A) ",
       [](Workspace& w) { w.openAddMenu(); },
       {
           {"添加一个路由器", [](Workspace& w) { w.addRouter(); }},
           {"添加一个交换机", [](Workspace& w) { w.addSwitch(); }},
           {"添加一个三层交换机", [](Workspace& w) { w.addLayer3Switch(); }},
           {"添加一个PC机", [](Workspace& w) { w.addHost(); }},
           {"添加所有设备", [](Workspace& w) { w.addAll(); }},
           {"添加Internet云图", [](Workspace& w) { w.addCloud(); }},
           {"", {}},
           {"添加注释", [](Workspace& w) { w.addAnnotation(); }},
           {"注释增长", [](Workspace& w) { w.zoom(kZoomStep); }},
           {"注释缩短", [](Workspace& w) { w.zoom(-kZoomStep); }},
       }},
      {" 显示状态(&V) ",
       {},
       {
           {"显示配置信息", [](Workspace& w) { w.overview().show(); }},
           {"", {}},
           {"显示主机IP", [](Workspace& w) { w.showHostAddresses(); }},
           {"关闭显示IP", [](Workspace& w) { w.hideHostAddresses(); }},
           {"", {}},
           {"显示工具栏", [](Workspace& w) { w.showToolBar(); }},
           {"关闭工具栏", [](Workspace& w) { w.hideToolBar(); }},
       }},
  };
  return menus;
}

const std::vector<ToolButton>& toolBar() {
  // The fields are filled by position: the last two buttons spell out the usual width of 23 only
  // to reach rightEnd behind it.
  static const std::vector<ToolButton> buttons = {
      {"open", "打开一个已有的文件", [](Workspace& w) { w.loadFile(); }, 1},
      {"save", "保存当前图为文件", [](Workspace& w) { w.saveFile(); }, 1},
      {"last", "取回上次操作", [](Workspace& w) { w.lastOperation(); }, 1},
      {"add_router", "添加一个路由器", [](Workspace& w) { w.addRouter(); }, 2},
      {"add_switch", "添加一个交换机", [](Workspace& w) { w.addSwitch(); }, 2},
      {"add_host", "添加一个计算机", [](Workspace& w) { w.addHost(); }, 2},
      {"add_note", "添加注释", [](Workspace& w) { w.addAnnotation(); }, 3},
      {"note_colour", "注释底色", [](Workspace& w) { w.nextAnnotationColour(); }, 3},
      {"delete_note", "删除注释", [](Workspace& w) { w.hideCurrentAnnotation(); }, 3, 25},
      {"narrower", "注释缩短", [](Workspace& w) { w.zoom(-kZoomStep); }, 3},
      {"wider", "注释增长", [](Workspace& w) { w.zoom(kZoomStep); }, 3},
      {"overview", "显示配置信息", [](Workspace& w) { w.overview().show(); }, 4},
      {"hide_toolbar", "关闭工具栏", [](Workspace& w) { w.hideToolBar(); }, 6, 23, true},
      {"exit", "关闭系统", [](Workspace& w) { w.exitProgram(); }, 7, 23, true},
  };
  return buttons;
}

}  // namespace lanmora::app
