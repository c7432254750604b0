/*
 * Reads, replaces, copies and deletes whole files. Copying joins the plain read to the atomic
 * write, which leaves the replacement itself to the platform layer. Files picked by the person
 * take a separate path that checks type and size before opening and names the reason for a
 * refusal.
 */
#include "core/files.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "core/platform.h"

namespace lanmora {

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // An empty file yields an empty string, not nullopt: inserting no characters sets the fail bit
  // on bytes, while the test below looks at in.
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

ChosenFile readChosenFile(const std::filesystem::path& file, std::size_t limit) {
  ChosenFile result;
  // Drops what was read so far, so a refusal never carries part of a file.
  auto refuse = [&](ChosenFileRefusal refusal) {
    result.bytes.clear();
    result.refusal = refusal;
    return result;
  };
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) return refuse(ChosenFileRefusal::Unreadable);
  // A directory, a device or a pipe is never opened: nothing blocks or reads forever.
  if (!std::filesystem::is_regular_file(status)) return refuse(ChosenFileRefusal::NotARegularFile);
  std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return refuse(ChosenFileRefusal::Unreadable);
  if (size > limit) return refuse(ChosenFileRefusal::TooLarge);
  std::ifstream in(file, std::ios::binary);
  if (!in) return refuse(ChosenFileRefusal::Unreadable);
  char buffer[65536];
  // A short last block sets the fail bit and ends the loop, but gcount still tells how many of its
  // bytes to keep. A file of exactly limit bytes is accepted.
  while (in) {
    in.read(buffer, sizeof buffer);
    result.bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    // A file that grows while it is read is no smaller.
    if (result.bytes.size() > limit) return refuse(ChosenFileRefusal::TooLarge);
  }
  if (in.bad()) return refuse(ChosenFileRefusal::Unreadable);
  return result;
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error) {
  std::string failure;
  if (replaceFileAtomically(file, bytes, failure)) return true;
  if (error) *error = failure;
  return false;
}

bool copyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::optional<std::string> bytes = readWholeFile(source);
  if (!bytes) return false;
  return writeFileAtomically(target, *bytes);
}

void removeFile(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

}  // namespace lanmora
