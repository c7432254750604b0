/*
 * Sorts a folder of submitted files against the class roster into six tables and sums them up in
 * one line of text. All files are read first, then the end of the exam is settled, then each
 * roster name looks for its file, and last each file is looked at once more for the remaining
 * tables. That order is needed: lateness is judged against the end, and a file counts as unmatched
 * only after the whole roster has had its turn. Times are compared as plain counts of seconds,
 * converted from and back to local time text without any time zone.
 */
#include "teacher/collect.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

#include "core/platform.h"
#include "core/text.h"
#include "coursework/submitted_file.h"
#include "coursework/teacher_commands.h"

namespace lanmora::teacher {

namespace {

// What a submission writes in section "submission" (trigger and exam).
constexpr std::string_view kByMenu = "menu";
constexpr std::string_view kExamEnded = "ended";

// The whole text must be the number: "90" gives 90, while "90 min", an empty text or a value too
// large for int gives nullopt. A leading minus is accepted by from_chars, so callers check the
// range themselves.
std::optional<int> numberIn(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long daysOfDate(long long year, unsigned month, unsigned day) {
  // Years are counted from March, which puts the leap day at the very end: January and February
  // belong to the year before.
  year -= month <= 2 ? 1 : 0;
  // Rounds down for negative years too, so that yearOfEra stays within 0 to 399.
  long long era = (year >= 0 ? year : year - 399) / 400;
  auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // (153 * m + 2) / 5 is the number of days before month m counted from March as 0: April, m = 1,
  // gives 31.
  unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
  // 1970-01-01 itself the era is 4 and dayOfEra 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

// One file of the folder, read once and then used by every later step; the stem is what gets
// compared with roster names.
struct File {
  std::string shown;  // the file name as text
  std::string stem;   // without ".txt"
  SubmittedFile read;
};

// A file marked unscored shows that text even if it also has a sum; "-" stands for neither.
std::string totalText(const SubmittedFile& file) {
  if (file.isUnscored()) return unscoredText(*file.unscored);
  return file.sum.value_or("-");
}

// The end of the exam the file was made in: its start and its duration in minutes.
std::optional<long long> examEndOf(const SubmittedFile& file) {
  // A start of 09:00:00 with a duration of "90" ends at 10:30:00. An unreadable start or a
  // duration that is not positive gives no end, so such a file has no say in the common one.
  std::optional<long long> started = secondsOfLocalTime(file.submission.examStarted);
  std::optional<int> minutes = numberIn(file.submission.examDuration);
  if (!started || !minutes || *minutes <= 0) return std::nullopt;
  return *started + *minutes * 60LL;
}

// Why a submission is late; empty when it is not. One made by the exam clock is on time.
std::string lateness(const SubmittedFile& file, std::optional<long long> end) {
  if (file.submission.trigger != kByMenu) return {};
  // Checked before the times, so the file's own mark makes it late even when no end is known or
  // its time cannot be read.
  if (file.submission.exam == kExamEnded) return "submitted by hand after the exam time was up";
  std::optional<long long> time = secondsOfLocalTime(file.submission.time);
  // A submission made in the very second of the end is still on time.
  if (end && time && *time > *end)
    return "submitted after the exam ended at " + localTimeOfSeconds(*end);
  return {};
}

bool sameName(std::string_view a, std::string_view b) {
  return a == b || equalsIgnoreCase(a, b);  // a Windows share keeps one file for both
}

}  // namespace

// The length is tested first, which keeps the fixed positions below within the text. The result
// counts every day as 86400 seconds and knows no zone, so it should be compared only with other
// results of this function.
std::optional<long long> secondsOfLocalTime(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  std::optional<int> year = numberIn(text.substr(0, 4));
  std::optional<int> month = numberIn(text.substr(5, 2));
  std::optional<int> day = numberIn(text.substr(8, 2));
  std::optional<int> hour = numberIn(text.substr(11, 2));
  std::optional<int> minute = numberIn(text.substr(14, 2));
  std::optional<int> second = numberIn(text.substr(17, 2));
  if (!year || !month || !day || !hour || !minute || !second || *month < 1 || *month > 12 ||
      *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  return daysOfDate(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day)) * 86400 +
         *hour * 3600LL + *minute * 60LL + *second;
}

// The inverse of secondsOfLocalTime. Days are rounded down, not towards zero, so the time within
// the day is never negative: -1 becomes day -1 and second 86399, 1969-12-31T23:59:59.
std::string localTimeOfSeconds(long long seconds) {
  long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  long long inDay = seconds - days * 86400;
  // The civil date of a day count.
  long long z = days + 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  auto dayOfEra = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. On the last day of an era, 146096, this leaves
  // 146096 - 100 + 4 - 1 = 145999, hence year 399 and not 400.
  unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // The month counted from March as 0: day 306 of such a year gives 10, which is January, and the
  // day works out as 306 - 306 + 1 = 1.
  unsigned mp = (5 * dayOfYear + 2) / 153;
  unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
  unsigned month = mp < 10 ? mp + 3 : mp - 9;
  long long year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
  auto hour = static_cast<unsigned>(inDay / 3600);
  auto minute = static_cast<unsigned>(inDay / 60 % 60);
  auto second = static_cast<unsigned>(inDay % 60);
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02u:%02u:%02u", year, month, day, hour,
                minute, second);
  return text;
}

const CollectTable& Collection::table(std::string_view name) const {
  for (const CollectTable& table : tables) {
    if (table.name == name) return table;
  }
  // An unknown name gets this one empty table; being static, it outlives the call, so the returned
  // reference stays valid.
  static const CollectTable none;
  return none;
}

std::string Collection::summary() const {
  // These names must match the ones collectSubmissions gives its tables: a misspelt one would
  // quietly be counted from the empty table.
  std::string text = std::to_string(students) +
                     " on the roster: " + std::to_string(table("submitted").entries()) +
                     " submitted, " + std::to_string(table("missing").entries()) + " missing; " +
                     std::to_string(table("unmatched").entries()) + " matching no roster name, " +
                     std::to_string(table("shared").entries()) + " machines with several names, " +
                     std::to_string(table("not-submissions").entries()) + " not submissions, " +
                     std::to_string(table("late").entries()) + " late";
  if (!examEnd.empty()) text += "; the exam ended at " + examEnd;
  return text + "\n";
}

Collection collectSubmissions(const std::filesystem::path& folder,
                              const std::vector<Student>& roster,
                              const std::optional<std::string>& end,
                              const std::vector<std::filesystem::path>& passOver) {
  std::vector<File> files;
  for (const std::filesystem::path& path : submissionFiles(folder, passOver)) {
    File file{fileNameText(path.filename()), {}, readSubmittedFile(path)};
    // Drops the four characters of ".txt", so "s1.txt" gives "s1"; this relies on submissionFiles
    // listing only names with that ending.
    file.stem = file.shown.substr(0, file.shown.size() - 4);
    files.push_back(std::move(file));
  }

  Collection collection;
  collection.students = roster.size();
  CollectTable submitted{"submitted", "Submitted", {{"name", "file", "time", "total", "note"}}};
  CollectTable missing{"missing", "Missing", {{"name", "address", "note"}}};
  CollectTable unmatched{
      "unmatched", "Matching no roster name", {{"file", "roster name", "time", "total"}}};
  CollectTable shared{"shared", "Several names from one machine", {{"machine", "files"}}};
  CollectTable notSubmissions{"not-submissions", "Not submissions", {{"file", "why"}}};
  CollectTable late{"late", "Late", {{"file", "time", "why"}}};

  std::optional<long long> examEnd;
  if (end) {
    // A given end takes precedence: the files' own ends are not consulted, even if this text
    // cannot be read and no end results.
    examEnd = secondsOfLocalTime(*end);
  } else {
    for (const File& file : files) {
      if (!file.read.notASubmission().empty()) continue;
      if (std::optional<long long> fileEnd = examEndOf(file.read)) {
        // The latest end holds for everyone: with files ending at 10:30 and 10:45, a submission at
        // 10:40 is not late by its time.
        examEnd = std::max(examEnd.value_or(*fileEnd), *fileEnd);
      }
    }
  }
  if (examEnd) collection.examEnd = localTimeOfSeconds(*examEnd);

  // Runs parallel to files by index. The list must not grow from here on, since found points into
  // it.
  std::vector<bool> matched(files.size(), false);
  for (const Student& student : roster) {
    const File* found = nullptr;
    for (std::size_t i = 0; i < files.size() && !student.name.empty(); ++i) {
      // A file that is not a submission does not count as handed in, so its student goes to the
      // missing table.
      if (!sameName(files[i].stem, student.name) || !files[i].read.notASubmission().empty()) {
        continue;
      }
      found = &files[i];
      matched[i] = true;
      // The first fitting file wins. If another differs from it only in case, that one stays
      // unmatched and is listed as such.
      break;
    }
    if (found != nullptr) {
      // Only marks the row; the reason stands in the late table.
      std::string note = lateness(found->read, examEnd).empty() ? "" : "late";
      submitted.rows.push_back(
          {student.name, found->shown, found->read.submission.time, totalText(found->read), note});
      continue;
    }
    // A file that carries the name as its roster name was submitted under another one.
    std::string note;
    // Roster names are compared exactly here, unlike file names. If several files carry the name,
    // the note tells of the last one.
    for (const File& file : files) {
      if (!student.name.empty() && file.read.submission.roster == student.name) {
        note = "a file carries this roster name: " + file.shown;
      }
    }
    missing.rows.push_back(
        {student.name.empty() ? "-" : student.name, student.endpoint.text(), note});
  }

  // The map keeps machines sorted, so the rows come out in the same order whatever the order of
  // the files.
  std::map<std::string, std::vector<std::string>> byMachine;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const File& file = files[i];
    if (std::string why = file.read.notASubmission(); !why.empty()) {
      notSubmissions.rows.push_back({file.shown, why});
      // Keeps such a file out of the unmatched, shared and late tables.
      continue;
    }
    if (!matched[i]) {
      unmatched.rows.push_back({file.shown, file.read.submission.roster, file.read.submission.time,
                                totalText(file.read)});
    }
    // The address stands in only where the file has no identity; a file with neither is not
    // grouped at all, or all such files would look like one machine.
    std::string machine = !file.read.identity.empty() ? file.read.identity : file.read.address;
    if (!machine.empty()) byMachine[machine].push_back(file.shown);
    // Matched or not, each submission is judged here, so the late table can hold files that belong
    // to no roster name.
    if (std::string why = lateness(file.read, examEnd); !why.empty()) {
      late.rows.push_back({file.shown, file.read.submission.time, why});
    }
  }
  for (const auto& [machine, names] : byMachine) {
    // One file from a machine is the normal case; only two or more make a row.
    if (names.size() < 2) continue;
    std::string list;
    for (const std::string& name : names)
      list += (list.empty() ? "" : ", ") + name;
    shared.rows.push_back({machine, list});
  }

  collection.tables = {std::move(submitted), std::move(missing),        std::move(unmatched),
                       std::move(shared),    std::move(notSubmissions), std::move(late)};
  return collection;
}

}  // namespace lanmora::teacher
