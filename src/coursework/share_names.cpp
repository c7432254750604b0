#include "coursework/share_names.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/encoding.h"
#include "coursework/texts.h"

namespace lanmora {

namespace {

namespace tx = coursework_texts;

// The names Windows keeps for its devices, in any case, with or without an extension.
constexpr std::array<std::string_view, 6> kDeviceNames = {"CON", "PRN",    "AUX",
                                                          "NUL", "CONIN$", "CONOUT$"};
constexpr std::array<std::string_view, 2> kNumberedDevices = {"COM", "LPT"};
// The digits of a numbered device: 0 to 9 and the superscripts ¹ ² ³.
constexpr std::array<std::string_view, 13> kDeviceDigits = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};

// The characters no Windows file name may hold ("/", "\" and ":" have messages of their own).
constexpr std::string_view kReservedCharacters = "<>\"|?*";

// The invisible characters that turn the direction of the text around them, so that a name
// reads otherwise than it is (U+061C, U+200E, U+200F, U+202A–U+202E, U+2066–U+2069).
constexpr std::array<std::string_view, 12> kDirectionMarks = {
    "\xD8\x9C",     "\xE2\x80\x8E", "\xE2\x80\x8F", "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC",
    "\xE2\x80\xAD", "\xE2\x80\xAE", "\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8", "\xE2\x81\xA9"};

// The file is NAME.txt, and the copy writes NAME.txt.tmp-XXXXXX beside it first: both must fit
// the 255 bytes a file name may have on the share's disk.
constexpr std::size_t kLongestName = 200;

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
    if (stem.compare(0, prefix.size(), prefix) != 0) continue;
    std::string_view digit = std::string_view(stem).substr(prefix.size());
    if (std::find(kDeviceDigits.begin(), kDeviceDigits.end(), digit) != kDeviceDigits.end()) {
      return true;
    }
  }
  return false;
}

// A character below the blank, DEL, or one of the controls U+0080–U+009F.
bool hasControlCharacter(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x20 || byte == 0x7f) return true;
    if (byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xA0) {
      return true;
    }
  }
  return false;
}

bool hasDirectionMark(std::string_view name) {
  return std::any_of(kDirectionMarks.begin(), kDirectionMarks.end(), [&](std::string_view mark) {
    return name.find(mark) != std::string_view::npos;
  });
}

}  // namespace

std::string nameProblem(std::string_view name) {
  if (name.empty()) return std::string(tx::kNameEmpty);
  if (!isValidUtf8(name)) return std::string(tx::kNameNotText);
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
    return std::string(tx::kNameWithSlash);
  }
  if (name.find("..") != std::string_view::npos) return std::string(tx::kNameWithDots);
  if (name.find(':') != std::string_view::npos) return std::string(tx::kNameWithColon);
  if (hasControlCharacter(name)) return std::string(tx::kNameWithControl);
  if (name.find_first_of(kReservedCharacters) != std::string_view::npos) {
    return std::string(tx::kNameWithReserved);
  }
  if (hasDirectionMark(name)) return std::string(tx::kNameWithDirectionMark);
  // Windows drops a trailing dot or blank: the file would land under another name.
  if (name.back() == '.' || name.back() == ' ') return std::string(tx::kNameWithTrailingDot);
  if (isDeviceName(name)) return std::string(tx::kNameIsDevice);
  if (name.size() > kLongestName) return std::string(tx::kNameTooLong);
  return "";
}

}  // namespace lanmora
