#include "coursework/submission.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/files.h"
#include "coursework/texts.h"

namespace lanmora {

namespace {

using namespace coursework_texts;  // the submission's messages and name box

constexpr std::array<std::string_view, 4> kDeviceNames = {"CON", "PRN", "AUX", "NUL"};
constexpr std::array<std::string_view, 2> kNumberedDevices = {"COM", "LPT"};

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

bool isDeviceName(std::string_view name) {
  // Windows takes the part before the first dot (and before trailing blanks) as the device.
  std::string stem = upper(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ')
    stem.pop_back();
  if (std::find(kDeviceNames.begin(), kDeviceNames.end(), stem) != kDeviceNames.end()) return true;
  for (std::string_view prefix : kNumberedDevices) {
    if (stem.size() == 4 && stem.compare(0, 3, prefix) == 0 && stem[3] >= '0' && stem[3] <= '9')
      return true;
  }
  return false;
}

}  // namespace

std::string nameProblem(std::string_view name) {
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
    return "不能含有 / 或 \\";
  }
  if (name.find("..") != std::string_view::npos) return "不能含有 ..";
  if (name.find(':') != std::string_view::npos) return "不能含有 :";
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return "不能含有控制字符";
  }
  if (isDeviceName(name)) return "不能是设备名 (CON、PRN、AUX、NUL、COM1、LPT1 等)";
  return "";
}

bool isServerName(std::string_view name) {
  if (name.empty() || name.size() > 253) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = name.find('.', start);
    std::string_view label =
        name.substr(start, dot == std::string_view::npos ? name.npos : dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
      return false;
    }
    for (char c : label) {
      bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
      if (!ok) return false;
    }
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

HomeworkSubmission::HomeworkSubmission(Lab& lab, const TeacherLink& link, Hooks hooks)
    : lab_(lab), link_(link), hooks_(std::move(hooks)) {}

void HomeworkSubmission::run() {
  Shell& shell = lab_.shell();
  if (!lab_.submissionAllowed) {
    shell.message(kNotAllowed);
    return;
  }
  const std::string& server = link_.serverName();
  if (server.empty()) {
    shell.message(kNoServer);
    return;
  }
  if (hooks_.score) hooks_.score();
  if (hooks_.closeWindows) hooks_.closeWindows();
  std::string address = shell.machineAddress();
  lab_.store().writeString("computer", "ip", address);
  if (hooks_.savep) hooks_.savep();

  // The server and the name become a path on the teacher's machine: neither may lead out of
  // its share.
  if (!isServerName(server)) {
    shell.message(std::string(kBadServer) + server);
    return;
  }
  std::string name = shell.inputText(kNameCaption, kNamePrompt, "").value_or("");
  if (name.empty()) name = address;
  if (std::string problem = nameProblem(name); !problem.empty()) {
    shell.message(std::string(kBadName) + problem);
    return;
  }

  Store& store = lab_.store();
  store.copyTo(lab_.pathOf(kLocalCopy));
  const TeacherSettings& settings = link_.settings();
  ShareTarget target{server,
                     name + ".txt",
                     settings.shareFolder,
                     settings.sharePort,
                     settings.shareUser,
                     settings.sharePassword};
  std::string error = shell.copyToShare(store.file(), target);
  if (error.empty()) {
    shell.message(kSubmitted);
  } else {
    shell.message(std::string(kCopyFailed) + error);
  }
}

}  // namespace lanmora
