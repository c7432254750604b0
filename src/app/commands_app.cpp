#include "app/commands_app.h"

#include <QImage>
#include <algorithm>

#include "app/qt_text.h"
#include "app/reference_windows.h"
#include "app/window_picture.h"
#include "core/text.h"

namespace lanmora::app {

namespace {

std::string knownNames() {
  std::string names;
  for (std::string_view name : Desktop::windowNames()) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

// A reference window is shown as its opener shows it, on the tab asked for.
void showReference(Desktop& desktop, ReferenceWindow& window,
                   const std::vector<std::string>& words) {
  if (!window.isVisible()) desktop.shell().showWindow(window.id());
  if (words.size() < 3) return;
  QTabWidget* tabs = window.tabs();
  int count = tabs == nullptr ? 0 : tabs->count();
  const std::string& number = words[2];
  bool digits = !number.empty() && number.size() <= 2 &&
                number.find_first_not_of("0123456789") == std::string::npos;
  int index = digits ? std::stoi(number) : 0;
  if (index < 1 || index > count) {
    throw ScriptError("the " + words[1] + " window has " +
                      (count == 0 ? std::string("no tabs") : "tabs 1 to " + std::to_string(count)));
  }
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
  if (auto* reference = dynamic_cast<ReferenceWindow*>(window)) {
    showReference(desktop, *reference, words);
  } else if (words.size() == 3) {
    throw ScriptError("the " + name + " window has no tabs");
  }
  desktop.refreshAll();
  if (!window->isVisible()) throw ScriptError("the " + name + " window is not shown");
  QImage picture = windowPicture(*window);
  std::filesystem::path path = words[0];
  if (!picture.save(qtPath(path), "PNG")) {
    throw ScriptError("cannot write the picture " + path.string());
  }
}

}  // namespace

void addAppCommands(ScriptPlayer& player, Desktop& desktop) {
  player.define("shot", [&desktop](std::string_view arguments) { shot(desktop, arguments); });
}

}  // namespace lanmora::app
