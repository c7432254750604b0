// What the router, switch and host consoles do alike: one window serving every device of its
// kind, opened on a device's transcript, made active, closed.
#pragma once

#include <string>
#include <string_view>

#include "core/console.h"
#include "core/console_counts.h"
#include "core/lab.h"

namespace lanmora {

// The router and switch consoles run the typed command, and show the "?" help, this long
// after the key, so that the key handling has finished first.
inline constexpr int kCommandDelayMs = 20;
inline constexpr int kHelpDelayMs = 100;

// Where a console window first stands, what names it and how its caption counts.
struct ConsoleLayout {
  WindowId window;
  ConsoleKind kind;
  int left;
  int top;
  int width;  // every activation sets the width back to this
  int height;
  std::string_view title;  // follows the device's tag in the caption
  CaptionTexts caption;    // the caption while the user types
  Widening widening;
  // Router and switch prompts show the device's "hostname:"; the host's prompt does not.
  bool promptFromHostname;
};

class DeviceConsole : public Console {
 public:
  WindowId window() const override { return layout_.window; }
  // The console's device becomes the one pings and Tab completion go by; the caption names it
  // and the window takes its first width again.
  void activate() override;
  void close() override;
  const Terminal& screen() const override { return screen_; }
  const WindowFrame& frame() const override { return frame_; }

 protected:
  DeviceConsole(Lab& lab, const ConsoleLayout& layout);
  // The device the window stands for now (the current router, switch or host).
  virtual const std::string& device() const = 0;
  ConsoleKind kind() const { return layout_.kind; }
  // Shows the window with `rows` on its screen and makes it active.
  void show(const Rows& rows);
  // The caption after a key (the counts, the key's code and the place recall stands at) and
  // the widening of a long line.
  void showCounts(long keystrokes, std::size_t wordCount, int keyCode);

  Lab& lab_;
  Terminal screen_;
  WindowFrame frame_;

 private:
  ConsoleLayout layout_;
};

// A picture's tag as the consoles name devices ("roa" -> "ROA").
std::string upperTag(std::string_view tag);

}  // namespace lanmora
