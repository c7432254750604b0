/*
 * Turns the students' submitted files and the teacher's text lists into ranked score reports.
 * ScoreSummaries picks the folder, gathers one entry per student, has simulationReport or
 * combinedReport build the text lines, writes them to disk and then opens the report window.
 * Entries carry either a score or a reason for having none. Both reports rank the scored entries
 * first and leave the others out of the bands and the average. Helpers signal an unusable total by
 * throwing, and the two public methods turn a BadTotalError into a message and keep the previous
 * report.
 */
#include "coursework/score_summaries.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <system_error>

#include "core/address.h"
#include "core/encoding.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/platform.h"
#include "core/store.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "coursework/rescore.h"
#include "coursework/self_test.h"
#include "coursework/submitted_file.h"
#include "coursework/text_files.h"
#include "coursework/texts.h"

namespace lanmora {

namespace {

namespace tx = coursework_texts;

// The summaries write this file and namea.txt into the same folder they read from. All four names
// begin with "n" (byte 110), so countedSubmissionFiles never takes them for students. A new name
// here must also start with a byte of at most 121.
constexpr std::string_view kListingFile = "namei.txt";
constexpr std::string_view kResultFile = "namea.txt";
constexpr std::string_view kNameList = "name.txt";
constexpr std::string_view kMidtermList = "name0.txt";

// The score bands of a summary, with the total of the scores counted.
class Bands {
 public:
  // The tests run from the highest band down, so each needs only its lower bound: 89 fails the
  // first test and lands in the second band. Negative scores fall into the last one.
  void add(int score) {
    total_ += score;
    if (score >= 90) {
      ++counts_[0];
    } else if (score >= 80) {
      ++counts_[1];
    } else if (score >= 70) {
      ++counts_[2];
    } else if (score >= 60) {
      ++counts_[3];
    } else {
      ++counts_[4];
    }
  }

  // The band line and the count line; an empty list averages 0.
  void appendTo(std::vector<std::string>& lines, std::size_t students) const {
    lines.push_back(
        std::string(tx::kBandAbove90) + std::to_string(counts_[0]) + std::string(tx::kBand80) +
        std::to_string(counts_[1]) + std::string(tx::kBand70) + std::to_string(counts_[2]) +
        std::string(tx::kBand60) + std::to_string(counts_[3]) + std::string(tx::kBandBelow60) +
        std::to_string(counts_[4]) + std::string(tx::kBandEnd));
    // `students` must equal the number of add() calls, as the total is divided by it. The division
    // drops the fraction: 85 and 94 total 179, and 179 / 2 gives 89.
    long long average = students == 0 ? 0 : total_ / static_cast<long long>(students);
    lines.push_back(std::string(tx::kCount) + std::to_string(students) + std::string(tx::kAverage) +
                    std::to_string(average));
  }

 private:
  std::array<int, 5> counts_{};
  // Wider than the scores, so that adding up many large int values does not overflow.
  long long total_ = 0;
};

// The three characters after the first ";" of a list line, "0" when there are none.
std::string scoreText(std::string_view line) {
  // The text is returned unchecked, and a caller that needs a number passes it to toInteger.
  // "Li:1;85" gives "85", and "Li:1;" gives "0" because nothing follows the semicolon.
  std::size_t semicolon = line.find(';');
  if (semicolon == std::string_view::npos) return "0";
  std::string text = cutCharacters(line.substr(semicolon + 1), 3);
  return text.empty() ? "0" : text;
}

// Lines up one-digit scores with two-digit ones: "7" becomes " 7", while "85" and "100" stay as
// they are. The length is counted in bytes.
std::string withBlankIfOneCharacter(const std::string& text) {
  return text.size() == 1 ? " " + text : text;
}

// A student's name from name.txt names a file of the folder only when it cannot lead out of it.
bool plainFileName(std::string_view name) {
  return !contains(name, "/") && !contains(name, "\\") && name != "." && name != "..";
}

// (a × wa + b × wb) / 100 in whole numbers; a result beyond the integer range is as unusable
// as a text that is no number.
int weighted(int a, long long wa, int b, long long wb, const std::string& text) {
  // Scores 85 and 90 with weights 40 and 60 give 3400 + 5400 = 8800, hence 88. Fractions are
  // dropped, so 8850 also gives 88. `text` plays no part in the sum; it is what the error quotes.
  long long first = 0;
  long long second = 0;
  long long sum = 0;
  // The tests run left to right, so the sum is formed only from products that did not overflow,
  // and the range is checked before the cast to int below.
  if (__builtin_mul_overflow(static_cast<long long>(a), wa, &first) ||
      __builtin_mul_overflow(static_cast<long long>(b), wb, &second) ||
      __builtin_add_overflow(first, second, &sum) || sum / 100 < INT_MIN || sum / 100 > INT_MAX) {
    throw InvalidIntegerError(text);
  }
  return static_cast<int>(sum / 100);
}

// The columns are formatted into `display` while name.txt is read, because the separate score
// texts are not kept for the time after ranking.
struct CombinedEntry {
  std::string name;
  int score = 0;
  std::string display;     // between name and score
  std::string notCounted;  // why there is no score
};

// A line of name.txt that names nobody: empty, or blanks only (Notepad ends a file so).
bool isBlankLine(std::string_view line) {
  constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  // Strips one leading blank per turn. The ideographic space takes three bytes in UTF-8, so it is
  // compared and removed as a whole. The first other character settles the answer.
  while (!line.empty()) {
    if (line.front() == ' ' || line.front() == '\t' || line.front() == '\r') {
      line.remove_prefix(1);
    } else if (line.substr(0, kIdeographicSpace.size()) == kIdeographicSpace) {
      line.remove_prefix(kIdeographicSpace.size());
    } else {
      return false;
    }
  }
  return true;
}

// The ranked entries first, the ones without a score after them in the order they came.
template <typename Entry>
std::vector<Entry> rankedThenUncounted(std::vector<Entry> entries, int Entry::*score) {
  // The partition must be stable: it keeps the uncounted entries in their order and gives
  // rankByScore the scored ones in the order they came.
  auto uncounted = std::stable_partition(
      entries.begin(), entries.end(), [](const Entry& entry) { return entry.notCounted.empty(); });
  // Moved out before the erase below, which destroys these elements and invalidates the iterators
  // to them.
  std::vector<Entry> rest(std::make_move_iterator(uncounted),
                          std::make_move_iterator(entries.end()));
  entries.erase(uncounted, entries.end());
  // Ranked without the uncounted entries, whose score field may hold a plain 0 and would otherwise
  // mix with students who really scored 0.
  rankByScore(entries, score);
  entries.insert(entries.end(), std::make_move_iterator(rest.begin()),
                 std::make_move_iterator(rest.end()));
  return entries;
}

std::string notReadText(const std::string& reason) {
  return std::string(tx::kNotRead) + std::string(tx::kReasonOpen) + reason +
         std::string(tx::kReasonClose);
}

}  // namespace

BadTotalError::BadTotalError(const std::string& file, const std::string& conversion)
    : std::runtime_error(std::string(tx::kBadTotalIn) + file + "\n" + conversion) {}

ScoreReport simulationReport(std::vector<Submission> submissions) {
  // A single entry with a stored total switches the whole report to the rescored header and the
  // extra column.
  bool rescored = std::any_of(submissions.begin(), submissions.end(),
                              [](const Submission& entry) { return entry.stored.has_value(); });
  ScoreReport report{std::string(rescored ? tx::kRescoredSimulationHeader : tx::kSimulationHeader),
                     std::string(tx::kSimulationRule),
                     {}};
  Bands bands;
  std::size_t counted = 0;
  for (const Submission& entry : submissions) {
    if (!entry.notCounted.empty()) continue;
    bands.add(entry.total);
    ++counted;
  }
  // Scored entries now fill the front without gaps, so index + 1 is the rank. Equal totals still
  // get consecutive ranks, not a shared one.
  submissions = rankedThenUncounted(std::move(submissions), &Submission::total);
  for (std::size_t i = 0; i < submissions.size(); ++i) {
    const Submission& entry = submissions[i];
    std::string name = entry.name;
    // Keeps the next column in line for short names: a name of display width 4 is filled up to 6.
    if (displayWidth(name) < 6) name += "  ";
    // readSubmissions leaves both fields empty for a file it could not read, and the computer
    // columns are then dropped altogether.
    std::string computer = entry.identity.empty() && entry.address.empty()
                               ? std::string()
                               : "     " + entry.identity + " " + entry.address;
    if (!entry.notCounted.empty()) {
      // Nine blanks take the place of the rank column: two leading blanks, a rank of width two and
      // five blanks after it.
      report.lines.push_back(std::string(9, ' ') + name + "     " + entry.notCounted + computer);
      continue;
    }
    std::size_t rank = i + 1;
    report.lines.push_back(
        "  " + std::string(rank <= 9 ? " " : "") + std::to_string(rank) + "     " + name + "     " +
        (entry.total < 10 ? " " : "") + std::to_string(entry.total) +
        (rescored ? "    " + std::string(entry.stored.value_or("").size() < 2 ? " " : "") +
                        entry.stored.value_or("")
                  : std::string()) +
        computer);
  }
  bands.appendTo(report.lines, counted);
  return report;
}

ScoreReport combinedReport(const std::vector<std::string>& nameList,
                           const std::function<SimulationTotal(const std::string&)>& simulationOf,
                           int share, const std::optional<std::vector<std::string>>& midterm,
                           const std::function<std::string(const std::string&)>& storedOf) {
  std::vector<CombinedEntry> entries;
  Bands bands;
  std::size_t counted = 0;
  for (const std::string& line : nameList) {
    if (isBlankLine(line)) continue;
    CombinedEntry entry;
    entry.name = std::string(before(line, ":"));
    std::string theory = scoreText(line);
    SimulationTotal simulation = simulationOf(entry.name);
    // Name and gap together fill the same width for common names: width 4 plus 7 blanks and width
    // 6 plus 5 blanks both make 11.
    std::string gap(displayWidth(entry.name) > 5 ? 5 : 7, ' ');
    entry.display = gap + withBlankIfOneCharacter(theory) + "    ";
    // Handled before any conversion, so the concept score of a student without a simulation total
    // is shown but never parsed and cannot throw.
    if (!simulation.notCounted.empty()) {
      entry.notCounted = simulation.notCounted;
      entry.display += simulation.notCounted;
      entries.push_back(std::move(entry));
      continue;
    }
    // The simulation counts `share` per cent and the concept test the rest. With share 40,
    // simulation 85 and theory 90 the score is 88. 100LL makes the subtraction in long long, so an
    // extreme share cannot overflow it.
    entry.score = weighted(toInteger(simulation.text), share, toInteger(theory), 100LL - share,
                           std::to_string(share));
    entry.display += withBlankIfOneCharacter(simulation.text) + "    ";
    if (storedOf) entry.display += withBlankIfOneCharacter(storedOf(entry.name)) + "    ";
    bands.add(entry.score);
    ++counted;
    entries.push_back(std::move(entry));
  }
  // The mid-term step below relies on this order: indexes 0 to counted - 1 are exactly the scored
  // students.
  entries = rankedThenUncounted(std::move(entries), &CombinedEntry::score);

  ScoreReport report{std::string(storedOf ? tx::kRescoredCombinedHeader : tx::kCombinedHeader),
                     std::string(tx::kCombinedRule),
                     {}};
  // Each entry adds exactly one line, which keeps report.lines[i] and entries[i] in step for the
  // mid-term columns appended later.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::size_t rank = i + 1;
    if (!entries[i].notCounted.empty()) {
      report.lines.push_back(std::string(10, ' ') + entries[i].name + entries[i].display);
      continue;
    }
    report.lines.push_back(std::string(rank <= 9 ? "   " : "  ") + std::to_string(rank) + "      " +
                           entries[i].name + entries[i].display + std::to_string(entries[i].score));
  }
  if (midterm) {
    report.header += tx::kMidtermHeader;
    // With a mid-term list the bands and the average describe the final scores, so the counts
    // gathered so far are dropped. The ranking is not redone: lines stay in the order of the
    // combined score.
    bands = Bands();
    for (std::size_t i = 0; i < counted; ++i) {
      // A student no line of the mid-term list names has mid-term 0.
      std::string midtermText = "0";
      for (const std::string& line : *midterm) {
        // The first line that contains the name anywhere gives the mid-term score; later lines are
        // not looked at.
        if (contains(line, entries[i].name)) {
          midtermText = scoreText(line);
          break;
        }
      }
      // The mid-term counts 30 per cent and the combined score 70: 80 and 88 give 2400 + 6160 =
      // 8560, shown as 85.
      int shown = weighted(toInteger(midtermText), 30, entries[i].score, 70, midtermText);
      report.lines[i] += "    " + midtermText + "    " + std::to_string(shown);
      bands.add(shown);
    }
  }
  bands.appendTo(report.lines, counted);
  return report;
}

std::filesystem::path studentsFolder(const Lab& lab) {
  if (std::optional<std::filesystem::path> classroom = classroomStudentsFolder()) return *classroom;
  std::string setting = lab.settings().store().readString("coursework", "students folder");
  if (setting.empty()) return lab.folder();
  std::filesystem::path folder = pathFromUtf8(setting);
  return folder.is_relative() ? lab.folder() / folder : folder;
}

std::vector<std::filesystem::path> listTextFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  std::error_code error;
  // Nothing is thrown for a folder that is missing or cannot be opened; the list is then empty. A
  // failed file type check skips that file alone, since increment() sets `error` anew before the
  // loop tests it.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::filesystem::path name = it->path().filename();
    if (asciiLowerCopy(pathToUtf8(name.extension())) != ".txt") continue;
    if (!it->is_regular_file(error)) continue;
    names.push_back(std::move(name));
  }
  // Directory order is unspecified. Sorting makes the listing repeatable, and with it the order in
  // which equal scores enter the ranking.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::filesystem::path> countedSubmissionFiles(Lab& lab,
                                                          const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files = listTextFiles(folder);
  std::vector<std::string> listing;
  for (const std::filesystem::path& file : files)
    listing.push_back(fileNameText(file));
  std::string error;
  std::error_code missing;
  // The folder was read before this write, so namei.txt lists itself only if it already existed. A
  // failed write is reported, and the summary goes on without the listing.
  if (std::filesystem::is_directory(folder, missing) &&
      !writeFileAtomically(folder / kListingFile, joinLines(listing), &error)) {
    lab.shell().message(error);
  }

  std::vector<std::filesystem::path> counted;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // listing[i] and files[i] belong to the same file. The cast matters where char is signed:
    // bytes from 128 up would compare as negative and their files would be skipped.
    if (static_cast<unsigned char>(listing[i].front()) <= 121) continue;
    counted.push_back(folder / files[i]);
  }
  return counted;
}

namespace {

// What a read file gives a summary: its total, or why it has none.
SimulationTotal totalOf(const SubmittedFile& read) {
  SimulationTotal total;
  // Readability is tested first, since the later questions are about the contents of a file that
  // was read. Only the last failure throws; the first two become a reason shown in the student's
  // line.
  if (!read.readable()) {
    total.notCounted = notReadText(read.refusal);
  } else if (read.isUnscored()) {
    total.notCounted = unscoredText(*read.unscored);
  } else if (!read.total()) {
    throw BadTotalError(fileNameText(read.path.filename()),
                        InvalidIntegerError(read.sum.value_or("")).what());
  } else {
    total.text = read.sum.value_or("0");
  }
  return total;
}

}  // namespace

std::vector<Submission> readSubmissions(Lab& lab, const std::filesystem::path& folder) {
  std::vector<Submission> submissions;
  for (const std::filesystem::path& file : countedSubmissionFiles(lab, folder)) {
    SubmittedFile read = readSubmittedFile(file);
    Submission entry;
    entry.name = read.name;
    // Also the check that stops the summary: totalOf throws for a bad sum before the entry is
    // stored. The number itself is taken from read.total() below, with 0 as filler for an unscored
    // file.
    entry.notCounted = totalOf(read).notCounted;
    if (read.readable()) {
      entry.identity = read.identity.empty() ? "0" : read.identity;
      entry.address = read.address.empty() ? "0" : read.address;
      entry.total = read.total().value_or(0);
    }
    submissions.push_back(std::move(entry));
  }
  return submissions;
}

namespace {

// The counted submissions with their totals scored again against the program's requirements.
std::vector<Submission> rescoredSubmissions(Lab& lab, const std::filesystem::path& folder) {
  std::vector<Submission> submissions;
  for (RescoredSubmission& rescored :
       rescoreFiles(countedSubmissionFiles(lab, folder), loadRequirements(lab.folder()))) {
    Submission entry;
    entry.name = rescored.name.substr(0, rescored.name.find('.'));
    entry.total = rescored.total;
    entry.identity = rescored.identity.empty() ? "0" : rescored.identity;
    entry.address = rescored.address.empty() ? "0" : rescored.address;
    // Set for every entry, even as "0", which is what makes simulationReport choose the rescored
    // layout.
    entry.stored = rescored.stored.empty() ? "0" : rescored.stored;
    if (!rescored.readable) entry.notCounted = notReadText(rescored.refusal);
    submissions.push_back(std::move(entry));
  }
  return submissions;
}

}  // namespace

// Worked out anew on each call, so a source given through setSource takes effect with the next
// summary.
std::filesystem::path ScoreSummaries::folder() const {
  return source_.folder ? *source_.folder : studentsFolder(lab_);
}

bool ScoreSummaries::rescore() const {
  return source_.rescore ? *source_.rescore : rescoreSetting(lab_);
}

bool ScoreSummaries::simulation() {
  std::filesystem::path folder = this->folder();
  std::vector<Submission> submissions;
  try {
    submissions = rescore() ? rescoredSubmissions(lab_, folder) : readSubmissions(lab_, folder);
  } catch (const BadTotalError& bad) {
    lab_.shell().message(bad.what());
    return false;
  }
  if (submissions.empty()) {
    lab_.shell().message(tx::kNoSubmissions);
    return false;
  }
  ScoreReport report = simulationReport(std::move(submissions));
  // The result is not checked: if the file cannot be written, save() has shown the error and the
  // report still opens. Saving comes before the move below, which empties `report`.
  save(folder, report);
  report_ = std::move(report);
  lab_.shell().showWindow(WindowId::ScoreReport);
  return true;
}

bool ScoreSummaries::combined() {
  std::filesystem::path folder = this->folder();
  std::optional<std::vector<std::string>> names = readTextLines(folder / kNameList);
  if (!names) {
    lab_.shell().message(tx::kNoNameList);
    return false;
  }
  std::optional<std::string> answer =
      lab_.shell().inputText(tx::kShareCaption, tx::kSharePrompt, tx::kShareInitial);
  if (!answer) return false;
  // An answer that is no whole number raises InvalidIntegerError, which leaves this method
  // uncaught; the handler further down covers BadTotalError alone.
  int share = toInteger(*answer);
  // A refused name and a missing file look the same to the callers: the student counts as having
  // handed nothing in.
  auto fileOf = [&folder](const std::string& name) -> std::optional<std::filesystem::path> {
    if (!plainFileName(name)) return std::nullopt;
    std::filesystem::path file = folder / pathFromUtf8(name + ".txt");
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) return std::nullopt;
    return file;
  };
  // A student without a file gets the default total "0" and no reason, so he is ranked with
  // simulation 0 instead of being listed after the others.
  std::function<SimulationTotal(const std::string&)> simulationOf =
      [&fileOf](const std::string& name) {
        std::optional<std::filesystem::path> file = fileOf(name);
        return file ? totalOf(readSubmittedFile(*file)) : SimulationTotal{};
      };
  // Left empty unless the totals are scored again, which tells combinedReport to leave out the
  // stored column.
  std::function<std::string(const std::string&)> storedOf;
  // Scored again, each file once: the new total as the simulation total, the stored one beside.
  std::map<std::string, std::pair<SimulationTotal, std::string>> rescored;
  if (rescore()) {
    std::vector<std::string> requirements = loadRequirements(lab_.folder());
    // `requirements` is captured by copy because the lambda lives on inside simulationOf and
    // storedOf after this block ends. What it captures by reference is declared outside the block.
    auto lookUp = [&, requirements](
                      const std::string& name) -> const std::pair<SimulationTotal, std::string>& {
      // combinedReport asks for the same name through both functions, and this lookup spares the
      // second scoring. Returning a reference works because a std::map does not move its elements
      // when others are inserted.
      auto known = rescored.find(name);
      if (known != rescored.end()) return known->second;
      std::pair<SimulationTotal, std::string> totals{{}, "0"};
      if (std::optional<std::filesystem::path> file = fileOf(name)) {
        RescoredSubmission entry = rescoreFiles({*file}, requirements).front();
        totals.first.text = std::to_string(entry.total);
        if (!entry.readable) totals.first.notCounted = notReadText(entry.refusal);
        totals.second = entry.stored.empty() ? "0" : entry.stored;
      }
      return rescored.emplace(name, totals).first->second;
    };
    simulationOf = [lookUp](const std::string& name) { return lookUp(name).first; };
    storedOf = [lookUp](const std::string& name) { return lookUp(name).second; };
  }
  ScoreReport report;
  try {
    // If this throws, neither namea.txt nor report_ has been touched.
    report =
        combinedReport(*names, simulationOf, share, readTextLines(folder / kMidtermList), storedOf);
  } catch (const BadTotalError& bad) {
    lab_.shell().message(bad.what());
    return false;
  }
  save(folder, report);
  report_ = std::move(report);
  lab_.shell().showWindow(WindowId::ScoreReport);
  return true;
}

// Shows the write error itself, so callers need no message of their own.
bool ScoreSummaries::save(const std::filesystem::path& folder, const ScoreReport& report) {
  std::string error;
  if (writeFileAtomically(folder / kResultFile, joinLines(report.lines), &error)) return true;
  lab_.shell().message(error);
  return false;
}

}  // namespace lanmora
