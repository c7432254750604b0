/*
 * Picks the folder the program keeps its files in and locks it, turning a lock that cannot be had
 * into a StartupError whose text names the folder.
 */
#include "core/program_folder.h"

#include "core/core_texts.h"
#include "core/platform.h"

namespace lanmora {

std::filesystem::path defaultProgramFolder(const std::filesystem::path& executable) {
  std::filesystem::path folder = executable.parent_path();
  if (isWritableFolder(folder)) return folder;
  std::filesystem::path result = userDataFolder();
  // The path is returned even when creating it fails; the error is not passed on.
  std::error_code ignored;
  std::filesystem::create_directories(result, ignored);
  return result;
}

FolderLock::FolderLock(const std::filesystem::path& folder) {
  // This error is not looked at either: the outcome of take() alone decides whether start-up goes
  // on.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::string name = pathToUtf8(folder);
  std::string reason;
  switch (hold_.take(folder, reason)) {
    // hold_ is a member, so the lock lasts until this object is destroyed.
    case FolderHold::Outcome::kHeld:
      return;
    case FolderHold::Outcome::kUnusable:
      throw StartupError(std::string(core_texts::kFolderUnusable) + name +
                         std::string(core_texts::kFolderUnusableReason) + reason +
                         std::string(core_texts::kFolderUnusableMiddle) + name +
                         std::string(core_texts::kFolderUnusableEnd));
    case FolderHold::Outcome::kHeldElsewhere:
      throw StartupError(std::string(core_texts::kFolderHeld) + name +
                         std::string(core_texts::kFolderHeldMiddle) + name +
                         std::string(core_texts::kFolderHeldEnd));
  }
}

}  // namespace lanmora
