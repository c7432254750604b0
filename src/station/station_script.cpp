/*
 * Plays a text script through the station's real window, one command per line. The constructor
 * fills a table of handlers and connects the station's messages and notices to the output; run
 * then looks up each line's first word and hands the handler the rest, both split into words and
 * as typed. After each command settle runs the event loop until the station's work is done and
 * redraws the room, so the next command sees the finished result. A misused command throws
 * StationScriptError, which ends the script with status 2, whereas a refusal by the station is
 * only printed and the script goes on.
 */
#include "station/station_script.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <charconv>

#include "app/qt_text.h"
#include "app/window_picture.h"
#include "core/platform.h"
#include "core/text.h"
#include "coursework/rescore.h"
#include "station/station_window.h"

namespace lanmora::station {

namespace {

// How long one command may let the window run before the script gives up on it.
constexpr int kLongestWorkMs = 10 * 60 * 1000;

// Splits at blanks and tabs with no quoting, so a path holding blanks falls into pieces. Handlers
// that allow such paths take them from the unsplit text instead.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
      ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t')
      ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

// Throws where the text is not wholly a number from low to high, so callers can use the result
// unchecked. `what` names the argument in the error: "start 0" reports that start needs a number
// from 1 to 999, not '0'.
int numberOf(const std::string& text, std::string_view what, int low, int high) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
      value > high) {
    throw StationScriptError(std::string(what) + " needs a number from " + std::to_string(low) +
                             " to " + std::to_string(high) + ", not '" + text + "'");
  }
  return value;
}

// What follows the first word of `rest`, as typed (a path may hold blanks).
std::string afterFirstWord(std::string_view rest) {
  // Trimmed first, or a leading blank would count as the end of the first word. "load  my
  // room.txt" gives "my room.txt", and a single word gives an empty string.
  std::string text = trim(rest);
  std::size_t blank = text.find_first_of(" \t");
  return blank == std::string::npos ? std::string() : trim(std::string_view(text).substr(blank));
}

std::filesystem::path pathOf(std::string_view text) {
  return pathFromUtf8(trim(text));
}

// Ends the command by throwing; run prints the text with the script's line number and stops.
void need(bool holds, const std::string& usage) {
  if (!holds) throw StationScriptError(usage);
}

// The room's row of "ADDRESS[:PORT]".
std::size_t rowOf(const Station& station, const std::string& text) {
  // Without a colon, substr takes the whole text and the port is the station's own listening port.
  // A student listed under another port is therefore found only as ADDRESS:PORT.
  std::size_t colon = text.find(':');
  Endpoint endpoint{text.substr(0, colon), station.options().port};
  if (colon != std::string::npos) {
    endpoint.port = numberOf(text.substr(colon + 1), "a student's port", 1, 65535);
  }
  std::optional<std::size_t> row = station.room().find(endpoint);
  if (!row) throw StationScriptError(endpoint.text() + " is not in the roster");
  return *row;
}

}  // namespace

// The handler is kept for run, which passes it the words after the command's name and the same
// text unsplit.
void StationScript::define(const std::string& name, Handler handler) {
  commands_.emplace(name, std::move(handler));
}

// Keeps the window alive for the given time instead of sleeping, so timers, signals and the
// worker's reports are handled meanwhile. With 0 it returns without handling any event.
void StationScript::letRun(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    // WaitForMoreEvents blocks until something happens, so in a quiet window the loop could
    // overrun its deadline. This timer wakes it after 50 ms at most, or sooner near the end: with
    // 30 ms left it fires after 30.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(static_cast<int>(std::min<qint64>(50, milliseconds - timer.elapsed())));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

// Called within run's try block, so work that outlasts the limit is reported against the command
// that began it.
void StationScript::settle() {
  QElapsedTimer timer;
  timer.start();
  Station& station = window_.station();
  while (station.busy()) {
    if (timer.elapsed() > kLongestWorkMs) throw StationScriptError("the work did not end");
    letRun(20);
  }
  // Handles what is still queued once the work has ended; for a command that started no work it is
  // the only pass of the event loop. The room is redrawn afterwards so that it includes those
  // changes.
  QCoreApplication::processEvents();
  window_.showRoom();
}

StationScript::StationScript(StationWindow& window, std::ostream& out)
    : window_(window), out_(out) {
  // The handlers below keep a reference to this station and many keep `this`, so both must outlive
  // every call of run.
  Station& station = window.station();
  // A message of several lines gets the prefix on each one, so every output line can be recognised
  // by its beginning.
  QObject::connect(&station, &Station::message, &window, [this](const QString& text) {
    for (const QString& line : text.split('\n'))
      out_ << "message: " << app::fromQt(line) << "\n";
  });
  QObject::connect(&station, &Station::notice, &window, [this](const QString& text) {
    out_ << "notice: " << app::fromQt(text) << "\n";
  });

  // Paths and the line for add come from `after`, which keeps inner blanks. The station's return
  // values are dropped because it reports a refusal through its message signal, already connected
  // to the output.
  define("roster", [&station](const std::vector<std::string>& words, std::string_view rest) {
    const std::string usage =
        "roster load PATH|save PATH|add ADDRESS[:PORT] [NAME]|remove ADDRESS[:PORT]|edit "
        "ADDRESS[:PORT] name|address|port VALUE";
    need(words.size() >= 2, usage);
    std::string after = afterFirstWord(rest);
    if (words[0] == "load") {
      station.loadRoster(pathOf(after));
    } else if (words[0] == "save") {
      station.saveRoster(pathOf(after));
    } else if (words[0] == "add") {
      station.addStudent(after);
    } else if (words[0] == "remove" && words.size() == 2) {
      station.removeStudents({rowOf(station, words[1])});
    } else if (words[0] == "edit" && words.size() >= 3) {
      static const std::map<std::string, Column, std::less<>> columns = {
          {"name", kName}, {"address", kAddress}, {"port", kPort}};
      auto column = columns.find(words[2]);
      need(column != columns.end(), usage);
      // The new value is the words from the fourth on, joined by single blanks, so a run of blanks
      // in a name shrinks to one. With no fourth word the value is empty, and the station decides
      // whether to take it.
      std::string value;
      for (std::size_t i = 3; i < words.size(); ++i)
        value += (i > 3 ? " " : "") + words[i];
      station.editStudent(rowOf(station, words[1]), column->second, value);
    } else {
      throw StationScriptError(usage);
    }
  });
  define("scan", [&station](const std::vector<std::string>& words, std::string_view rest) {
    need(!words.empty(), "scan FIRST-LAST");
    station.scan(trim(rest));
  });
  define("exam", [&station](const std::vector<std::string>& words, std::string_view rest) {
    need(!words.empty(), "exam PATH");
    station.chooseExam(pathOf(rest));
  });
  // Both paths are single words here, because options follow them on the line; neither can hold a
  // blank.
  define("make-exam", [this](const std::vector<std::string>& words, std::string_view) {
    const std::string usage = "make-exam TOPOLOGY OUTPUT [--points N] [--config KEY...]";
    need(words.size() >= 2, usage);
    ExamOptions options;
    for (std::size_t i = 2; i < words.size(); ++i) {
      // Without a number after it, --points fails this test, matches no other branch and ends in
      // the usage error.
      if (words[i] == "--points" && i + 1 < words.size()) {
        options.points = numberOf(words[++i], "--points", 1, 100);
      } else if (words[i] == "--config") {
        // Takes words as keys until one starts with "--", which is what rfind at position 0 tests.
        // "--config A B --points 2" gives the keys A and B and leaves --points to the next pass.
        while (i + 1 < words.size() && words[i + 1].rfind("--", 0) != 0)
          options.configKeys.push_back(words[++i]);
      } else {
        throw StationScriptError(usage);
      }
    }
    // Through the dialog, as the teacher makes one: the rules in its editor, then saved.
    MakeExamDialog& dialog = window_.openMakeExam();
    dialog.setOptions(options);
    // When no rules could be made, nothing is printed or saved, but the script goes on, since this
    // is no usage error.
    if (!dialog.make(pathOf(words[0]))) return;
    std::vector<std::string> lines = dialog.lines();
    for (const std::string& line : lines)
      out_ << line << "\n";
    window_.station().saveExam(lines, pathOf(words[1]));
  });
  // The rows are gathered before the window is touched, so an unknown address leaves the old
  // selection standing. "none" passes an empty list, which clears it.
  define("select", [this, &station](const std::vector<std::string>& words, std::string_view) {
    need(!words.empty(), "select all|none|ADDRESS[:PORT]...");
    std::vector<std::size_t> rows;
    if (words[0] == "all") {
      for (std::size_t i = 0; i < station.room().size(); ++i)
        rows.push_back(i);
    } else if (words[0] != "none") {
      for (const std::string& word : words)
        rows.push_back(rowOf(station, word));
    }
    window_.selectRows(rows);
  });
  define("send", [this, &station](const std::vector<std::string>& words, std::string_view) {
    need(words.size() == 1, "send all|selected|failed");
    if (words[0] == "all") {
      station.send(station.room().students());
    } else if (words[0] == "selected") {
      std::vector<teacher::Student> students;
      // The window's row numbers index the room's rows directly, so the two must keep the same
      // order.
      for (std::size_t row : window_.selectedRows())
        students.push_back(station.room().rows()[row].student);
      station.send(students);
    } else if (words[0] == "failed") {
      station.sendAgainToFailed();
    } else {
      throw StationScriptError("send all|selected|failed");
    }
  });
  define("announce", [&station](const std::vector<std::string>& words, std::string_view) {
    need(words.size() <= 1, "announce [SERVER]");
    station.announce(words.empty() ? Station::serverName() : words[0]);
  });
  define("start", [&station](const std::vector<std::string>& words, std::string_view) {
    need(words.size() == 1, "start MINUTES");
    station.startExam(numberOf(words[0], "start", 1, 999));
  });
  // "off" passes 0, the value for rounds only when asked; "every" starts at 1, so 0 cannot be
  // reached through it.
  define("refresh", [&station](const std::vector<std::string>& words, std::string_view) {
    if (words.empty()) {
      station.refresh();
    } else if (words.size() == 2 && words[0] == "every") {
      station.setRefreshEvery(std::chrono::seconds(numberOf(words[1], "refresh every", 1, 3600)));
    } else if (words.size() == 1 && words[0] == "off") {
      station.setRefreshEvery(std::chrono::seconds(0));
    } else {
      throw StationScriptError("refresh [every SECONDS|off]");
    }
  });
  define("share", [this, &station](const std::vector<std::string>& words, std::string_view rest) {
    need(!words.empty(), "share folder PATH|check|rescan");
    if (words[0] == "folder" && words.size() >= 2) {
      station.setShareFolder(pathOf(afterFirstWord(rest)));
    } else if (words[0] == "check") {
      // A missing folder stops the script here rather than being printed as the outcome of a
      // check.
      need(!station.share().folder().empty(), "share check needs a share folder first");
      out_ << station.checkShare().text << "\n";
    } else if (words[0] == "rescan") {
      station.rescanShare();
    } else {
      throw StationScriptError("share folder PATH|check|rescan");
    }
  });
  define("rescore", [&station](const std::vector<std::string>& words, std::string_view) {
    need(words.empty(), "rescore");
    station.rescore();
  });
  define("summary", [this, &station](const std::vector<std::string>& words, std::string_view) {
    const std::string usage = "summary simulation|combined [P]";
    need(!words.empty() && words.size() <= 2, usage);
    need(words[0] == "simulation" || words[0] == "combined", usage);
    bool combined = words[0] == "combined";
    int share = words.size() == 2 ? numberOf(words[1], "summary combined", 0, 100) : 50;
    // Captures only `this` and reaches the station through the window, so it uses nothing of the
    // handler's own variables and may run after the handler has returned. Without a report it
    // prints nothing.
    station.summary(combined, share, [this](bool made) {
      if (!made) return;
      const ScoreReport& report = window_.station().summaries().report();
      out_ << report.header << "\n" << report.rule << "\n";
      for (const std::string& line : report.lines)
        out_ << line << "\n";
      window_.showReport();
    });
  });
  define("export", [this, &station](const std::vector<std::string>& words, std::string_view rest) {
    const std::string usage = "export csv|rescore|pdf PATH";
    need(words.size() >= 2, usage);
    std::filesystem::path file = pathOf(afterFirstWord(rest));
    if (words[0] == "csv" || words[0] == "rescore") {
      station.exportCsv(file, words[0] == "rescore");
    } else if (words[0] == "pdf") {
      need(!station.summaries().report().lines.empty(), "export pdf needs a summary first");
      // A failed write is printed as a message and the script continues, unlike a failed shot,
      // which ends it.
      if (!app::exportReport(station.summaries().report(), file, window_.picturePages())) {
        out_ << "message: PDF文件写入失败：" << pathToUtf8(file) << "\n";
      }
    } else {
      throw StationScriptError(usage);
    }
  });
  define("table", [this, &station](const std::vector<std::string>& words, std::string_view) {
    need(words.empty(), "table");
    window_.showRoom();
    out_ << alignedTable(station.room().table());
  });
  define("count", [&station, this](const std::vector<std::string>& words, std::string_view) {
    need(words.empty(), "count");
    out_ << station.room().countLine() << "\n";
  });
  // Each line has the file, its roster and its total. "-" stands for an empty roster, and a
  // problem takes the place of the total.
  define("unmatched", [&station, this](const std::vector<std::string>& words, std::string_view) {
    need(words.empty(), "unmatched");
    for (const ShareFile& file : station.room().unmatched()) {
      out_ << file.file << "  " << (file.roster.empty() ? "-" : file.roster) << "  "
           << (file.problem.empty() ? file.total : file.problem) << "\n";
    }
  });
  define("picture", [&station, this](const std::vector<std::string>& words, std::string_view) {
    need(words.empty(), "picture");
    for (const std::string& line : pictureLines(station.picture()))
      out_ << line << "\n";
  });
  // Prints the state's numeric value, so renumbering the enumerators changes what existing scripts
  // print.
  define("state", [&station, this](const std::vector<std::string>& words, std::string_view) {
    need(words.size() == 1, "state ADDRESS[:PORT]");
    out_ << static_cast<int>(station.room().state(rowOf(station, words[0]))) << "\n";
  });
  define("wait", [this](const std::vector<std::string>& words, std::string_view) {
    need(words.size() == 1, "wait MS");
    letRun(numberOf(words[0], "wait", 0, kLongestWorkMs));
  });
  // Counts the roster's rows that have a submission until N are reached or the time is up. The
  // count comes before the first wait, so a number already reached, or 0, passes at once.
  define("await", [this, &station](const std::vector<std::string>& words, std::string_view) {
    const std::string usage = "await submitted N SECONDS";
    need(words.size() == 3 && words[0] == "submitted", usage);
    std::size_t wanted = static_cast<std::size_t>(numberOf(words[1], "await submitted", 0, 100000));
    int seconds = numberOf(words[2], "await submitted", 1, 3600);
    auto submitted = [&station] {
      std::size_t count = 0;
      for (const Row& row : station.room().rows())
        count += row.submission ? 1 : 0;
      return count;
    };
    QElapsedTimer timer;
    timer.start();
    while (submitted() < wanted) {
      if (timer.elapsed() > seconds * 1000LL) {
        throw StationScriptError("await submitted: " + std::to_string(submitted()) + " of " +
                                 std::to_string(wanted) + " submitted within " + words[2] + " s");
      }
      // The wait lets the window work and spaces the rescans; the rescan then brings the rows up
      // to date for the next count.
      letRun(100);
      station.rescanShare();
    }
  });
  // The path is one word, since the name of the window to draw may follow it.
  define("shot", [this](const std::vector<std::string>& words, std::string_view) {
    const std::string usage = "shot PATH [main|report|picture|make-exam]";
    need(!words.empty() && words.size() <= 2, usage);
    std::string name = words.size() == 2 ? words[1] : "main";
    QWidget* shown = nullptr;
    if (name == "main" || name == "picture") {
      // The tab stays in front afterwards, so a later "shot main" shows it as well.
      if (name == "picture") window_.lowerTabs().setCurrentWidget(&window_.pictureTab());
      shown = &window_;
    } else if (name == "report") {
      shown = window_.report();
      need(shown != nullptr, "shot report needs a summary first");
    } else if (name == "make-exam") {
      shown = window_.makeExamDialog();
      need(shown != nullptr, "shot make-exam needs make-exam first");
      shown->show();
    } else {
      throw StationScriptError(usage);
    }
    // Redrawn before the grab, so the picture has the room's present state.
    window_.showRoom();
    QImage picture = app::windowPicture(*shown);
    std::filesystem::path file = pathFromUtf8(words[0]);
    // The format is fixed as PNG whatever the file's ending.
    if (!picture.save(app::qtPath(file), "PNG")) {
      throw StationScriptError("cannot write the picture " + words[0]);
    }
  });
}

// Returns 0 at the end of the script and 2 at the first command that fails; later lines are not
// read. Blank lines and comments are skipped but still counted, so the number in an error is the
// line's place in the script.
int StationScript::run(std::istream& script) {
  std::string line;
  for (std::size_t number = 1; std::getline(script, line); ++number) {
    // getline removes only the line feed, so a script with Windows line ends leaves a carriage
    // return here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string text = trim(line);
    if (text.empty() || text[0] == '#') continue;
    std::size_t blank = text.find_first_of(" \t");
    std::string name = text.substr(0, blank);
    // A view into `text`, valid only during this pass. It may begin with further blanks, which the
    // handlers trim.
    std::string_view rest =
        blank == std::string::npos ? std::string_view() : std::string_view(text).substr(blank + 1);
    try {
      auto command = commands_.find(name);
      if (command == commands_.end()) throw StationScriptError("unknown command '" + name + "'");
      command->second(wordsOf(rest), rest);
      settle();
    } catch (const StationScriptError& error) {
      out_ << "error: line " << number << ": " << error.what() << "\n";
      out_.flush();
      return 2;
    }
    // Flushed after each command, so a program reading through a pipe gets the answer before it
    // sends the next line.
    out_.flush();
  }
  return 0;
}

}  // namespace lanmora::station
