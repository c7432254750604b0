// A Shell for unit tests: records what the core showed and answers from queued replies.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/shell.h"

namespace lanmora::testing {

// Feeds a test's prepared replies to code that would otherwise open dialogs, and keeps what that
// code asked for in public fields. A test fills the replies before the call and reads the records
// after it. Questions use up a queue, while text and file hold one reply each.
class FakeShell : public Shell {
 public:
  void message(std::string_view shown) override { messages.emplace_back(shown); }
  bool question(std::string_view asked) override {
    questions.emplace_back(asked);
    // An empty queue means yes, so a test queues answers only up to its last no.
    if (answers.empty()) return true;
    bool ok = answers.front();
    answers.pop_front();
    return ok;
  }
  std::optional<std::string> inputText(std::string_view, std::string_view prompt,
                                       std::string_view) override {
    prompts.emplace_back(prompt);
    std::optional<std::string> reply = text;
    text.reset();
    return reply;
  }
  std::optional<std::filesystem::path> chooseFileToOpen(const std::filesystem::path& f) override {
    dialogFolder = f;
    // Hands the reply over once and clears it; open and save share this field, so a second dialog
    // gets nothing.
    return std::exchange(file, std::nullopt);
  }
  std::optional<std::filesystem::path> chooseFileToSave(const std::filesystem::path& f) override {
    dialogFolder = f;
    return std::exchange(file, std::nullopt);
  }
  void focusWindow(WindowId id) override { focused.push_back(id); }

  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::vector<std::string> prompts;
  std::deque<bool> answers;
  std::optional<std::string> text;
  std::optional<std::filesystem::path> file;
  std::filesystem::path dialogFolder;
  std::vector<WindowId> focused;
};

}  // namespace lanmora::testing
