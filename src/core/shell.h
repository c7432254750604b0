// What the simulator needs from a person or the platform. The desktop application implements
// it with real windows; the lab runner prints and answers from its script. The core never
// blocks on a window: a question returns its answer, a dialog returns the chosen path. What
// the teacher's machine causes (an exam start, the submission at the exam's end) uses the
// boxes that do not wait at all, so that the program keeps hearing the teacher while they are
// open.
#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanmora {

enum class WindowId {
  Main,
  RouterConsole,
  SwitchConsole,
  HostConsole,
  Overview,
  SelfTestResult,    // the points of the self-test scoring
  ScoreReport,       // the preview of the printed score summary
  Homework,          // the exam requirements received from the teacher
  CommandReference,  // the reference windows
  Experiments,
  Theory,
  UsageNotes,
  UsageGuide,
  WhyTrace,  // the steps that decided the last ping
  Count,     // not a window: how many there are
};

// Where a submission goes: the file `fileName` in the share qvt$ of `server`, or in `folder`
// when that is set (a share mounted on this machine).
struct ShareTarget {
  std::string server;
  std::string fileName;
  std::filesystem::path folder;
  int port = 445;    // SMB
  std::string user;  // empty: guest access
  std::string password;
  // The copy gives up (and says so) when it has not finished within this time; zero: no limit.
  std::chrono::milliseconds timeout{15000};
};

class Shell {
 public:
  virtual ~Shell() = default;

  // A message box with an OK button.
  virtual void message(std::string_view text) = 0;
  // A warning box with OK and Cancel; true for OK.
  virtual bool question(std::string_view text) = 0;
  // An input box; nullopt when cancelled.
  virtual std::optional<std::string> inputText(std::string_view caption, std::string_view prompt,
                                               std::string_view initial) = 0;
  // A message box that is shown and not waited for: the program goes on at once.
  virtual void notice(std::string_view text) { message(text); }
  // An input box that is shown and not waited for. `answered` runs once, later: with the text
  // when the box is closed with OK, nullopt when it is cancelled, and what the box holds when
  // `timeLimit` has passed first (zero: no limit).
  using TextAnswer = std::function<void(std::optional<std::string>)>;
  virtual void askText(std::string_view caption, std::string_view prompt, std::string_view initial,
                       std::chrono::milliseconds /*timeLimit*/, TextAnswer answered) {
    answered(inputText(caption, prompt, initial));
  }
  // File dialogs starting in `folder`; nullopt when cancelled.
  virtual std::optional<std::filesystem::path> chooseFileToOpen(
      const std::filesystem::path& folder) = 0;
  virtual std::optional<std::filesystem::path> chooseFileToSave(
      const std::filesystem::path& folder) = 0;

  // Windows the core shows, closes or gives the keyboard focus; the models keep their state.
  virtual void showWindow(WindowId) {}
  virtual void closeWindow(WindowId) {}
  virtual void focusWindow(WindowId) {}

  // A UDP datagram to the teacher's machine.
  virtual void sendDatagram(std::string_view /*address*/, int /*port*/,
                            std::string_view /*bytes*/) {}

  // Copies `file` to the teacher's share, replacing a file of the same name there; an empty
  // text when it worked, else why it did not.
  virtual std::string copyToShare(const std::filesystem::path& /*file*/,
                                  const ShareTarget& /*target*/) {
    return "no share";
  }
  // copyToShare away from the window's thread, so that windows and the teacher link go on
  // meanwhile; `done` runs on the window's thread with its outcome.
  virtual void copyToShareInBackground(const std::filesystem::path& file, const ShareTarget& target,
                                       std::function<void(std::string)> done) {
    done(copyToShare(file, target));
  }
  // This machine's address: its first IPv4 interface address that is not a loopback one.
  virtual std::string machineAddress() { return "127.0.0.1"; }
  // The local date and time now, as YYYY-MM-DDTHH:MM:SS.
  virtual std::string localTime() {
    std::time_t now = std::time(nullptr);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", std::localtime(&now));
    return text;
  }
};

// The shell of a program nobody sits in front of (a scratch program that loads or scores a
// file, a benchmark's students): messages are kept, questions declined, no text typed and no
// file chosen.
class HeadlessShell : public Shell {
 public:
  void message(std::string_view text) override { messages.emplace_back(text); }
  bool question(std::string_view) override { return false; }
  std::optional<std::string> inputText(std::string_view, std::string_view,
                                       std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> chooseFileToOpen(const std::filesystem::path&) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> chooseFileToSave(const std::filesystem::path&) override {
    return std::nullopt;
  }

  std::vector<std::string> messages;
};

}  // namespace lanmora
