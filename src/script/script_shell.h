// The Shell of a lab script: boxes print as lines, questions and dialogs take the answers the
// script gave beforehand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "core/platform.h"
#include "core/shell.h"

namespace lanmora {

class ScriptShell : public Shell {
 public:
  // Texts that name a path in `folder` (the program folder) print it as "FOLDER", so that a
  // lab's output does not depend on where it ran.
  explicit ScriptShell(std::ostream& out, std::filesystem::path folder = {})
      : out_(out), folder_(pathToUtf8(folder)) {}

  void message(std::string_view text) override;
  bool question(std::string_view text) override;
  std::optional<std::string> inputText(std::string_view caption, std::string_view prompt,
                                       std::string_view initial) override;
  std::optional<std::filesystem::path> chooseFileToOpen(const std::filesystem::path&) override;
  std::optional<std::filesystem::path> chooseFileToSave(const std::filesystem::path&) override;

  // Prints as a message box does: a lab cannot tell them apart.
  void notice(std::string_view text) override { message(text); }
  // Takes the answer the script gave before; without one the box stays open until the script
  // answers it or its time limit passes on the clock.
  void askText(std::string_view caption, std::string_view prompt, std::string_view initial,
               std::chrono::milliseconds timeLimit, TextAnswer answered) override;

  // Answers for the next question, input box or file dialog (each used once); a text answers
  // the input box that is open, if one is.
  void answerQuestion(bool ok) { questionAnswer_ = ok; }
  void answerText(std::string text);
  void answerFile(std::filesystem::path file) { fileAnswer_ = std::move(file); }

  // The clock the time limits of boxes run on (milliseconds); without one they never end.
  void setClock(std::function<std::int64_t()> now) { clock_ = std::move(now); }
  // When the open input box gives up, on that clock; nullopt when none is open or it waits
  // without a limit.
  std::optional<std::int64_t> boxDue() const;
  // The open input box gives up: it goes on with what it holds.
  void expireBox();
  bool boxOpen() const { return box_.has_value(); }

  // A fixed day, 2026-12-21, 09:00:00 when the clock starts, so that labs print the same
  // everywhere; the real local time once the script plays in real time.
  std::string localTime() override;
  void useRealTime() { realTime_ = true; }

  // Datagrams print as "sent ADDRESS:PORT TEXT", or go out for real through `sender` once the
  // script plays live (and then do not print: what the network brings comes when it comes).
  void sendDatagram(std::string_view address, int port, std::string_view bytes) override;
  using Sender = std::function<void(std::string_view address, int port, std::string_view bytes)>;
  void sendThrough(Sender sender) { sender_ = std::move(sender); }
  // Submissions are copied into the share folder; without one the copy fails.
  std::string copyToShare(const std::filesystem::path& file, const ShareTarget& target) override;
  // The lab runner's machine always has this address, so that labs print the same everywhere.
  static constexpr std::string_view kMachineAddress = "192.168.0.15";
  std::string machineAddress() override { return std::string(kMachineAddress); }
  void setShareFolder(std::filesystem::path folder) { shareFolder_ = std::move(folder); }
  const std::optional<std::filesystem::path>& shareFolder() const { return shareFolder_; }

  // The folder the last file dialog started in.
  const std::filesystem::path& lastDialogFolder() const { return lastDialogFolder_; }

 private:
  std::optional<std::filesystem::path> takeFile(const std::filesystem::path& folder);
  void printLines(std::string_view label, std::string_view text);

  std::ostream& out_;
  std::string folder_;
  std::optional<bool> questionAnswer_;
  std::optional<std::string> textAnswer_;
  std::optional<std::filesystem::path> fileAnswer_;
  std::filesystem::path lastDialogFolder_;
  std::optional<std::filesystem::path> shareFolder_;

  struct OpenBox {
    std::string initial;
    std::optional<std::int64_t> due;
    TextAnswer answered;
  };
  std::optional<OpenBox> box_;
  std::function<std::int64_t()> clock_;
  bool realTime_ = false;
  Sender sender_;
};

}  // namespace lanmora
