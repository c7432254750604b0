#include "app/display_check.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

#include "app/app_texts.h"

namespace lanmora::app {

namespace {

// Qt's message handler is a plain function: the one to pass everything else on to.
QtMessageHandler passOn = nullptr;

void answerNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && message.contains(QStringLiteral("platform plugin"))) {
    std::fwrite(app_texts::kNoDisplay.data(), 1, app_texts::kNoDisplay.size(), stderr);
    std::fflush(stderr);
    // The application object is half made: nothing of it is torn down.
    std::_Exit(1);
  }
  if (passOn != nullptr) passOn(type, context, message);
}

}  // namespace

NoDisplayAnswer::NoDisplayAnswer() : previous_(qInstallMessageHandler(answerNoDisplay)) {
  passOn = previous_;
}

NoDisplayAnswer::~NoDisplayAnswer() {
  qInstallMessageHandler(previous_);
  passOn = nullptr;
}

}  // namespace lanmora::app
