// The terminal window of the hosts PCA..PCH: one window for all eight, standing for the current
// host. It keeps its own counters (shown in the caption) and runs the typed command from its
// command timer, 10 ms after Enter, so that the key handling has finished first.
#pragma once

#include <cstddef>
#include <string>

#include "core/console_counts.h"
#include "core/device_console.h"
#include "core/lab.h"
#include "host/network_queries.h"

namespace lanmora {

class HostConsole : public DeviceConsole {
 public:
  explicit HostConsole(Lab& lab, NetworkQueries network = {});

  // The opener of a host picture: the window stands for `tag` and shows its transcript, or the
  // banner and the login prompt when the transcript is empty.
  void open(const std::string& tag);

  void keyDown(const Key& key) override;
  void keyUp(const Key& key) override;

  // The command timer fired: runs the command line and writes the next prompt.
  void runCommand();

  std::size_t keystrokeCount() const { return keystrokes_; }
  std::size_t wordCount() const { return wordKeys_; }

 private:
  const std::string& device() const override { return lab_.currentHost; }
  std::string host() const { return lab_.currentHost; }
  void completeWord();
  void recallEarlier();
  void recallLater();
  void showRecalled(std::string text);
  void updateCounts(const Key& key);
  std::string commandLine() const;

  NetworkQueries network_;
  // The prompt the screen stands at: written after the last command, or the one the host's
  // screen ended with when the window opened on it.
  std::string prompt_;
  std::size_t keystrokes_ = 0;  // keys typed since the prompt ("fl")
  std::size_t wordKeys_ = 0;    // keys typed since the last blank ("kn")
  // How far recall stands back from the line mark. It is never reset: recall goes on from
  // where it stood, also after later commands.
  std::size_t historyOffset_ = 0;
  int lastKey_ = 32;  // the key released last; starts as the blank key
};

}  // namespace lanmora
