#include "script/script_shell.h"

#include <system_error>

#include "core/files.h"
#include "core/platform.h"

namespace lanmora {

void ScriptShell::printLines(std::string_view label, std::string_view shown) {
  std::string text(shown);
  if (!folder_.empty()) {
    for (std::size_t at = text.find(folder_); at != std::string::npos;
         at = text.find(folder_, at + 6)) {
      text.replace(at, folder_.size(), "FOLDER");
      // Nor on the system: the rest of the path takes "/" between its names on Windows too.
      if constexpr (std::filesystem::path::preferred_separator == '\\') {
        for (std::size_t i = at + 6; i < text.size() && text[i] != ' ' && text[i] != '\n'; ++i) {
          if (text[i] == '\\') text[i] = '/';
        }
      }
    }
  }
  // A box text of several lines prints one output line per text line.
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    out_ << label << ": "
         << std::string_view(text).substr(start, end == std::string::npos ? text.npos : end - start)
         << '\n';
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

void ScriptShell::message(std::string_view text) {
  printLines("message", text);
}

bool ScriptShell::question(std::string_view text) {
  printLines("question", text);
  bool ok = questionAnswer_.value_or(true);
  questionAnswer_.reset();
  return ok;
}

std::optional<std::string> ScriptShell::inputText(std::string_view /*caption*/,
                                                  std::string_view prompt,
                                                  std::string_view /*initial*/) {
  printLines("input", prompt);
  std::optional<std::string> answer = std::move(textAnswer_);
  textAnswer_.reset();
  return answer;
}

std::optional<std::filesystem::path> ScriptShell::takeFile(const std::filesystem::path& folder) {
  lastDialogFolder_ = folder;
  std::optional<std::filesystem::path> answer = std::move(fileAnswer_);
  fileAnswer_.reset();
  return answer;
}

std::optional<std::filesystem::path> ScriptShell::chooseFileToOpen(
    const std::filesystem::path& folder) {
  return takeFile(folder);
}

std::optional<std::filesystem::path> ScriptShell::chooseFileToSave(
    const std::filesystem::path& folder) {
  return takeFile(folder);
}

void ScriptShell::sendDatagram(std::string_view address, int port, std::string_view bytes) {
  out_ << "sent " << address << ":" << port << " " << bytes << '\n';
}

std::string ScriptShell::copyToShare(const std::filesystem::path& file, const ShareTarget& target) {
  if (!shareFolder_) return "no share folder";
  std::error_code error;
  std::filesystem::create_directories(*shareFolder_, error);
  if (!copyFileAtomically(file, *shareFolder_ / target.fileName)) {
    return "cannot write " + (*shareFolder_ / target.fileName).string();
  }
  return "";
}

}  // namespace lanmora
