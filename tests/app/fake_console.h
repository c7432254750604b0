// A console model for window tests: records what the window asked of it.
#pragma once

#include <string>
#include <vector>

#include "core/console.h"

namespace lanmora::testing {

// The entries of log stand in call order, so a test can check what the window called and when.
// terminal and windowFrame are public so that a test can set or read the state behind screen() and
// frame() directly.
class FakeConsole : public Console {
 public:
  explicit FakeConsole(WindowId id = WindowId::RouterConsole) : id_(id) {}

  WindowId window() const override { return id_; }
  void activate() override { log.push_back("activate"); }
  void keyDown(const Key& key) override {
    // Shift+A with code 65 and text A is logged as "down 65 shift 'A'"; a key without text has no
    // quoted part.
    log.push_back("down " + describe(key));
    editText(terminal, key);
  }
  void keyUp(const Key& key) override { log.push_back("up " + describe(key)); }
  void close() override {
    log.push_back("close");
    // Only the model's frame is marked hidden here; a window has to read frame() again to notice
    // it.
    windowFrame.visible = false;
  }
  const Terminal& screen() const override { return terminal; }
  const WindowFrame& frame() const override { return windowFrame; }

  Terminal terminal;
  WindowFrame windowFrame;
  std::vector<std::string> log;

 private:
  static std::string describe(const Key& key) {
    std::string text = std::to_string(key.code);
    if (key.shift) text += " shift";
    if (key.ctrl) text += " ctrl";
    if (!key.text.empty()) text += " '" + key.text + "'";
    return text;
  }
  WindowId id_;
};

}  // namespace lanmora::testing
