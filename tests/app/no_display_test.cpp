// The desktop program started where it can open no display: it says what runs without one and
// ends with status 1, while a lab script still plays offscreen by itself.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <string>

#include "app/qt_text.h"
#include "core/temporary_folder.h"

namespace lanmora::app {
namespace {

// What one run of the program left behind. status stays -1 if the program did not start, did not
// finish in time or crashed, so it cannot be mistaken for an exit code of 0 or 1.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// The program with no display of any kind, or with DISPLAY naming one nobody serves.
Outcome runWithoutDisplay(const QStringList& arguments, const QByteArray& input,
                          const QString& display = {}) {
  // The child gets the test's own environment without the variables that could lead Qt to a
  // display or choose a platform plugin. Leaving QT_QPA_PLATFORM set, for instance to offscreen,
  // would let the program start without a display and prove nothing.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(LANMORA_DESKTOP), arguments);
  Outcome run;
  if (!program.waitForStarted(30000)) return run;
  program.write(input);
  // Closing the channel gives the program the end of its input; one that reads a script from
  // standard input would otherwise wait for more.
  program.closeWriteChannel();
  if (!program.waitForFinished(60000)) {
    // After the kill the process is waited for, so that it is not still running when the QProcess
    // is destroyed. The output read so far is dropped.
    program.kill();
    program.waitForFinished(5000);
    return run;
  }
  run.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
  run.out = program.readAllStandardOutput().toStdString();
  run.err = program.readAllStandardError().toStdString();
  return run;
}

TEST(NoDisplay, TheProgramSaysWhatRunsWithoutOneAndEndsWithStatusOne) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows session always has its desktop to open windows on";
#endif
  TemporaryFolder folder;
  QStringList arguments{QStringLiteral("--folder"), qtPath(folder.path())};
  // An empty name leaves DISPLAY unset, the other sets it to a display that cannot be reached.
  // Both have to end in the same message and status.
  for (const QString& display : {QString(), QStringLiteral(":4917")}) {
    Outcome run = runWithoutDisplay(arguments, {}, display);
    EXPECT_EQ(run.status, 1) << display.toStdString() << run.err;
    // The notice has to come in Chinese and in English, and name both commands that work without a
    // display.
    for (const char* said : {"找不到可用的显示器", "lanmora --script", "lanmora-lab",
                             "no display was found", "plays a lab script offscreen"}) {
      EXPECT_NE(run.err.find(said), std::string::npos) << said << "\n" << run.err;
    }
    // This word belongs to Qt's own message about a platform plugin that cannot start; finding it
    // would mean that Qt gave up before the program could explain itself.
    EXPECT_EQ(run.err.find("Reinstalling"), std::string::npos) << run.err;
  }
}

// The "-" makes the script come from standard input. DISPLAY is unset here too, so the program has
// to choose offscreen drawing itself.
TEST(NoDisplay, ALabScriptPlaysOffscreenByItself) {
  Outcome run = runWithoutDisplay({QStringLiteral("--script"), QStringLiteral("-")},
                                  "add router\nlayout ROA\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // Compared whole: adding the router prints nothing, and only the layout line appears.
  EXPECT_EQ(run.out, "ROA 104 48 shown\n") << run.err;
}

}  // namespace
}  // namespace lanmora::app
