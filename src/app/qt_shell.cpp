#include "app/qt_shell.h"
#include "app/qt_text.h"

#include <QApplication>
#include <QFileDialog>
#include <QHostAddress>
#include <QInputDialog>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QTimer>
#include <atomic>
#include <thread>

#include "app/app_texts.h"
#include "app/boxes.h"
#include "app/share_copy.h"
#include "workspace/texts.h"

namespace lanmora::app {

namespace {

// "实验文件 (*.lan)", with more patterns after the program's own.
QString topologyFilter(std::string_view more) {
  return qt(workspace_texts::kTopologyFiles) + QStringLiteral(" (*") +
         qt(workspace_texts::kTopologyEnding) + qt(more) + QStringLiteral(")");
}

QString allFilesFilter() {
  return qt(workspace_texts::kAllFiles) + QStringLiteral(" (*)");
}

std::optional<std::filesystem::path> chosen(const QString& file) {
  if (file.isEmpty()) return std::nullopt;
  return pathFromQt(file);
}

}  // namespace

// How long after its time limit a copy that has not come back is given up for lost.
constexpr std::chrono::seconds kCopyGrace{5};

QtShell::QtShell(ScriptShell* script) : script_(script) {}

QtShell::~QtShell() {
  *alive_ = false;
}

std::function<void(const Action&)> QtShell::later() {
  return [this, alive = alive_](const Action& action) {
    if (!*alive) return;
    if (runner_) {
      runner_(action);
    } else {
      action();
    }
  };
}

QWidget* QtShell::boxParent() const {
  QWidget* active = QApplication::activeWindow();
  return active != nullptr ? active : window(WindowId::Main);
}

void QtShell::message(std::string_view text) {
  if (script_ != nullptr) return script_->message(text);
  showMessage(boxParent(), QMessageBox::Information, qt(app_texts::kBoxTitle), qt(text));
}

bool QtShell::question(std::string_view text) {
  if (script_ != nullptr) return script_->question(text);
  QMessageBox box(QMessageBox::Warning, qt(app_texts::kBoxTitle), qt(text),
                  QMessageBox::Ok | QMessageBox::Cancel, boxParent());
  box.setDefaultButton(QMessageBox::Ok);
  widenForCaption(box);
  return box.exec() == QMessageBox::Ok;
}

std::optional<std::string> QtShell::inputText(std::string_view caption, std::string_view prompt,
                                              std::string_view initial) {
  if (script_ != nullptr) return script_->inputText(caption, prompt, initial);
  QInputDialog box(boxParent());
  box.setWindowTitle(qt(caption));
  box.setLabelText(qt(prompt));
  box.setTextValue(qt(initial));
  widenForCaption(box);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return fromQt(box.textValue());
}

void QtShell::notice(std::string_view text) {
  if (script_ != nullptr) return script_->notice(text);
  auto* box = new QMessageBox(QMessageBox::Information, qt(app_texts::kBoxTitle), qt(text),
                              QMessageBox::Ok, boxParent());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  widenForCaption(*box);
  box->show();
}

void QtShell::askText(std::string_view caption, std::string_view prompt, std::string_view initial,
                      std::chrono::milliseconds timeLimit, TextAnswer answered) {
  if (script_ != nullptr) return script_->askText(caption, prompt, initial, timeLimit, answered);
  auto* dialog = new QInputDialog(boxParent());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(qt(caption));
  dialog->setLabelText(qt(prompt));
  dialog->setTextValue(qt(initial));
  widenForCaption(*dialog);
  QObject::connect(dialog, &QInputDialog::finished, dialog,
                   [dialog, run = later(), answered = std::move(answered)](int result) {
                     std::optional<std::string> text;
                     if (result == QDialog::Accepted) text = fromQt(dialog->textValue());
                     run([&] { answered(text); });
                   });
  if (timeLimit.count() > 0) {
    // Nobody answered in time: the box goes on with what it holds.
    auto* timer = new QTimer(dialog);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, dialog,
                     [dialog] { dialog->done(QDialog::Accepted); });
    timer->start(timeLimit);
  }
  // Modal for its window, as an input box is, but without an event loop of its own: the
  // teacher link and the clock go on while it is open.
  dialog->open();
}

std::optional<std::filesystem::path> QtShell::chooseFileToOpen(
    const std::filesystem::path& folder) {
  if (script_ != nullptr) return script_->chooseFileToOpen(folder);
  // Topology files of older classrooms and the reference experiments end in ".ini".
  QString filters = topologyFilter(" *.ini") + QStringLiteral(";;") + allFilesFilter();
  return chosen(QFileDialog::getOpenFileName(boxParent(), qt(app_texts::kOpenDialogTitle),
                                             qtPath(folder), filters));
}

std::optional<std::filesystem::path> QtShell::chooseFileToSave(
    const std::filesystem::path& folder) {
  if (script_ != nullptr) return script_->chooseFileToSave(folder);
  // The dialog asks before replacing an existing file, so that a slip of the mouse cannot
  // overwrite another saved network; it asks about the name with the ending the file will get.
  QFileDialog dialog(boxParent(), qt(app_texts::kSaveDialogTitle), qtPath(folder),
                     topologyFilter("") + QStringLiteral(";;") + allFilesFilter());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(qt(workspace_texts::kTopologyEnding).mid(1));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return chosen(dialog.selectedFiles().front());
}

void QtShell::setWindow(WindowId id, QWidget* widget, std::function<void()> refresh) {
  slot(id) = Slot{widget, std::move(refresh)};
}

QWidget* QtShell::window(WindowId id) const {
  return slot(id).widget.data();
}

void QtShell::showWindow(WindowId id) {
  if (script_ != nullptr) script_->showWindow(id);
  Slot& s = slot(id);
  if (s.widget == nullptr) return;
  if (s.refresh) s.refresh();
  s.widget->show();
  s.widget->raise();
  if (script_ == nullptr) s.widget->activateWindow();
}

void QtShell::closeWindow(WindowId id) {
  if (script_ != nullptr) script_->closeWindow(id);
  Slot& s = slot(id);
  if (s.widget != nullptr) s.widget->hide();
}

void QtShell::focusWindow(WindowId id) {
  if (script_ != nullptr) script_->focusWindow(id);
  Slot& s = slot(id);
  if (s.widget == nullptr || script_ != nullptr) return;
  s.widget->raise();
  s.widget->activateWindow();
  s.widget->setFocus(Qt::OtherFocusReason);
}

void QtShell::sendDatagram(std::string_view address, int port, std::string_view bytes) {
  // A lab script's datagrams print, unless a real teacher link listens (its tests).
  if (script_ != nullptr && socket_ == nullptr) return script_->sendDatagram(address, port, bytes);
  QHostAddress target(qt(address));
  if (target.isNull() || port <= 0 || port > 65535) return;
  if (socket_ == nullptr) socket_ = new QUdpSocket(QApplication::instance());
  socket_->writeDatagram(bytes.data(), static_cast<qint64>(bytes.size()), target,
                         static_cast<quint16>(port));
}

std::string QtShell::copyToShare(const std::filesystem::path& file, const ShareTarget& target) {
  if (script_ != nullptr && script_->shareFolder()) return script_->copyToShare(file, target);
  return app::copyToShare(file, target);
}

void QtShell::copyToShareInBackground(const std::filesystem::path& file, const ShareTarget& target,
                                      std::function<void(std::string)> done) {
  if (script_ != nullptr && script_->shareFolder())
    return script_->copyToShareInBackground(file, target, std::move(done));
  // The first of the copy's outcome and the watchdog is the one; the other is dropped.
  auto delivered = std::make_shared<std::atomic<bool>>(false);
  auto finish = [run = later(), delivered, done = std::move(done)](const std::string& error) {
    if (delivered->exchange(true)) return;
    run([&] { done(error); });
  };
  std::thread([file, target, finish] {
    std::string error = app::copyToShare(file, target);
    if (QCoreApplication* application = QCoreApplication::instance()) {
      QMetaObject::invokeMethod(
          application, [finish, error] { finish(error); }, Qt::QueuedConnection);
    }
  }).detach();
  if (target.timeout.count() > 0) {
    QTimer::singleShot(target.timeout + kCopyGrace, QCoreApplication::instance(),
                       [finish] { finish(std::string(app_texts::kCopyTimedOut)); });
  }
}

std::string QtShell::machineAddress() {
  if (script_ != nullptr) return script_->machineAddress();
  // The first IPv4 address of an interface that is up and not the loopback: the host name
  // would give 127.0.1.1 on many systems, the same for every student.
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    auto flags = interface.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
      continue;
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
      QHostAddress address = entry.ip();
      if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
        return address.toString().toStdString();
    }
  }
  return "127.0.0.1";
}

std::string QtShell::localTime() {
  return script_ != nullptr ? script_->localTime() : Shell::localTime();
}

}  // namespace lanmora::app
