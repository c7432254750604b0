/*
 * Keeps a cache of the submissions in one folder and reads a file again only when its size or time
 * gives cause. scan() builds a fresh map from the listing, moving over the entries still good and
 * reading the others through shareFileOf(), then puts it in place of the old one. The list handed
 * out by files() is rebuilt only when something changed.
 */
#include "station/share_folder.h"

#include <chrono>
#include <system_error>

#include "coursework/submitted_file.h"
#include "coursework/teacher_commands.h"
#include "coursework/texts.h"

namespace lanmora::station {

ShareFile shareFileOf(const std::filesystem::path& file) {
  SubmittedFile read = readSubmittedFile(file);
  ShareFile shown;
  shown.file = fileNameText(file.filename());
  // Needs a name that ends in a four-character extension: "li.txt" has 6 characters and gives
  // "li".
  shown.stem = shown.file.substr(0, shown.file.size() - 4);  // without ".txt"
  shown.time = read.submission.time;
  shown.roster = read.submission.roster;
  shown.problem = read.notASubmission();
  shown.score = read.total();
  if (!read.readable()) {
    shown.total = std::string(coursework_texts::kNotRead) +
                  std::string(coursework_texts::kReasonOpen) + read.refusal +
                  std::string(coursework_texts::kReasonClose);
  } else if (read.isUnscored()) {
    shown.total = unscoredText(*read.unscored);
  } else {
    shown.total = read.sum.value_or("");
  }
  return shown;
}

bool ShareFolder::scan(const std::vector<std::filesystem::path>& passOver) {
  std::error_code error;
  bool exists = !folder_.empty() && std::filesystem::is_directory(folder_, error);
  bool changed = !scanned_ || exists != exists_;
  scanned_ = true;
  exists_ = exists;
  // A time this close to the last look may hide a copy written after it.
  constexpr std::chrono::seconds kTimeGrain{2};
  std::filesystem::file_time_type now = std::filesystem::file_time_type::clock::now();
  // Taken from the last look before `lastScan_` moves on. After a look at 10:00:10 a file timed
  // 10:00:07 can be reused, one timed 10:00:09 is read again.
  std::filesystem::file_time_type settled = lastScan_ - kTimeGrain;
  lastScan_ = now;
  std::map<std::filesystem::path, Known> known;
  if (exists) {
    for (const std::filesystem::path& file : submissionFiles(folder_, passOver)) {
      std::uintmax_t size = std::filesystem::file_size(file, error);
      if (error) continue;
      std::filesystem::file_time_type time = std::filesystem::last_write_time(file, error);
      if (error) continue;
      auto before = known_.find(file);
      if (before != known_.end() && before->second.size == size && before->second.time == time &&
          time < settled) {
        known.emplace(file, std::move(before->second));
        continue;
      }
      Known read{size, time, shareFileOf(file)};
      changed = changed || before == known_.end() || !(read.file == before->second.file);
      known.emplace(file, std::move(read));
    }
  }
  // Catches files that went away; one that came in place of another is already caught above by its
  // new path.
  changed = changed || known.size() != known_.size();
  known_ = std::move(known);
  if (changed) {
    files_.clear();
    for (const auto& [path, file] : known_)
      files_.push_back(file.file);
  }
  return changed;
}

}  // namespace lanmora::station
