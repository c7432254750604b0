// The teacher's score summaries: the students' submitted files (configuration store files named
// after the students, holding their self-test totals) and the concept-test lists name.txt and
// name0.txt turned into a ranked score list, saved as namea.txt and shown as a printable report.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/lab.h"

namespace lanmora {

// What the report window shows and namea.txt keeps (namea.txt holds the lines only).
struct ScoreReport {
  std::string header;
  std::string rule;
  std::vector<std::string> lines;
};

// A submitted file as the simulation summary reads it.
struct Submission {
  std::string name;      // the file name before its first "."
  int total = 0;         // "sum" of section "成绩"
  std::string identity;  // "id" of section "computer"
  std::string address;   // "ip" of section "computer"
  // When the totals were scored again: "sum" as the file holds it, shown beside the new total.
  std::optional<std::string> stored;
  // Why the file has no total to rank ("未计分（…）", "未读取（…）"); empty when it has one. Such
  // a file is listed after the ranked ones and counts in neither the bands nor the average.
  std::string notCounted;
};

// A student's simulation total as the combined summary takes it: the total as text ("0" for a
// student who handed nothing in), or why there is none.
struct SimulationTotal {
  std::string text = "0";
  std::string notCounted;  // as in Submission
};

// A submitted file whose "sum" is no whole number: the summary stops there and names the file.
class BadTotalError : public std::runtime_error {
 public:
  BadTotalError(const std::string& file, const std::string& conversion);
};

// The entries ordered highest score first by exchanges: each position takes any later entry
// with a strictly higher score, so equal scores are left where the exchanges put them.
template <typename Entry>
void rankByScore(std::vector<Entry>& entries, int Entry::*score) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      if (entries[j].*score > entries[i].*score) std::swap(entries[i], entries[j]);
    }
  }
}

// The report of the simulation summary over the given totals (the teacher's tools may put
// re-computed totals in). Empty lines when there are none.
ScoreReport simulationReport(std::vector<Submission> submissions);

// The report of the combined summary: `nameList` are the lines of name.txt (blank lines name
// no student), `simulationOf` gives a student's simulation total, `share` the simulation share
// in per cent, `midterm` the lines of name0.txt when it exists. With `storedOf` (the totals
// were scored again) the stored total stands beside the simulation total. A student without a
// simulation total is listed after the ranked ones. Throws InvalidIntegerError for a score
// text that is not a whole number.
ScoreReport combinedReport(
    const std::vector<std::string>& nameList,
    const std::function<SimulationTotal(const std::string&)>& simulationOf, int share,
    const std::optional<std::vector<std::string>>& midterm,
    const std::function<std::string(const std::string&)>& storedOf = nullptr);

// The folder the students' files are collected in: D:\students on Windows when it exists, else
// the setting "[coursework] students folder=" (relative to the program folder), else the
// program folder.
std::filesystem::path studentsFolder(const Lab& lab);

// The ".txt" files of a folder in name order, as bare file names.
std::vector<std::filesystem::path> listTextFiles(const std::filesystem::path& folder);

// The files of the folder the summaries count (names whose first byte is above 121, in
// practice Chinese names; Latin names and the program's own files are skipped), writing the
// listing of all its ".txt" files to namei.txt.
std::vector<std::filesystem::path> countedSubmissionFiles(Lab& lab,
                                                          const std::filesystem::path& folder);

// Reads the submitted files of the folder that count (names whose first byte is above 121,
// in practice Chinese names; Latin names and the program's own files are skipped), writing the
// listing to namei.txt. A file the loader refuses (larger than 16 MiB, not a store file) is not
// read, and one whose self-test computed no total is not counted: both are listed. Throws
// BadTotalError for a "sum" that is not a whole number.
std::vector<Submission> readSubmissions(Lab& lab, const std::filesystem::path& folder);

// Where the summaries read the students' files and what they rank by, where these are not the
// program's settings (the teacher's station sums up the share it watches, scored again or not
// as the teacher chose).
struct SummarySource {
  std::optional<std::filesystem::path> folder;  // else studentsFolder(lab)
  std::optional<bool> rescore;                  // else rescoreSetting(lab)
};

// The two menu entries "模拟操作成绩汇总" and "概念和操作成绩汇总".
class ScoreSummaries {
 public:
  explicit ScoreSummaries(Lab& lab, SummarySource source = {}) : lab_(lab), source_(source) {}
  void setSource(SummarySource source) { source_ = std::move(source); }

  // Each saves namea.txt and shows the report; false when there was nothing to report (the
  // message said why) or the teacher cancelled.
  bool simulation();
  bool combined();

  // What the report window shows.
  const ScoreReport& report() const { return report_; }

 private:
  bool save(const std::filesystem::path& folder, const ScoreReport& report);
  std::filesystem::path folder() const;
  bool rescore() const;

  Lab& lab_;
  SummarySource source_;
  ScoreReport report_;
};

}  // namespace lanmora
