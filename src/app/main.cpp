// lanmora: the desktop network laboratory. With --script it plays a lab script through the
// real windows instead (lanmora --script FILE, also under QT_QPA_PLATFORM=offscreen).
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/app_texts.h"
#include "app/boxes.h"
#include "app/commands_app.h"
#include "app/desktop.h"
#include "app/display_check.h"
#include "app/fonts.h"
#include "app/pictures.h"
#include "app/qt_text.h"
#include "core/platform.h"
#include "core/program_folder.h"
#include "core/temporary_folder.h"
#include "script/live_network.h"
#include "script/script_player.h"
#include "script/script_shell.h"

namespace {

struct Arguments {
  std::filesystem::path folder;
  std::filesystem::path share;  // the lab script's share folder
  std::string script;           // "" for the desktop, "-" for standard input
  std::optional<int> listen;    // the lab script's live teacher port
  bool bad = false;
};

Arguments parse(const QStringList& list) {
  Arguments arguments;
  for (qsizetype i = 1; i < list.size(); ++i) {
    const QString& argument = list[i];
    if (argument == "--folder" && i + 1 < list.size()) {
      arguments.folder = lanmora::app::pathFromQt(list[++i]);
    } else if (argument == "--share" && i + 1 < list.size()) {
      arguments.share = lanmora::app::pathFromQt(list[++i]);
    } else if (argument == "--script" && i + 1 < list.size()) {
      arguments.script = lanmora::app::fromQt(list[++i]);
    } else if (argument == "--listen" && i + 1 < list.size()) {
      arguments.listen = lanmora::listenPortOf(lanmora::app::fromQt(list[++i]));
      arguments.bad = arguments.bad || !arguments.listen;
    } else {
      arguments.bad = true;
    }
  }
  return arguments;
}

int usage(std::ostream& out) {
  out << "usage: lanmora [--folder DIR] [--script SCRIPT|- [--share DIR] [--listen PORT]]\n"
         "Starts the network laboratory; with --script, plays a lab script through its windows\n"
         "(without --folder the script uses a fresh temporary folder, and its submissions go\n"
         "to --share DIR, by default share/ in the program folder). With --listen the script\n"
         "plays a live student: the teacher's datagrams on UDP port PORT (0: a free one,\n"
         "printed first as \"listen: PORT\"), answers at the reply port, real time; without\n"
         "--share it submits as at the desktop.\n";
  return 2;
}

// The script's student hears the teacher on `port` in real time, its windows shown as it goes.
bool playLive(lanmora::app::Desktop& desktop, lanmora::ScriptShell& shell,
              lanmora::ScriptPlayer& player, int port) {
  lanmora::app::TeacherReceiver& receiver = desktop.listen(port);
  if (!receiver.listening()) {
    std::cerr << "lanmora: cannot listen on UDP port " << port << ": " << receiver.error() << "\n";
    return false;
  }
  if (port == 0) std::cout << "listen: " << receiver.port() << std::endl;
  shell.useRealTime();
  player.playLive([](std::chrono::milliseconds wait) {
    // The receiver hands the datagrams that come to the program, among the other events.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(wait);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  });
  return true;
}

int playScript(const Arguments& arguments) {
  std::ifstream file;
  if (arguments.script != "-") {
    file.open(lanmora::pathFromUtf8(arguments.script));
    if (!file) {
      std::cerr << "lanmora: cannot read the script " << arguments.script << "\n";
      return 2;
    }
  }
  std::istream& script = arguments.script == "-" ? std::cin : file;
  try {
    std::optional<lanmora::TemporaryFolder> temporary;
    std::filesystem::path folder = arguments.folder;
    if (folder.empty()) {
      temporary.emplace("lanmora-script");
      folder = temporary->path();
    }
    lanmora::ScriptShell shell(std::cout, folder);
    // A live student without --share submits as at the desktop: to the share folder of the
    // settings, else over SMB to the announced server.
    if (!arguments.share.empty()) {
      shell.setShareFolder(arguments.share);
    } else if (!arguments.listen) {
      shell.setShareFolder(folder / "share");
    }
    lanmora::app::Desktop desktop(folder, &shell);
    lanmora::ScriptPlayer player(desktop.program(), shell, std::cout);
    lanmora::addAllCommands(player);
    lanmora::app::addAppCommands(player, desktop);
    player.setAfterCommand([&desktop] { desktop.refreshAll(); });
    desktop.showMainWindow();
    if (arguments.listen && !playLive(desktop, shell, player, *arguments.listen)) return 1;
    return player.run(script);
  } catch (const lanmora::StartupError& error) {
    std::cerr << "lanmora: " << error.what() << "\n";
    return 1;
  }
}

int runDesktop(QApplication& application, const Arguments& arguments) {
  try {
    std::filesystem::path folder = arguments.folder;
    if (folder.empty()) {
      folder = lanmora::defaultProgramFolder(
          lanmora::app::pathFromQt(QApplication::applicationFilePath()));
    }
    lanmora::app::Desktop desktop(folder, nullptr);
    desktop.showMainWindow();
    return application.exec();
  } catch (const lanmora::StartupError& error) {
    lanmora::app::showMessage(nullptr, QMessageBox::Critical,
                              lanmora::app::qt(lanmora::app_texts::kBoxTitle),
                              lanmora::app::qt(error.what()));
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // On Windows the program has no console of its own: started from one, it prints there, UTF-8
  // with LF line ends as the lab runner does.
  lanmora::useParentConsole();
  lanmora::useUtf8StandardOutput();
  // Help needs no screen: answered before Qt looks for one. A script plays offscreen where
  // there is no screen at all (a teacher's server).
  bool script = false;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      usage(std::cout);
      return 0;
    }
    script = script || argument == "--script";
  }
  if (script && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  lanmora::app::useSystemFontFolder();
  // Where no display can be opened, the person learns what runs without one.
  std::optional<lanmora::app::NoDisplayAnswer> noDisplay(std::in_place);
  QApplication application(argc, argv);
  noDisplay.reset();
  QApplication::setApplicationName("lanmora");
  // No display name: the platform would append it to every caption, and the captions are
  // exactly the program's own ("ROA Terminal ", "图中设备IP地址").
  QApplication::setWindowIcon(lanmora::app::Pictures::programIcon());
  // Qt's own dialogs and buttons (file dialogs, OK and Cancel) in the language of the system,
  // from Qt's translations; without one for it they stay English.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale::system(), QStringLiteral("qt"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }
  // The main window decides when the program ends (its close button or the exit command).
  QApplication::setQuitOnLastWindowClosed(false);

  Arguments arguments = parse(QApplication::arguments());
  if (arguments.bad) return usage(std::cerr);
  if (!arguments.script.empty()) return playScript(arguments);
  return runDesktop(application, arguments);
}
