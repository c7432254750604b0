// One file of the students folder (or of the share) as the teacher's side reads it: opened the
// way every topology file is opened (a regular file of at most 16 MiB in the store's format),
// then the keys a submission writes: the total or why none was computed, the machine, and the
// circumstances of the submission.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lanmora {

class Store;

// What section "submission" holds (every key empty when absent).
struct SubmissionKeys {
  std::string time;          // local time of the submission, YYYY-MM-DDTHH:MM:SS
  std::string trigger;       // "menu" or "exam end"
  std::string exam;          // "none", "running" or "ended"
  std::string examStarted;   // local time the exam started
  std::string examDuration;  // the exam duration text
  std::string roster;        // the roster name the teacher gave
  std::string name;          // the name the file was submitted under
};

struct SubmittedFile {
  std::filesystem::path path;
  std::string name;  // the file name before its first ".", as text
  // Why the file was not read at all (the topology loader's reason); empty when it was read.
  std::string refusal;

  // Section "成绩": "sum" as the file stores it (nullopt when absent); "unscored", why the
  // self-test could not compute a total (nullopt when absent).
  std::optional<std::string> sum;
  std::optional<std::string> unscored;
  std::string identity;            // "id" of section "computer" (empty when absent)
  std::string address;             // "ip" of section "computer" (empty when absent)
  bool hasSubmissionKeys = false;  // the file has a section "submission"
  SubmissionKeys submission;

  bool readable() const { return refusal.empty(); }
  bool isUnscored() const { return readable() && unscored.has_value(); }
  // The stored total as a whole number; a missing "sum" reads as 0, as it always has. nullopt
  // when the file is unreadable or unscored, or its "sum" is not a whole number.
  std::optional<int> total() const;
  // Why the file is no submission: the loader's refusal, or a readable file whose section
  // "成绩" has neither a total nor the reason why there is none. Empty for a submission.
  std::string notASubmission() const;
};

// Reads `file`; never throws for what the file holds.
SubmittedFile readSubmittedFile(const std::filesystem::path& file);

// The keys of a submission from a store already opened (its name and path left empty).
SubmittedFile submittedKeysOf(const Store& store);

// "未计分（REASON）": how the summaries and re-scoring show a file without a total.
std::string unscoredText(std::string_view reason);

// A file name as text: UTF-8 as it is, a name written by an older system in GBK decoded.
std::string fileNameText(const std::filesystem::path& name);

}  // namespace lanmora
