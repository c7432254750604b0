// The homework window's model: the exam requirements received from the teacher, as text.
#pragma once

#include <string>

#include "core/lab.h"

namespace lanmora {

class Homework {
 public:
  static constexpr std::string_view kCaption = "作业内容";

  explicit Homework(Lab& lab) : lab_(lab) {}

  // The menu entry " 显示作业内容 ": sim.txt into the window and the window shown, or
  // "文件不存在!" when there is none (false).
  bool show();
  const std::string& text() const { return text_; }

 private:
  Lab& lab_;
  std::string text_;
};

}  // namespace lanmora
