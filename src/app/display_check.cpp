#include "app/display_check.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace lanmora::app {

namespace {

// Qt's message handler is a plain function: the one to pass everything else on to, and what it
// answers.
QtMessageHandler passOn = nullptr;
std::string_view answer;

void answerNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && message.contains(QStringLiteral("platform plugin"))) {
    std::fwrite(answer.data(), 1, answer.size(), stderr);
    std::fflush(stderr);
    // The application object is half made: nothing of it is torn down.
    std::_Exit(1);
  }
  if (passOn != nullptr) passOn(type, context, message);
}

}  // namespace

NoDisplayAnswer::NoDisplayAnswer(std::string_view text)
    : previous_(qInstallMessageHandler(answerNoDisplay)) {
  passOn = previous_;
  answer = text;
}

NoDisplayAnswer::~NoDisplayAnswer() {
  qInstallMessageHandler(previous_);
  passOn = nullptr;
}

}  // namespace lanmora::app
