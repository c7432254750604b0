#include "app/commands_app.h"

#include <QImage>
#include <algorithm>

#include "app/qt_text.h"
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

void shot(Desktop& desktop, std::string_view arguments) {
  std::vector<std::string> words = ScriptPlayer::words(arguments);
  if (words.empty() || words.size() > 2) throw ScriptError("shot needs PATH [WINDOW]");
  std::string name = words.size() == 2 ? words[1] : "main";
  const auto& names = Desktop::windowNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    throw ScriptError("shot knows the windows " + knownNames() + ", not '" + name + "'");
  }
  QWidget* window = desktop.window(name);
  if (window == nullptr) throw ScriptError("the program has no " + name + " window yet");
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
