// What both platforms share: paths from and to UTF-8, random names, and the names of the files
// an atomic replace writes beside its file.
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

std::string randomLetters() {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string letters;
  for (int i = 0; i < 6; ++i)
    letters += kLetters[pick(random)];
  return letters;
}

std::filesystem::path temporaryNameBeside(const std::filesystem::path& file, int attempt) {
  std::filesystem::path temporary = file;
  temporary += pathFromUtf8(attempt == 0 ? ".tmp" : ".tmp-" + randomLetters());
  return temporary;
}

}  // namespace lanmora
