// What both platforms share: paths from and to UTF-8, and unique folders (made with the
// standard library's create_directory, which refuses a folder that already exists).
#include "core/platform.h"

#include <random>

namespace lanmora {

std::filesystem::path pathFromUtf8(std::string_view text) {
  std::u8string units(text.size(), u8'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    units[i] = static_cast<char8_t>(text[i]);
  return std::filesystem::path(units);
}

std::string pathToUtf8(const std::filesystem::path& path) {
  std::u8string units = path.u8string();
  std::string text(units.size(), '\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    text[i] = static_cast<char>(units[i]);
  return text;
}

std::optional<std::filesystem::path> makeUniqueFolder(const std::filesystem::path& parent,
                                                      std::string_view prefix) {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name(prefix);
    name += '-';
    for (int i = 0; i < 6; ++i)
      name += kLetters[pick(random)];
    std::filesystem::path folder = parent / pathFromUtf8(name);
    std::error_code error;
    if (std::filesystem::create_directory(folder, error)) return folder;
    if (error) return std::nullopt;  // not a name clash: the parent is not usable
  }
  return std::nullopt;
}

}  // namespace lanmora
