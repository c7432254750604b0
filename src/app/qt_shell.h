// The Shell of the desktop application: message boxes, OK/Cancel warning boxes, input boxes,
// file dialogs, the program's windows and UDP datagrams.
//
// Playing a lab script (lanmora --script) the boxes and dialogs are not opened: they print and
// take their answers exactly as in the lab runner, through the script's own ScriptShell, while
// the windows are still shown, closed and focused for real.
#pragma once

#include <QPointer>
#include <QUdpSocket>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "app/event_runner.h"
#include "core/shell.h"
#include "script/script_shell.h"

namespace lanmora::app {

class QtShell : public Shell {
 public:
  // `script` is the lab script's shell in script mode, nullptr for a person at the desktop.
  explicit QtShell(ScriptShell* script = nullptr);
  ~QtShell() override;
  QtShell(const QtShell&) = delete;
  QtShell& operator=(const QtShell&) = delete;

  void message(std::string_view text) override;
  bool question(std::string_view text) override;
  std::optional<std::string> inputText(std::string_view caption, std::string_view prompt,
                                       std::string_view initial) override;
  // The boxes that do not wait: shown, and the program goes on; the input box's answer comes
  // back through the runner.
  void notice(std::string_view text) override;
  void askText(std::string_view caption, std::string_view prompt, std::string_view initial,
               std::chrono::milliseconds timeLimit, TextAnswer answered) override;
  std::optional<std::filesystem::path> chooseFileToOpen(
      const std::filesystem::path& folder) override;
  std::optional<std::filesystem::path> chooseFileToSave(
      const std::filesystem::path& folder) override;

  void showWindow(WindowId id) override;
  void closeWindow(WindowId id) override;
  void focusWindow(WindowId id) override;

  void sendDatagram(std::string_view address, int port, std::string_view bytes) override;
  std::string copyToShare(const std::filesystem::path& file, const ShareTarget& target) override;
  // The copy on a thread of its own; its outcome comes back through the runner, at the latest
  // a little after the target's time limit.
  void copyToShareInBackground(const std::filesystem::path& file, const ShareTarget& target,
                               std::function<void(std::string)> done) override;
  std::string machineAddress() override;
  std::string localTime() override;
  // Datagrams leave from the teacher link's own socket once it listens, so that the teacher
  // sees the answer come from the port it sent to.
  void setDatagramSocket(QUdpSocket* socket) { socket_ = socket; }

  // The widget that stands for a window, and what brings it up to date with its model before
  // it is shown.
  void setWindow(WindowId id, QWidget* window, std::function<void()> refresh = {});
  QWidget* window(WindowId id) const;
  bool scripted() const { return script_ != nullptr; }
  // What the answers of boxes and copies that end later run through (the desktop's run: an
  // error becomes a message, every window is brought up to date); without it they run as
  // they are.
  void setRunner(EventRunner runner) { runner_ = std::move(runner); }

 private:
  struct Slot {
    QPointer<QWidget> widget;
    std::function<void()> refresh;
  };
  Slot& slot(WindowId id) { return windows_[static_cast<std::size_t>(id)]; }
  const Slot& slot(WindowId id) const { return windows_[static_cast<std::size_t>(id)]; }
  // The window a box belongs to: the active one of the program, else the main window.
  QWidget* boxParent() const;
  // Runs a late answer through the runner, unless this shell has gone meanwhile.
  std::function<void(const Action&)> later();

  ScriptShell* script_;
  static constexpr std::size_t kWindowCount = static_cast<std::size_t>(WindowId::Count);
  std::array<Slot, kWindowCount> windows_{};
  QPointer<QUdpSocket> socket_;  // the teacher link's, or made on the first datagram
  EventRunner runner_;
  // False once the shell is gone: what a copy thread or a box brings later is dropped then.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lanmora::app
