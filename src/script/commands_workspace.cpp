// Script commands on the workspace: the add, File, View and annotation menus, the mouse on
// device pictures, ports and annotations, and the looks at the layout, the cable lines and the
// configuration overview. A mouse command names its element and acts on it as a person's
// pointer would; an element that is hidden cannot be reached, which is an error of the script.
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>

#include "core/device.h"
#include "core/text.h"
#include "program/menus.h"
#include "script/script_player.h"
#include "workspace/workspace.h"

namespace lanmora {

namespace {

// The first word of `rest`, taken off it with the blank that follows.
std::string takeWord(std::string_view& rest) {
  while (!rest.empty() && rest.front() == ' ')
    rest.remove_prefix(1);
  std::size_t blank = rest.find(' ');
  std::string word(rest.substr(0, blank));
  rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
  return word;
}

int pixels(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw ScriptError("drag needs whole pixel distances, not '" + std::string(text) + "'");
  }
  return value;
}

bool isDevicePicture(ElementKind kind) {
  return kind == ElementKind::Router || kind == ElementKind::Switch || kind == ElementKind::Host ||
         kind == ElementKind::Cloud;
}

bool isDraggable(ElementKind kind) {
  return isDevicePicture(kind) || kind == ElementKind::Annotation;
}

// The named element, which must exist, be shown and be of a kind `accepts` takes.
const Element& reachable(Workspace& workspace, std::string_view name,
                         const std::function<bool(ElementKind)>& accepts, std::string_view what) {
  const Element* element = workspace.find(name);
  if (element == nullptr || !accepts(element->kind)) {
    throw ScriptError("'" + std::string(name) + "' is not " + std::string(what));
  }
  if (!element->visible) throw ScriptError(element->name + " is hidden");
  return *element;
}

// A press and release at (x, y) of the element where the pointer stands still: the platform's
// click comes between them.
void clickAt(Workspace& workspace, const Element& element, int x, int y) {
  std::string name = element.name;
  workspace.pressElement(name, MouseButton::Left, x, y);
  workspace.clickElement(name);
  workspace.releaseElement(name);
}

void clickLikeAPerson(Workspace& workspace, const Element& element) {
  clickAt(workspace, element, element.rect.width / 2, element.rect.height / 2);
}

void clickCablingPoint(Workspace& workspace, std::string_view name) {
  auto cablingPoint = [](ElementKind kind) {
    return kind == ElementKind::Port || kind == ElementKind::Host || kind == ElementKind::Cloud;
  };
  const Element& point = reachable(workspace, name, cablingPoint, "a port, host or cloud");
  if (point.enabled) {
    clickLikeAPerson(workspace, point);
    return;
  }
  // A disabled picture (an aux port) lets the pointer through to what lies beneath it: its
  // router, pressed on the spot of the port.
  int x = point.rect.left + point.rect.width / 2;
  int y = point.rect.top + point.rect.height / 2;
  if (const Element* beneath = workspace.elementAt(x, y)) {
    clickAt(workspace, *beneath, x - beneath->rect.left, y - beneath->rect.top);
  } else {
    workspace.clickWorkspace();
  }
}

void printLayout(std::ostream& out, const Element& element) {
  out << element.name << ' ' << element.rect.left << ' ' << element.rect.top << ' '
      << (element.visible ? "shown" : "hidden") << '\n';
}

// A script command that names entries of the menu table ("add router", "file save PATH"): the
// entry runs as a person's pick would, its menu opened first. While the main window takes no
// input, the menus do nothing.
void defineMenuCommand(ScriptPlayer& player, std::string_view command) {
  std::string name(command);
  player.define(name, [&player, name](std::string_view arguments) {
    Workspace& workspace = player.program().workspace();
    if (!workspace.acceptsInput()) return;
    std::string_view rest = arguments;
    std::string word = takeWord(rest);
    std::string path = trim(rest);
    MenuCommand entry = menuCommand(name, word);
    if (!entry) throw ScriptError(menuUsage(name));
    if (!entry.takesPath && !path.empty()) {
      throw ScriptError(name + " " + word + " takes nothing more");
    }
    // The path answers the file dialog; without one the dialog takes the preceding answer.
    if (entry.takesPath && !path.empty()) player.shell().answerFile(player.scriptPath(path));
    entry.run(player.program());
    if (player.program().ended()) player.finish();
  });
}

// Commands that only act while the main window accepts input (the hot key can stop it).
void defineOnMain(ScriptPlayer& player, const std::string& command,
                  std::function<void(Workspace&, std::string_view)> handler) {
  player.define(command, [&player, handler = std::move(handler)](std::string_view arguments) {
    Workspace& workspace = player.program().workspace();
    if (workspace.acceptsInput()) handler(workspace, arguments);
  });
}

void addMenuCommands(ScriptPlayer& player) {
  // Typing into an annotation is no menu entry: "note text NAME TEXT" joins the table's note
  // entries in a command of its own, defined below.
  for (std::string_view command : menuCommands()) {
    if (command != "note") defineMenuCommand(player, command);
  }
  player.define("note", [&player](std::string_view arguments) {
    Workspace& workspace = player.program().workspace();
    if (!workspace.acceptsInput()) return;
    std::string_view rest = arguments;
    std::string item = takeWord(rest);
    if (item != "text") {
      MenuCommand entry = menuCommand("note", item);
      if (!entry) throw ScriptError(menuUsage("note", {"text NAME TEXT"}));
      if (!trim(rest).empty()) throw ScriptError("note " + item + " takes nothing more");
      entry.run(player.program());
      return;
    }
    std::string name = takeWord(rest);
    auto annotation = [](ElementKind kind) { return kind == ElementKind::Annotation; };
    workspace.setAnnotationText(reachable(workspace, name, annotation, "an annotation").name, rest);
  });

  defineOnMain(player, "overview", [&player](Workspace& workspace, std::string_view) {
    workspace.overview().show();
    for (const std::string& line : workspace.overview().lines())
      player.out() << line << '\n';
  });
}

void addMouseCommands(ScriptPlayer& player) {
  defineOnMain(player, "click", [](Workspace& workspace, std::string_view arguments) {
    std::vector<std::string> names = ScriptPlayer::words(arguments);
    if (names.size() != 1) throw ScriptError("click needs one port, host or cloud");
    clickCablingPoint(workspace, names[0]);
  });
  defineOnMain(player, "cable", [](Workspace& workspace, std::string_view arguments) {
    std::vector<std::string> names = ScriptPlayer::words(arguments);
    if (names.size() != 2) throw ScriptError("cable needs two ports, hosts or the cloud");
    clickCablingPoint(workspace, names[0]);
    clickCablingPoint(workspace, names[1]);
  });
  defineOnMain(player, "uncable", [](Workspace& workspace, std::string_view arguments) {
    std::vector<std::string> names = ScriptPlayer::words(arguments);
    const Element* port = names.size() == 1 ? workspace.find(names[0]) : nullptr;
    if (port == nullptr || port->kind != ElementKind::Port) {
      throw ScriptError("uncable needs one router or switch port");
    }
    auto cabled = [](ElementKind kind) {
      return kind == ElementKind::Router || kind == ElementKind::Switch;
    };
    const Element& device = reachable(workspace, port->device, cabled, "a router or switch");
    // The press falls on the port's spot of the device picture, the anchor point of its cable.
    for (const workspace_layout::PortPlace& place : workspace_layout::portsOf(device.name)) {
      if (!equalsIgnoreCase(portOf(device.name, place.interfaceTag), port->name)) continue;
      workspace_layout::Offset anchor = workspace_layout::portAnchor(place.interfaceTag);
      std::string name = device.name;
      workspace.pressElement(name, MouseButton::Left, place.left + anchor.dx,
                             place.top + anchor.dy);
      workspace.releaseElement(name);
    }
  });
  defineOnMain(player, "drag", [](Workspace& workspace, std::string_view arguments) {
    std::vector<std::string> words = ScriptPlayer::words(arguments);
    if (words.size() != 3) throw ScriptError("drag needs TAG DX DY");
    const Element& element =
        reachable(workspace, words[0], isDraggable, "a device, the cloud or an annotation");
    int dx = pixels(words[1]);
    int dy = pixels(words[2]);
    std::string name = element.name;
    int x = element.rect.width / 2;
    int y = element.rect.height / 2;
    // The pointer's place relative to the element must still be a pixel position.
    auto representable = [](int from, int by) {
      std::int64_t to = std::int64_t{from} + by;
      return to >= std::numeric_limits<int>::min() && to <= std::numeric_limits<int>::max();
    };
    if (!representable(x, dx) || !representable(y, dy)) {
      throw ScriptError("drag distances " + words[1] + " " + words[2] + " are too large");
    }
    workspace.pressElement(name, MouseButton::Left, x, y);
    if (dx != 0 || dy != 0) workspace.moveElement(name, x + dx, y + dy);
    workspace.clickElement(name);
    workspace.releaseElement(name);
  });
  defineOnMain(player, "rpress", [](Workspace& workspace, std::string_view arguments) {
    std::vector<std::string> words = ScriptPlayer::words(arguments);
    if (words.size() != 1) throw ScriptError("rpress needs one device, the cloud or an annotation");
    const Element& element =
        reachable(workspace, words[0], isDraggable, "a device, the cloud or an annotation");
    workspace.pressElement(element.name, MouseButton::Right, element.rect.width / 2,
                           element.rect.height / 2);
  });
  defineOnMain(player, "blank", [](Workspace& workspace, std::string_view arguments) {
    if (!trim(arguments).empty()) throw ScriptError("blank takes nothing more");
    workspace.clickWorkspace();
  });
  defineOnMain(player, "open", [&player](Workspace& workspace, std::string_view arguments) {
    std::vector<std::string> words = ScriptPlayer::words(arguments);
    if (words.size() != 1) throw ScriptError("open needs one device");
    const Element* element = workspace.find(words[0]);
    if (element == nullptr || !isDevicePicture(element->kind) || !element->visible) {
      // A device that is not on the workspace has no picture to double-click: its console
      // opens directly, so that a lab may work on a console alone.
      if (!player.program().openConsole(words[0])) {
        throw ScriptError("no console opens for '" + words[0] + "'");
      }
      return;
    }
    std::string name = element->name;
    int x = element->rect.width / 2;
    int y = element->rect.height / 2;
    // Press, click, release; the second press comes with the double-click; release.
    clickLikeAPerson(workspace, *element);
    workspace.doubleClickElement(name, x, y);
    workspace.releaseElement(name);
  });
}

void addLookCommands(ScriptPlayer& player) {
  player.define("layout", [&player](std::string_view arguments) {
    Workspace& workspace = player.program().workspace();
    std::vector<std::string> names = ScriptPlayer::words(arguments);
    if (names.size() > 1) throw ScriptError("layout takes at most one element name");
    if (names.size() == 1) {
      const Element* element = workspace.find(names[0]);
      if (element == nullptr) throw ScriptError("no workspace element '" + names[0] + "'");
      printLayout(player.out(), *element);
      return;
    }
    for (const Element& element : workspace.elements()) {
      if (element.visible) printLayout(player.out(), element);
    }
  });
  player.define("lines", [&player](std::string_view arguments) {
    if (!trim(arguments).empty()) throw ScriptError("lines takes nothing more");
    for (const CableLine& line : player.program().workspace().lines()) {
      player.out() << line.x1 << ' ' << line.y1 << ' ' << line.x2 << ' ' << line.y2 << '\n';
    }
  });
  player.define("status", [&player](std::string_view arguments) {
    if (!trim(arguments).empty()) throw ScriptError("status takes nothing more");
    player.out() << player.program().workspace().status() << '\n';
  });
  player.define("hotkey", [&player](std::string_view arguments) {
    if (!trim(arguments).empty()) throw ScriptError("hotkey takes nothing more");
    player.program().workspace().toggleInput();
  });
}

}  // namespace

void addWorkspaceCommands(ScriptPlayer& player) {
  addMenuCommands(player);
  addMouseCommands(player);
  addLookCommands(player);
}

}  // namespace lanmora
