// The terminal window of the hosts PCA..PCH: one window for all eight, standing for the current
// host. It keeps its own counters (shown in the caption) and runs the typed command from its
// command timer, 10 ms after Enter, so that the key handling has finished first.
#pragma once

#include <cstddef>
#include <string>

#include "core/console.h"
#include "core/lab.h"
#include "host/network_queries.h"

namespace lanmora {

class HostConsole : public Console {
 public:
  static constexpr int kCommandDelayMs = 10;
  static constexpr int kWidth = 460;
  // Keys typed past this count widen the window (and move it left) to keep the line in view.
  static constexpr std::size_t kWideLine = 45;
  static constexpr int kWidening = 8;
  static constexpr int kShift = 6;

  explicit HostConsole(Lab& lab, NetworkQueries network = {});

  // The opener of a host picture: the window stands for `tag` and shows its transcript, or the
  // banner and the login prompt when the transcript is empty.
  void open(const std::string& tag);

  WindowId window() const override { return WindowId::HostConsole; }
  void activate() override;
  void keyDown(const Key& key) override;
  void keyUp(const Key& key) override;
  void close() override;
  const Terminal& screen() const override { return screen_; }
  const WindowFrame& frame() const override { return frame_; }

  // The command timer fired: runs the command line and writes the next prompt.
  void runCommand();

  std::size_t keystrokeCount() const { return keystrokes_; }
  std::size_t wordCount() const { return wordKeys_; }

 private:
  std::string host() const { return lab_.currentHost; }
  void complete();
  void recallPrevious();
  void recallNext();
  void showRecalled(std::string text);
  void writeCaption(const Key& key);
  std::string commandLine() const;

  Lab& lab_;
  NetworkQueries network_;
  Terminal screen_;
  WindowFrame frame_;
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
