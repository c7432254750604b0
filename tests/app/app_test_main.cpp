// The widgets under test need one QApplication; offscreen unless the caller chose a platform.
// No test can wait on a box: a dialog that holds the whole program in an event loop of its own
// (exec(), QMessageBox::information and the like) fails the running test, naming its text, and
// is closed, so that the run goes on. A box opened for its window alone (open()), which lets
// the program run on, is the program's own business.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include "app/fonts.h"

// libsmbclient keeps a few talloc blocks for the life of the process; the leak checker of the
// sanitizer build is told they are not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libtalloc.so\n";
}

namespace {

void closeWaitingDialog() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal->windowModality() != Qt::ApplicationModal) return;
  if (QThread::currentThread()->loopLevel() == 0) return;  // no loop of its own waits on it
  QString text = modal->windowTitle();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) text += ": " + box->text();
  ADD_FAILURE() << "a modal dialog opened and waits for an answer: " << text.toStdString();
  if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->reject();
  } else {
    modal->close();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The fonts the program itself has.
  lanmora::app::useSystemFontFolder();
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, &closeWaitingDialog);
  guard.start(100);
  return RUN_ALL_TESTS();
}
