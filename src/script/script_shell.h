// The Shell of a lab script: boxes print as lines, questions and dialogs take the answers the
// script gave beforehand.
#pragma once

#include <filesystem>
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

  // Answers for the next question, input box or file dialog (each used once).
  void answerQuestion(bool ok) { questionAnswer_ = ok; }
  void answerText(std::string text) { textAnswer_ = std::move(text); }
  void answerFile(std::filesystem::path file) { fileAnswer_ = std::move(file); }

  // Datagrams print as "sent ADDRESS:PORT TEXT".
  void sendDatagram(std::string_view address, int port, std::string_view bytes) override;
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
};

}  // namespace lanmora
