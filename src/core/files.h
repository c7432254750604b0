// Whole-file helpers. Every file the program writes is written beside its place and renamed
// over it, so a crash leaves the old file or the new one, never half of one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lanmora {

// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// Reads a file that the person chose, which may be anything: only a regular file of at most
// `limit` bytes is read (a directory, a device or a pipe is never opened for reading, so
// nothing blocks or reads forever).
enum class ChosenFileRefusal { None, NotARegularFile, TooLarge, Unreadable };
struct ChosenFile {
  std::string bytes;
  ChosenFileRefusal refusal = ChosenFileRefusal::None;
};
ChosenFile readChosenFile(const std::filesystem::path& file, std::size_t limit);

// Replaces `file` by `bytes` atomically (written beside it, flushed to disk, renamed over it).
// On failure the old file is untouched and `error` (when given) says why (the system's text).
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error = nullptr);

// Copies `source` to `target`, replacing it atomically. False when the source cannot be read
// or the target cannot be written; the target is then untouched.
bool copyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target);

// Deletes a file; a missing file is not an error.
void removeFile(const std::filesystem::path& file);

}  // namespace lanmora
