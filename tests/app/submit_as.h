// A submission as the person makes it from the menu: the name answered in its box, then the
// copy, which runs away from the window's thread, waited for through the events.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <string>

#include "app/desktop.h"
#include "script/script_shell.h"

namespace lanmora::app {

inline void submitAs(Desktop& desktop, ScriptShell& script, const std::string& name) {
  script.answerText(name);
  Program& program = desktop.program();
  desktop.run([&] { program.submission().start(HomeworkSubmission::Trigger::Menu); });
  QElapsedTimer clock;
  clock.start();
  while (program.submission().running() && clock.elapsed() < 30000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace lanmora::app
