/*
 * Saves, restores and clears the lab's configuration through its store and the saved file.
 */
#include "core/saved_configuration.h"

#include "core/files.h"

namespace lanmora {

bool saveConfiguration(Lab& lab, bool clearedAsEmpty) {
  Store& store = lab.store();
  std::filesystem::path saved = lab.pathOf(Lab::kSavedFile);
  // copyTo() returns false for a store without a file, so the empty file is written here.
  if (clearedAsEmpty && !store.fileExists()) return writeFileAtomically(saved, "");
  return store.copyTo(saved);
}

void restoreConfiguration(Lab& lab) {
  lab.store().copyFrom(lab.pathOf(Lab::kSavedFile));
}

void clearCurrentConfiguration(Lab& lab) {
  lab.store().deleteFile();
}

void clearSavedConfiguration(Lab& lab) {
  removeFile(lab.pathOf(Lab::kSavedFile));
}

}  // namespace lanmora
