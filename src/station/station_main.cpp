// lanmora-teacher without a subcommand: the teacher's station, its window over the whole room;
// with --script it plays a script through the real window instead (offscreen where there is no
// display).
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/display_check.h"
#include "app/fonts.h"
#include "app/pictures.h"
#include "core/platform.h"
#include "coursework/teacher_protocol.h"
#include "station/share_check.h"
#include "station/station.h"
#include "station/station_script.h"
#include "station/station_window.h"
#include "teacher/subcommands.h"

namespace lanmora::teacher {

namespace {

// Goes to standard error with exit status 2 when parse marks the arguments bad. The text is kept
// by hand, so an option added to parse's chain has to be added here too.
constexpr std::string_view kUsage =
    "usage: lanmora-teacher [--roster ROSTER] [--exam FILE] [--share FOLDER] [--port PORT]\n"
    "                       [--reply-port PORT] [--timeout SECONDS] [--attempts N]\n"
    "                       [--every SECONDS] [--marker TEXT] [--ack TEXT]\n"
    "                       [--samba-config FILE] [--script SCRIPT|-]\n"
    "Opens the teacher's station, a window over the whole room: the roster with every\n"
    "student's state, the exam, the share that receives the submissions, the summaries.\n"
    "With --script it plays a script through the window (offscreen where there is no\n"
    "display). lanmora-teacher SUBCOMMAND does each thing from the command line\n"
    "(lanmora-teacher --help).\n";

constexpr std::string_view kNoDisplay =
    "lanmora-teacher: 找不到可用的显示器，教师机的窗口无法打开。没有显示器时，\n"
    "lanmora-teacher 的子命令（lanmora-teacher --help）在终端中完成同样的工作。\n"
    "lanmora-teacher: no display was found, so the station's window cannot open. Its\n"
    "subcommands (lanmora-teacher --help) do the same work on a terminal.\n";

// The command line as parse leaves it. The four strings stay UTF-8 text, empty meaning not given,
// and runStation turns them into paths only where it opens them.
struct Arguments {
  station::StationOptions options;
  std::string roster;
  std::string exam;
  std::string share;
  std::string script;
  // Needed beside options.every because that field starts at 3 seconds, so its value alone cannot
  // tell a default from a request. runStation drops the rounds of a script only when this is
  // false.
  bool every = false;  // --every given
  bool bad = false;
};

// Accepts text only if all of it is one number within the bounds. "80x" stops from_chars before
// the end, a value too large for int sets error, and a leading blank or plus sign is not parsed;
// each gives nullopt.
std::optional<int> numberOf(const std::string& text, int low, int high) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
      value > high) {
    return std::nullopt;
  }
  return value;
}

// Fills in the protocol's defaults first, then lets the options overwrite them, so a repeated
// option keeps its last value. A fault does not stop the loop: it sets bad, which nothing clears
// again, and the caller must look at bad before using the rest.
Arguments parse(const std::vector<std::string>& list) {
  Arguments arguments;
  station::StationOptions& options = arguments.options;
  options.port = protocol::kDefaultListenPort;
  options.replyPort = protocol::kDefaultReplyPort;
  options.delivery.marker = protocol::kDefaultMarker;
  options.delivery.acknowledgement = protocol::kDefaultAcknowledgement;
  options.sambaConfig = station::defaultSambaConfig();
  // Every option takes a value: the arguments go in pairs.
  for (std::size_t i = 1; i < list.size(); i += 2) {
    const std::string& argument = list[i];
    // False only for a last option standing alone. With "--port 7079 --roster" the second pass
    // finds nothing after --roster and the whole command line is refused.
    bool hasValue = i + 1 < list.size();
    const std::string value = hasValue ? list[i + 1] : std::string();
    // Marks the arguments bad on a faulty number but still returns the low bound, so each
    // assignment below gets a value in its range.
    auto number = [&](int low, int high) {
      std::optional<int> n = numberOf(value, low, high);
      arguments.bad = arguments.bad || !n;
      return n.value_or(low);
    };
    if (!hasValue) {
      arguments.bad = true;
    } else if (argument == "--roster") {
      arguments.roster = value;
    } else if (argument == "--exam") {
      arguments.exam = value;
    } else if (argument == "--share") {
      arguments.share = value;
    } else if (argument == "--script") {
      arguments.script = value;
    } else if (argument == "--port") {
      options.port = number(1, 65535);
    } else if (argument == "--reply-port") {
      // The low bound is 0 here, while --port starts at 1.
      options.replyPort = number(0, 65535);
    } else if (argument == "--timeout") {
      options.delivery.timeout = std::chrono::seconds(number(1, 3600));
    } else if (argument == "--attempts") {
      options.delivery.attempts = number(1, 100);
    } else if (argument == "--every") {
      options.every = std::chrono::seconds(number(1, 3600));
      arguments.every = true;
    } else if (argument == "--marker") {
      options.delivery.marker = value;
    } else if (argument == "--ack") {
      options.delivery.acknowledgement = value;
    } else if (argument == "--samba-config") {
      options.sambaConfig = pathFromUtf8(value);
    } else {
      arguments.bad = true;
    }
  }
  // A status round waits no longer for a silent student than the rounds are apart.
  if (options.every.count() > 0) {
    // Done after the loop so that the order of --timeout and --every does not matter. With rounds
    // 3 seconds apart, --timeout 10 becomes 3 seconds; with --every 30 it stays 10. The type is
    // named because min needs both sides to be the same.
    options.delivery.timeout =
        std::min<std::chrono::milliseconds>(options.delivery.timeout, options.every);
  }
  return arguments;
}

}  // namespace

int runStation(int argc, char** argv) {
  std::vector<std::string> list = argumentsAsUtf8(argc, argv);
  Arguments arguments = parse(list);
  if (arguments.bad) {
    std::cerr << kUsage;
    return 2;
  }
  bool script = !arguments.script.empty();
  // Has to come before QApplication, whose constructor picks the platform plugin. A platform or
  // display already named in the environment is left as it is.
  if (script && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  app::useSystemFontFolder();
  // Lives just as long as the QApplication constructor runs: Qt ends the process there when no
  // platform plugin can start, so nothing after that line could still answer. The optional lets
  // reset end it at once.
  std::optional<app::NoDisplayAnswer> noDisplay(std::in_place, kNoDisplay);
  QApplication application(argc, argv);
  noDisplay.reset();
  QApplication::setApplicationName(QStringLiteral("lanmora-teacher"));
  QApplication::setWindowIcon(app::Pictures::programIcon());
  // Must stay alive while the application runs, since installTranslator keeps only the pointer. If
  // no translation loads, Qt's built-in texts remain.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale::system(), QStringLiteral("qt"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }

  // A script asks the room only when it says so, unless --every is given.
  if (script && !arguments.every) arguments.options.every = std::chrono::seconds(0);
  // Built after the last change to the options. The window refers to this station and the player
  // to both, so the declaration order station, window, player makes them end in the reverse order.
  station::Station station(arguments.options);
  station::StationWindow window(station, !script);
  std::ifstream file;
  // Opened before the share, roster and exam, so an unreadable script ends the program with 2
  // before any of them is touched. For "-" the stream stays closed and run reads std::cin.
  if (script && arguments.script != "-") {
    file.open(pathFromUtf8(arguments.script));
    if (!file) {
      std::cerr << "lanmora-teacher: cannot read the script " << arguments.script << "\n";
      return 2;
    }
  }
  // Must exist before the calls below: its constructor connects the station's signals to the
  // output, and a message sent earlier would not be printed.
  std::optional<station::StationScript> player;
  if (script) player.emplace(window, std::cout);
  // What the command line names is opened as the menus open it (a script's output shows why
  // one is refused).
  std::filesystem::path share = pathFromUtf8(arguments.share);
  if (share.empty() && !script)
    share = station::sharedFolder(arguments.options.sambaConfig).value_or("");
  // Without --share, a window run falls back on the folder found through the Samba configuration,
  // while a script run uses only what it was given. The results of the two loads below are
  // ignored, so a refused roster or exam does not keep the station from opening.
  if (!share.empty()) station.setShareFolder(share);
  if (!arguments.roster.empty()) station.loadRoster(pathFromUtf8(arguments.roster));
  if (!arguments.exam.empty()) station.chooseExam(pathFromUtf8(arguments.exam));
  window.show();
  // The player runs the event loop itself between commands, so exec is not entered for a script
  // and the exit status is the player's.
  if (script) return player->run(arguments.script == "-" ? std::cin : file);
  station.refresh();
  return application.exec();
}

}  // namespace lanmora::teacher
