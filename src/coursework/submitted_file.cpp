/*
 * Turns one submitted store file into a SubmittedFile and answers from it what the total is or why
 * there is none. readSubmittedFile opens the file through the topology loader and hands a usable
 * store to submittedKeysOf; path, name and refusal are filled in either way. total and
 * notASubmission then work from those fields alone, without going back to the disk.
 */
#include "coursework/submitted_file.h"

#include "core/address.h"
#include "core/encoding.h"
#include "core/errors.h"
#include "core/platform.h"
#include "core/store.h"
#include "core/store_keys.h"
#include "coursework/texts.h"
#include "workspace/topology_file.h"

namespace lanmora {

namespace {

// Keeps an absent key (nullopt) apart from one stored empty. An "unscored" that is present but
// empty still marks the file as unscored.
std::optional<std::string> valueOf(const Store& store, std::string_view section,
                                   std::string_view key) {
  if (!store.hasKey(section, key)) return std::nullopt;
  return store.readString(section, key);
}

}  // namespace

std::optional<int> SubmittedFile::total() const {
  if (!readable() || unscored) return std::nullopt;
  try {
    // A missing "sum" is parsed as "0" and gives 0, while a text that is no whole number throws
    // and ends as nullopt.
    return toInteger(sum.value_or("0"));
  } catch (const InvalidIntegerError&) {
    return std::nullopt;
  }
}

std::string SubmittedFile::notASubmission() const {
  if (!readable()) return refusal;
  if (!sum && !unscored) return std::string(coursework_texts::kNoTotalInFile);
  return "";
}

SubmittedFile submittedKeysOf(const Store& store) {
  SubmittedFile read;
  read.sum = valueOf(store, keys::kScoreSection, keys::kScoreSum);
  read.unscored = valueOf(store, keys::kScoreSection, keys::kScoreUnscored);
  read.identity = store.readString(keys::kComputerSection, keys::kMachine);
  read.address = store.readString(keys::kComputerSection, keys::kSubmitterAddress);
  read.hasSubmissionKeys = store.hasSection(keys::kSubmissionSection);
  SubmissionKeys& submission = read.submission;
  // The first element fixes the pair type for the braced list; the pointers write straight into
  // read.submission.
  for (auto [key, value] : {std::pair{keys::kSubmissionTime, &submission.time},
                            {keys::kSubmissionTrigger, &submission.trigger},
                            {keys::kSubmissionExam, &submission.exam},
                            {keys::kSubmissionExamStarted, &submission.examStarted},
                            {keys::kSubmissionExamDuration, &submission.examDuration},
                            {keys::kSubmissionRoster, &submission.roster},
                            {keys::kSubmissionName, &submission.name}}) {
    *value = store.readString(keys::kSubmissionSection, key);
  }
  return read;
}

SubmittedFile readSubmittedFile(const std::filesystem::path& file) {
  OpenedTopologyFile opened = openTopologyFile(file);
  SubmittedFile read;
  // Replaces the whole object, so path, name and refusal must be set after it.
  if (opened.usable()) read = submittedKeysOf(*opened.store);
  read.path = file;
  std::string name = fileNameText(file.filename());
  // "Li.txt" gives "Li"; a name without a dot is kept whole, as npos then takes everything.
  read.name = name.substr(0, name.find('.'));
  read.refusal = opened.reason();
  return read;
}

std::string unscoredText(std::string_view reason) {
  namespace tx = coursework_texts;
  std::string text(tx::kUnscored);
  if (!reason.empty())
    text += std::string(tx::kReasonOpen) + std::string(reason) + std::string(tx::kReasonClose);
  return text;
}

std::string fileNameText(const std::filesystem::path& name) {
  return decodeStoredText(pathToUtf8(name));
}

}  // namespace lanmora
