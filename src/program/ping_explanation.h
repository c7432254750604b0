// The small window that says why the last ping of any console answered as it did. Each time it
// is asked for, the last question is explained again; the consoles are not touched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lab.h"

namespace lanmora {

class PingExplanation {
 public:
  explicit PingExplanation(Lab& lab) : lab_(lab) {}

  static std::string_view caption();
  // The label of the overview window's button that opens it.
  static std::string_view buttonLabel();

  // Explains the last ping and shows the window.
  void show();
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  Lab& lab_;
  std::vector<std::string> lines_;
};

}  // namespace lanmora
