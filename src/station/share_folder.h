// The folder that receives the submissions, as the room reads it: every file that may be a
// submission, read again only when it changed, and whether the folder is there at all.
#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "station/room.h"

namespace lanmora::station {

class ShareFolder {
 public:
  explicit ShareFolder(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }
  // At the last scan.
  bool exists() const { return exists_; }
  const std::vector<ShareFile>& files() const { return files_; }

  // Looks at the folder again: each ".txt" file that may be a submission (`passOver` aside, a
  // roster or an exam kept there), read again when its size or time changed, or when it was
  // written so shortly before the last look that a second copy of the same size could carry the
  // same time (file systems keep times to a second or two). True when what it holds changed
  // since the last scan (a folder that vanished or came back too).
  bool scan(const std::vector<std::filesystem::path>& passOver = {});

 private:
  struct Known {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    ShareFile file;
  };

  std::filesystem::path folder_;
  bool exists_ = false;
  bool scanned_ = false;
  std::filesystem::file_time_type lastScan_{};
  std::map<std::filesystem::path, Known> known_;
  std::vector<ShareFile> files_;
};

// A submitted file as the room shows it.
ShareFile shareFileOf(const std::filesystem::path& file);

}  // namespace lanmora::station
