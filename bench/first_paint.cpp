// Start-up to the first painted window, as a whole process, for the desktop application's
// benchmark: `first_paint lanmora FOLDER` starts the program as lanmora does (the simulator,
// its windows, the real timers) and ends once the workspace has been painted;
// `first_paint empty` does the same for one empty window of the main window's size, the floor.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <memory>

#include "app/desktop.h"

namespace {

// Ends the program as soon as the watched widget has been painted once.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget& widget) { widget.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // exit, not quit: quitting closes the windows first, and the main window's close keeps the
    // work for the next run, which is the way out and no part of the start-up.
    if (event->type() == QEvent::Paint) {
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (argc == 3 && std::strcmp(argv[1], "lanmora") == 0) {
    lanmora::app::Desktop desktop(argv[2], nullptr);
    FirstPaint watcher(desktop.mainWindow().workspace());
    desktop.showMainWindow();
    return application.exec();
  }
  QWidget window;
  window.resize(792, 570);
  FirstPaint watcher(window);
  window.show();
  return application.exec();
}
