// What both platforms share: paths from and to UTF-8, unique folders (made with the standard
// library's create_directory, which refuses a folder that already exists) and the names of
// the files an atomic replace writes beside its file.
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

namespace {

// Six random letters and digits: part of a name nobody else picks.
std::string randomLetters() {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string letters;
  for (int i = 0; i < 6; ++i)
    letters += kLetters[pick(random)];
  return letters;
}

}  // namespace

std::filesystem::path temporaryNameBeside(const std::filesystem::path& file, int attempt) {
  std::filesystem::path temporary = file;
  temporary += pathFromUtf8(attempt == 0 ? ".tmp" : ".tmp-" + randomLetters());
  return temporary;
}

std::optional<std::filesystem::path> makeUniqueFolder(const std::filesystem::path& parent,
                                                      std::string_view prefix) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path folder =
        parent / pathFromUtf8(std::string(prefix) + "-" + randomLetters());
    std::error_code error;
    if (std::filesystem::create_directory(folder, error)) return folder;
    if (error) return std::nullopt;  // not a name clash: the parent is not usable
  }
  return std::nullopt;
}

}  // namespace lanmora
