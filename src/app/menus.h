// The main window's menus and tool bar as tables: each item's text exactly as shown, and the
// workspace operation it runs. Menus and buttons of windows the program does not have yet are
// not listed.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "workspace/workspace.h"

namespace lanmora::app {

using WorkspaceAction = std::function<void(Workspace&)>;

struct MenuItem {
  std::string_view caption;  // "" for a separator
  WorkspaceAction action;
};

struct Menu {
  std::string_view caption;
  WorkspaceAction opened;  // runs when the menu opens
  std::vector<MenuItem> items;
};

struct ToolButton {
  std::string_view picture;  // file name in resources/tools
  std::string_view hint;
  WorkspaceAction action;
  int group;              // buttons of one group stand together; a divider parts the groups
  int width = 23;         // pixels
  bool rightEnd = false;  // at the right end of the strip, after the gap
};

const std::vector<Menu>& menuBar();
const std::vector<ToolButton>& toolBar();

}  // namespace lanmora::app
