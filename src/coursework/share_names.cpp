#include "coursework/share_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace lanmora {

namespace {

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

}  // namespace lanmora
