// The configuration overview: a narrow read-only window listing, in a fixed order, the
// addresses and main settings of every device as the store holds them. It keeps no state of its
// own: every request builds the text from the store again, and the consoles ask for it after
// each command while it is shown, so it follows the typing live.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lab.h"

namespace lanmora {

class ConfigurationOverview {
 public:
  explicit ConfigurationOverview(Lab& lab) : lab_(lab) {}

  // The window's caption.
  static std::string_view caption();

  // The overview's lines for this store and the last reachability run.
  static std::vector<std::string> build(const Store& store, const ReachabilityValues& reach);

  // "显示配置信息": shows the window and fills it afresh.
  void show();
  // After a console command (and after loading a file): rebuilt only while it is shown.
  void refreshIfShown();
  // The window's close button, or the program closing it.
  void close();

  bool shown() const { return shown_; }
  const std::vector<std::string>& lines() const { return lines_; }
  // The window's text, one line per row.
  std::string text() const;

 private:
  Lab& lab_;
  bool shown_ = false;
  std::vector<std::string> lines_;
};

}  // namespace lanmora
