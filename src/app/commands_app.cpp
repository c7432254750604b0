/*
 * Adds the lab-script commands that need the desktop's windows: taking a picture, reading a title,
 * size or place, resizing, and pasting into a console. addAppCommands binds each command name to a
 * helper that splits its arguments, finds its window and either prints to the player's output or
 * acts on the window. shownWindow is the shared way to a window that must already be on screen;
 * shot makes its own checks, since it may open a reference window first. Bad arguments or a window
 * that cannot be used end a command with a ScriptError.
 */
#include "app/commands_app.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <charconv>

#include "app/qt_text.h"
#include "app/reference_windows.h"
#include "app/window_picture.h"
#include "core/platform.h"
#include "core/text.h"

namespace lanmora::app {

namespace {

// Joins the names with commas for the error messages, so a script's writer sees what would have
// been accepted.
std::string knownNames() {
  std::string names;
  for (std::string_view name : Desktop::windowNames()) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

// A shown window by its script name.
QWidget& shownWindow(Desktop& desktop, const std::string& name, const std::string& command) {
  // The name is checked before the window is asked for, so a misspelt name and a window that does
  // not exist yet get different messages.
  const auto& names = Desktop::windowNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    throw ScriptError(command + " knows the windows " + knownNames() + ", not '" + name + "'");
  }
  QWidget* window = desktop.window(name);
  if (window == nullptr) throw ScriptError("the program has no " + name + " window yet");
  // Comes before the visibility test, so that the test judges the windows as they are after the
  // refresh.
  desktop.refreshAll();
  if (!window->isVisible()) throw ScriptError("the " + name + " window is not shown");
  // Pending resizes and the platform's answers settle first.
  QApplication::processEvents();
  return *window;
}

// A reference window is shown as its opener shows it, on the tab asked for.
void showReference(Desktop& desktop, ReferenceWindow& window,
                   const std::vector<std::string>& words) {
  if (!window.isVisible()) desktop.shell().showWindow(window.id());
  // Without a TAB word the window stays on the tab it has.
  if (words.size() < 3) return;
  QTabWidget* tabs = window.tabs();
  // A window without a tab widget counts zero tabs; the range check below then always throws, and
  // tabs is not dereferenced when null.
  int count = tabs == nullptr ? 0 : tabs->count();
  const std::string& number = words[2];
  // At most two digits, so std::stoi can neither throw nor overflow. Other text becomes index 0,
  // which the range check refuses: "2" gives 2, while "x" and "002" give 0.
  bool digits = !number.empty() && number.size() <= 2 &&
                number.find_first_not_of("0123456789") == std::string::npos;
  int index = digits ? std::stoi(number) : 0;
  if (index < 1 || index > count) {
    throw ScriptError("the " + words[1] + " window has " +
                      (count == 0 ? std::string("no tabs") : "tabs 1 to " + std::to_string(count)));
  }
  // Scripts count tabs from 1 and QTabWidget from 0, so TAB 2 selects index 1.
  tabs->setCurrentIndex(index - 1);
}

void shot(Desktop& desktop, std::string_view arguments) {
  std::vector<std::string> words = ScriptPlayer::words(arguments);
  if (words.empty() || words.size() > 3) throw ScriptError("shot needs PATH [WINDOW [TAB]]");
  std::string name = words.size() >= 2 ? words[1] : "main";
  const auto& names = Desktop::windowNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    throw ScriptError("shot knows the windows " + knownNames() + ", not '" + name + "'");
  }
  QWidget* window = desktop.window(name);
  if (window == nullptr) throw ScriptError("the program has no " + name + " window yet");
  // Has to run before the visibility test below, because showReference opens a reference window
  // that is still hidden. Other windows must already be shown, and a TAB word for them is an
  // error.
  if (auto* reference = dynamic_cast<ReferenceWindow*>(window)) {
    showReference(desktop, *reference, words);
  } else if (words.size() == 3) {
    throw ScriptError("the " + name + " window has no tabs");
  }
  desktop.refreshAll();
  if (!window->isVisible()) throw ScriptError("the " + name + " window is not shown");
  QImage picture = windowPicture(*window);
  std::filesystem::path path = pathFromUtf8(words[0]);
  // The format is named, so the file is a PNG whatever extension the path has.
  if (!picture.save(qtPath(path), "PNG")) {
    throw ScriptError("cannot write the picture " + pathToUtf8(path));
  }
}

// What the window's title bar says: its caption, and after it the application's display name
// where the program has set one (the platform appends it).
void title(ScriptPlayer& player, Desktop& desktop, std::string_view arguments) {
  std::vector<std::string> words = ScriptPlayer::words(arguments);
  if (words.size() > 1) throw ScriptError("title takes at most one window name");
  QWidget& window = shownWindow(desktop, words.empty() ? "main" : words[0], "title");
  // A widget has no window handle until its native window is created; its own caption serves until
  // then.
  QString shown = window.windowHandle() ? window.windowHandle()->title() : window.windowTitle();
  QString displayName = QGuiApplication::applicationDisplayName();
  // Qt returns the application name as display name when none was set, so equal names mean nothing
  // is appended. The endsWith test keeps a caption that already ends in the display name from
  // getting it twice.
  if (displayName != QCoreApplication::applicationName() && !shown.endsWith(displayName)) {
    shown += QStringLiteral(" \u2014 ") + displayName;
  }
  player.out() << fromQt(shown) << '\n';
}

// The client area's width and height as the window's geometry has them.
void size(ScriptPlayer& player, Desktop& desktop, std::string_view arguments) {
  std::vector<std::string> words = ScriptPlayer::words(arguments);
  if (words.size() > 1) throw ScriptError("size takes at most one window name");
  QWidget& window = shownWindow(desktop, words.empty() ? "main" : words[0], "size");
  QRect geometry = window.geometry();
  player.out() << geometry.width() << ' ' << geometry.height() << '\n';
}

// Where the window's frame has its top-left corner on the screen.
void place(ScriptPlayer& player, Desktop& desktop, std::string_view arguments) {
  std::vector<std::string> words = ScriptPlayer::words(arguments);
  if (words.size() > 1) throw ScriptError("place takes at most one window name");
  QWidget& window = shownWindow(desktop, words.empty() ? "main" : words[0], "place");
  // QWidget's x() and y() include the frame, unlike the geometry() that size reads.
  player.out() << window.x() << ' ' << window.y() << '\n';
}

int pixels(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole word must be a positive number that fits an int: "640" passes, while "640px" leaves
  // text unread and "0", "-5" and an overflowing number are refused as well.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
    throw ScriptError("resize needs WINDOW WIDTH HEIGHT in pixels, not '" + text + "'");
  }
  return value;
}

// The person drags the window's border until its client area has this size.
void resize(Desktop& desktop, std::string_view arguments) {
  std::vector<std::string> words = ScriptPlayer::words(arguments);
  if (words.size() != 3) throw ScriptError("resize needs WINDOW WIDTH HEIGHT");
  QWidget& window = shownWindow(desktop, words[0], "resize");
  // Both numbers are parsed before the call, so a bad height leaves the window's width unchanged
  // too.
  window.resize(pixels(words[1]), pixels(words[2]));
  QApplication::processEvents();
}

// Ctrl+Shift+V in the active console window with TEXT on the clipboard ("\n" breaks a line):
// the window types it line by line, the timers settling after each line as after a command.
void paste(ScriptPlayer& player, Desktop& desktop, std::string_view arguments) {
  Console* console = player.program().activeConsole();
  if (console == nullptr) throw ScriptError("no console window is open");
  // The cast gives null both for a missing window and for one that is not a ConsoleWindow.
  auto* window = dynamic_cast<ConsoleWindow*>(desktop.shell().window(console->window()));
  if (window == nullptr) throw ScriptError("the console has no window");
  QString text = qt(arguments);
  // A script command is a single line, so a backslash followed by n stands for each line break.
  text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
  QGuiApplication::clipboard()->setText(text);
  // sendEvent delivers at once, so the view has handled both events before the loop below asks
  // whether a paste is under way. The clipboard must be filled by then.
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent key(type, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(&window->view(), &key);
  }
  // Types the pasted lines here, one per round, until the desktop reports none pending; settling
  // inside the loop lets each line's timers finish before the next line is typed.
  while (desktop.pasting()) {
    desktop.typePastedLine();
    player.settle();
  }
}

}  // namespace

// The stored commands hold references to the player and the desktop, so both must outlive any
// script run that uses them.
void addAppCommands(ScriptPlayer& player, Desktop& desktop) {
  player.define("shot", [&desktop](std::string_view arguments) { shot(desktop, arguments); });
  player.define("title", [&player, &desktop](std::string_view arguments) {
    title(player, desktop, arguments);
  });
  player.define("size", [&player, &desktop](std::string_view arguments) {
    size(player, desktop, arguments);
  });
  player.define("place", [&player, &desktop](std::string_view arguments) {
    place(player, desktop, arguments);
  });
  player.define("resize", [&desktop](std::string_view arguments) { resize(desktop, arguments); });
  player.define("paste", [&player, &desktop](std::string_view arguments) {
    paste(player, desktop, arguments);
  });
}

}  // namespace lanmora::app
