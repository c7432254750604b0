// The program folder holds every file the program keeps (sim.ini, sims.ini, simb.ini, sim.txt,
// ks.txt, the experiments folder sy/). Start-up deletes sim.ini, so two running programs must
// never share one folder: the folder is locked for the whole run. The lock is held on the
// folder itself, which no save or delete of a file inside it can replace.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/platform.h"

namespace lanmora {

// A start-up failure the person must act on; its text says what to do.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folder of the executable when it is writable, else the per-user data folder
// ($XDG_DATA_HOME/lanmora or ~/.local/share/lanmora; %LOCALAPPDATA%\Lanmora on Windows),
// created when missing.
std::filesystem::path defaultProgramFolder(const std::filesystem::path& executable);

// The name of the lock file where the platform locks a file rather than the folder; the
// program never saves over it.
inline constexpr std::string_view kLockFile = FolderHold::kFolderLockFile;

// Holds the folder's lock for as long as it lives.
class FolderLock {
 public:
  // Throws StartupError when the folder cannot be used or another program holds it.
  explicit FolderLock(const std::filesystem::path& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  FolderHold hold_;
};

}  // namespace lanmora
