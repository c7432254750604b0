#include "host/host_console.h"

#include "core/console_text.h"
#include "core/device.h"
#include "core/line_cut.h"
#include "core/text.h"
#include "host/host_shell.h"
#include "host/host_texts.h"
#include "host/remote_login.h"

namespace lanmora {

namespace {

// Enter runs the command this long after the key, once the key handling has finished.
constexpr int kHostCommandDelayMs = 10;

// Keys typed past 45 widen the window (and move it left) to keep the line in view.
constexpr ConsoleLayout kLayout{.window = WindowId::HostConsole,
                                .kind = ConsoleKind::Host,
                                .left = 330,
                                .top = 60,
                                .width = 460,
                                .height = 480,
                                .title = host_texts::kTitle,
                                .caption = host_texts::kCaption,
                                .widening = {45, 8, 6},
                                .promptFromHostname = false};

bool isEmpty(const Rows& rows) {
  return rows.empty() || (rows.size() == 1 && rows[0].empty());
}

// Command recall stops at lines typed at a prompt: the login prompt or the root prompt.
bool isCommandLine(std::string_view line) {
  return contains(line, "login:") || contains(line, "#");
}

// Keys typed after the root prompt on a line.
std::size_t typedAfterRootPrompt(std::string_view line) {
  return utf8::characterCount(cut::textAfter(line, "# ", 0));
}

}  // namespace

HostConsole::HostConsole(Lab& lab, NetworkQueries network)
    : DeviceConsole(lab, kLayout), network_(std::move(network)) {}

void HostConsole::open(const std::string& tag) {
  std::string device = consoleDevice(tag);
  if (kindOf(device) != DeviceKind::Host) return;
  lab_.currentHost = device;
  Rows& saved = lab_.transcript(device);
  if (isEmpty(saved)) {
    saved.assign(host_texts::kBanner.begin(), host_texts::kBanner.end());
    saved.push_back(host_texts::loginPrompt(device));
  }
  show(saved);
  // The host's screen ends with the prompt written after its last command (or the login
  // prompt of a fresh screen): recall comes back to that one, not to another host's.
  prompt_ = screen_.lastLine();
}

void HostConsole::keyDown(const Key& key) {
  editText(screen_, key);
}

void HostConsole::keyUp(const Key& key) {
  if (key.code == vk::kEnter) {
    keystrokes_ = 0;
    wordKeys_ = 0;
    lab_.timers().start(TimerId::HostCommand, kHostCommandDelayMs);
  } else if (key.code == vk::kTab) {
    // Nothing to complete at the login prompt; the key leaves no trace, not even in the caption.
    if (!contains(screen_.lastLine(), "#")) return;
    completeWord();
  } else if (key.code == vk::kF2) {
    screen_.setRows({host_texts::loginPrompt(host())});
    keystrokes_ = 0;
  } else if (key.code == vk::kF3) {
    screen_.setRows({host_texts::rootPrompt(host())});
    keystrokes_ = 0;
  } else if (key.code == vk::kBackspace) {
    if (keystrokes_ > 0) {
      --keystrokes_;
      if (wordKeys_ > 0) --wordKeys_;
    } else {
      // The key erased the blank that ends every prompt: put it back.
      screen_.write(" ");
      wordKeys_ = 0;
    }
  } else if (key.code == vk::kUp || (key.code == 'P' && key.ctrlOnly())) {
    recallEarlier();
  } else if (key.code == vk::kDown) {
    recallLater();
  } else if (key.code == vk::kSpace && lastKey_ == vk::kSpace) {
    // Two blanks in a row become one.
    std::string line = screen_.lastLine();
    if (!line.empty()) line.pop_back();
    screen_.setLastLine(std::move(line));
  } else if (key.code == vk::kSpace) {
    ++keystrokes_;
    wordKeys_ = 0;
  } else if (key.code != vk::kShift) {
    ++keystrokes_;
    ++wordKeys_;
  }
  updateCounts(key);
}

void HostConsole::runCommand() {
  lab_.timers().stop(TimerId::HostCommand);
  lab_.console.lineMark = screen_.lineCount();
  HostCommandResult result = hostCommand(lab_, screen_, commandLine(), network_);
  if (result.powerOff) {
    std::string tag = host();
    close();
    lab_.transcript(tag) = Rows{""};
    return;
  }
  // Otherwise a remote login into another host has shown that host's screen and its prompt.
  if (result.writePrompt) {
    prompt_ = result.prompt;
    screen_.write(prompt_);
  }
  // A remote login into another host made that host the current one: its screen is saved.
  lab_.transcript(host()) = screen_.rows();
  if (lab_.hooks.commandDone) lab_.hooks.commandDone();
  if (!result.consoleSwitched) lab_.shell().focusWindow(window());
}

std::string HostConsole::commandLine() const {
  for (std::size_t i = screen_.lineCount(); i > 0; --i) {
    if (!screen_.line(i - 1).empty()) return trim(screen_.line(i - 1));
  }
  return {};
}

void HostConsole::completeWord() {
  std::string line = screen_.lastLine();
  std::size_t start = utf8::lastCharactersStart(line, wordKeys_);
  if (start < line.size()) {
    // A word the host list does not know is erased. The completed word is the word being typed
    // now, so a second Tab finds it whole instead of cutting its tail off.
    std::string word = completedWord(ConsoleKind::Host, line.substr(start));
    wordKeys_ = utf8::characterCount(word);
    screen_.setLastLine(line.substr(0, start) + word);
  }
  keystrokes_ = typedAfterRootPrompt(screen_.lastLine());
}

void HostConsole::recallEarlier() {
  std::size_t mark = lab_.console.lineMark;
  std::string taken;
  while (historyOffset_ < mark) {
    ++historyOffset_;
    taken = screen_.line(mark - historyOffset_);
    if (isCommandLine(taken)) break;
  }
  if (historyOffset_ >= mark && !contains(taken, "#")) taken = host_texts::loginPrompt(host());
  showRecalled(std::move(taken));
}

void HostConsole::recallLater() {
  std::size_t mark = lab_.console.lineMark;
  std::string taken;
  while (historyOffset_ > 0) {
    --historyOffset_;
    // The line mark is shared with the other consoles and may have dropped below the offset.
    taken = historyOffset_ <= mark ? screen_.line(mark - historyOffset_) : std::string();
    if (isCommandLine(taken)) break;
  }
  if (historyOffset_ == 0) taken = prompt_;
  showRecalled(std::move(taken));
}

void HostConsole::showRecalled(std::string line) {
  keystrokes_ = typedAfterRootPrompt(line);
  screen_.setLastLine(std::move(line));
}

void HostConsole::updateCounts(const Key& key) {
  showCounts(static_cast<long>(keystrokes_), wordKeys_, key.code);
  lastKey_ = key.code;
}

}  // namespace lanmora
