// The main window's menus and tool bar, as one table both shells read: the desktop application
// builds its menu bar and tool bar from it, and the lab script's menu commands (file, add, note,
// view) dispatch through it. Each entry holds the text exactly as shown, the script's words for
// it, and what it does to the program. Adding a menu item or a tool button is one line here.
//
// The table lives with the composition root because its actions reach every subsystem of the
// program (the workspace, the coursework, the reference texts), which the workspace itself may
// not see.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lanmora {

class Program;

using ProgramAction = std::function<void(Program&)>;

// How a lab script reaches an entry: `command word` (as in "add router"); an empty command for
// an entry no script command names. A path entry takes the file dialog's answer after the word
// ("file save PATH").
struct ScriptWord {
  std::string_view command;
  std::string_view word;
  bool takesPath = false;
};

struct MenuItem {
  std::string_view label;  // "" for a separator
  ScriptWord script;
  ProgramAction action;
  std::string_view shortcut = {};  // a key sequence in the portable form ("Ctrl+S")
};

struct Menu {
  std::string_view label;
  ProgramAction opened;  // runs when the menu opens, before any of its items
  std::vector<MenuItem> items;
  // An item of the menu bar itself, without a menu: runs when it is chosen.
  ProgramAction chosen = {};
  // A menu the desktop fills when it opens: one item per open console window, which brings
  // that window back to the front.
  bool listsConsoles = false;
};

struct ToolButton {
  std::string_view picture;  // file name in the desktop application's tool pictures
  std::string_view hint;
  ScriptWord script;
  ProgramAction action;
  int group;              // buttons of one group stand together; a divider parts the groups
  int width = 23;         // pixels
  bool rightEnd = false;  // at the right end of the strip, after the gap
};

const std::vector<Menu>& menuBar();
const std::vector<ToolButton>& toolBar();

// The entry a script's `command word` names: a menu item (its menu opens first) or else a tool
// button. Empty when nothing answers to the words.
struct MenuCommand {
  ProgramAction opened;
  ProgramAction action;
  bool takesPath = false;
  explicit operator bool() const { return static_cast<bool>(action); }
  void run(Program& program) const;
};
MenuCommand menuCommand(std::string_view command, std::string_view word);

// The script commands the table names, in the order they first appear.
std::vector<std::string_view> menuCommands();
// "add needs router, switch, … or all": what a script command accepts, for its error text.
// `more` lists what the script command takes besides the table's words.
std::string menuUsage(std::string_view command, const std::vector<std::string_view>& more = {});

}  // namespace lanmora
