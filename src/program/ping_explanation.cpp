/*
 * Explains the last ping afresh on each request and keeps the lines for the window to read.
 */
#include "program/ping_explanation.h"

#include "engine/reach_trace.h"

namespace lanmora {

namespace {
constexpr std::string_view kCaption = "为什么?";
constexpr std::string_view kButton = "为什么?";
constexpr std::string_view kNoPingYet =
    "还没有 ping 过：先在任一终端里 ping 一个地址，再点“为什么?”。";
}  // namespace

std::string_view PingExplanation::caption() {
  return kCaption;
}
std::string_view PingExplanation::buttonLabel() {
  return kButton;
}

void PingExplanation::show() {
  lines_ = explainLastPing(lab_).report();
  // An empty report is replaced by a hint, so lines() has text before the window is shown.
  if (lines_.empty()) lines_.push_back(std::string(kNoPingYet));
  lab_.shell().showWindow(WindowId::WhyTrace);
}

}  // namespace lanmora
