/*
 * Takes the two teacher commands from their argument words to an exit status, with results on
 * `out` and messages on `err`. rescoreCommand gathers files with submissionFiles, scores them
 * against the built-in or the given requirements and prints one table, on request also as CSV.
 * makeExamCommand goes the other way, from a network to requirement lines, and passes them through
 * pointsProblem before writing any. Both parse their words first, then check the input, and write
 * last; no state is kept between calls.
 */
#include "coursework/teacher_commands.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/address.h"
#include "core/encoding.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/program_folder.h"
#include "core/text.h"
#include "coursework/rescore.h"
#include "coursework/score_summaries.h"
#include "coursework/self_test.h"
#include "coursework/text_files.h"

namespace lanmora {

namespace {

// Going through u8string makes the path read the argument's bytes as UTF-8, whatever the
// platform's own narrow encoding is.
std::filesystem::path pathOf(const std::string& argument) {
  return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
}

// Returns 2, the status for wrong arguments, so that a caller can report and leave in one
// statement.
int usageError(std::ostream& err, std::string_view usage, const std::string& problem) {
  err << problem << "\nusage: " << usage;
  return 2;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  // The error_code overload answers false instead of throwing when a file cannot be examined, so a
  // CSV file that does not exist yet matches nothing.
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

bool isTeachersFile(const std::filesystem::path& name) {
  for (std::string_view own : {"namei.txt", "namea.txt", "name.txt", "name0.txt", "sim.txt"}) {
    if (equalsIgnoreCase(name.string(), own)) return true;
  }
  return false;
}

std::vector<std::filesystem::path> submissionFiles(
    const std::filesystem::path& folder, const std::vector<std::filesystem::path>& passOver) {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& name : listTextFiles(folder)) {
    std::filesystem::path file = folder / name;
    if (isTeachersFile(name)) continue;
    // Compares the files themselves, not the spelling of their paths: a roster named by a relative
    // path is still recognised under `folder`.
    if (std::any_of(passOver.begin(), passOver.end(),
                    [&file](const std::filesystem::path& own) { return sameFile(file, own); })) {
      continue;
    }
    files.push_back(std::move(file));
  }
  return files;
}

std::optional<PointsProblem> findPointsProblem(const std::vector<std::string>& requirements) {
  int total = 0;
  for (std::size_t i = 0; i < requirements.size(); ++i) {
    const std::string& line = requirements[i];
    // Only a line that is exactly "end" stops the count; lines after it are not checked at all.
    if (line == "end") break;
    std::size_t semicolon = line.find(';');
    if (semicolon == std::string::npos) continue;
    std::string points = line.substr(semicolon + 1);
    try {
      // Adds and checks in one step. With a 32-bit int, a line of 2147483647 points followed by
      // one of 1 reports the second line as tooLarge.
      if (__builtin_add_overflow(total, toInteger(points), &total)) {
        // Lines count from 1 and include blank and comment lines, so the number matches what an
        // editor shows.
        return PointsProblem{i + 1, points, true};
      }
    } catch (const InvalidIntegerError&) {
      return PointsProblem{i + 1, points, false};
    }
  }
  return std::nullopt;
}

std::string pointsProblem(const std::vector<std::string>& requirements) {
  std::optional<PointsProblem> problem = findPointsProblem(requirements);
  if (!problem) return {};
  std::string where = "line " + std::to_string(problem->line) + ": ";
  if (problem->tooLarge) return where + "the total of the points leaves the range of whole numbers";
  return where + "the points '" + problem->points + "' are not a whole number";
}

int rescoreCommand(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
  std::optional<std::filesystem::path> examFile;
  std::optional<std::filesystem::path> csvFile;
  std::optional<std::filesystem::path> folder;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      out << "usage: " << kRescoreUsage;
      return 0;
    }
    // An option that needs a value but stands last fails this test and ends as an unexpected
    // argument, as does a second folder. When an option is repeated, its last value counts.
    if ((argument == "--exam" || argument == "--csv") && i + 1 < arguments.size()) {
      (argument == "--exam" ? examFile : csvFile) = pathOf(arguments[++i]);
    } else if (!startsWith(argument, "--") && !folder) {
      folder = pathOf(argument);
    } else {
      return usageError(err, kRescoreUsage, "rescore: unexpected argument " + argument);
    }
  }
  if (!folder) return usageError(err, kRescoreUsage, "rescore: no folder given");
  std::error_code error;
  // With the error_code a path that cannot be examined counts as no folder instead of throwing.
  if (!std::filesystem::is_directory(*folder, error)) {
    err << "rescore: " << folder->string() << " is not a folder\n";
    return 1;
  }

  std::vector<std::string> requirements = builtInRequirements();
  if (examFile) {
    std::optional<std::vector<std::string>> lines = readTextLines(*examFile);
    if (!lines) {
      err << "rescore: cannot read the requirements " << examFile->string() << "\n";
      return 1;
    }
    requirements = std::move(*lines);
  }

  // The requirements or an earlier CSV may lie in the students folder under a .txt name; without
  // this they would be scored as submissions.
  std::vector<std::filesystem::path> passOver;
  if (examFile) passOver.push_back(*examFile);
  if (csvFile) passOver.push_back(*csvFile);
  std::vector<std::filesystem::path> files = submissionFiles(*folder, passOver);
  if (files.empty()) {
    err << "rescore: no submitted .txt files in " << folder->string() << "\n";
    return 1;
  }

  try {
    std::vector<std::vector<std::string>> table = rescoreTable(rescoreFiles(files, requirements));
    // The table is printed before the CSV is written, so a failed CSV write still leaves the
    // result on `out`, with status 1.
    out << alignedTable(table);
    if (csvFile) {
      std::string problem;
      if (!writeFileAtomically(*csvFile, csvText(table), &problem)) {
        err << "rescore: " << problem << "\n";
        return 1;
      }
    }
  } catch (const InvalidIntegerError& bad) {
    // ExamPointsError derives from InvalidIntegerError, so it is caught here too, and what() gives
    // its own message.
    err << "rescore: the requirements hold points that are no whole number: " << bad.what() << "\n";
    return 1;
  } catch (const StartupError& failed) {
    err << "rescore: " << failed.what() << "\n";
    return 1;
  }
  return 0;
}

int makeExamCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
  std::optional<std::filesystem::path> topology;
  std::optional<std::filesystem::path> output;
  ExamOptions options;
  bool gbk = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      out << "usage: " << kMakeExamUsage;
      return 0;
    }
    if (argument == "--points" && i + 1 < arguments.size()) {
      const std::string& text = arguments[++i];
      std::size_t used = 0;
      int points = 0;
      try {
        points = std::stoi(text, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // stoi stops at the first character it cannot use, so the whole text must have been
      // consumed: "5x" gives used 1 against size 2 and is refused. An empty text has used 0 equal
      // to its size, but points is still 0 and fails the second test.
      if (used != text.size() || points < 1) {
        return usageError(err, kMakeExamUsage, "make-exam: --points needs a whole number above 0");
      }
      options.points = points;
    } else if (argument == "--config") {
      // The keys run up to the next word starting with "--", so a topology placed right after them
      // is taken as a key. It has to come before --config or after a later option.
      std::size_t before = options.configKeys.size();
      while (i + 1 < arguments.size() && !startsWith(arguments[i + 1], "--"))
        options.configKeys.push_back(arguments[++i]);
      if (options.configKeys.size() == before) {
        return usageError(err, kMakeExamUsage, "make-exam: --config needs at least one key");
      }
    } else if (argument == "--gbk") {
      gbk = true;
    } else if (argument == "--output" && i + 1 < arguments.size()) {
      output = pathOf(arguments[++i]);
    } else if (!startsWith(argument, "--") && !topology) {
      topology = pathOf(argument);
    } else {
      return usageError(err, kMakeExamUsage, "make-exam: unexpected argument " + argument);
    }
  }
  if (!topology) return usageError(err, kMakeExamUsage, "make-exam: no topology file given");

  std::vector<std::string> lines;
  try {
    lines = examFromNetwork(*topology, options);
  } catch (const ExamError& failed) {
    err << "make-exam: " << failed.what() << "\n";
    return 1;
  } catch (const StartupError& failed) {
    err << "make-exam: " << failed.what() << "\n";
    return 1;
  }
  // A stored line holding ";" would leave its rule with points the self-test cannot count.
  if (std::string problem = pointsProblem(lines); !problem.empty()) {
    err << "make-exam: the requirements cannot be scored: " << problem << "\n";
    return 1;
  }
  std::string text = joinLines(lines);
  if (gbk) {
    // Encoding comes before any output, so a character GBK lacks ends the command with an existing
    // output file untouched.
    std::optional<std::string> encoded = encodeGbk(text);
    if (!encoded) {
      err << "make-exam: the requirements hold characters GBK cannot write\n";
      return 1;
    }
    text = std::move(*encoded);
  }
  // Only the requirements go to `out` here, so redirected output can serve as the requirements
  // file.
  if (!output) {
    out << text;
    return 0;
  }
  std::string problem;
  if (!writeFileAtomically(*output, text, &problem)) {
    err << "make-exam: " << problem << "\n";
    return 1;
  }
  return 0;
}

}  // namespace lanmora
