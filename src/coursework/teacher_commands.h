// The teacher's command-line tools over the coursework: scoring every submitted file again, and
// writing an exam from a finished network. Each takes the words after its own name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lanmora {

inline constexpr std::string_view kRescoreUsage =
    "rescore [--exam REQUIREMENTS] [--csv FILE] FOLDER\n"
    "  Scores every submitted .txt file of FOLDER again (against REQUIREMENTS, else the\n"
    "  built-in list) and lists the stored and the new total, ranked by the new one; marks a\n"
    "  total that was changed and a machine identity or address that is missing or that\n"
    "  another student's file has too; a file the student's program would not load is listed\n"
    "  with the reason, unscored. --csv also writes the table as CSV (UTF-8).\n";

inline constexpr std::string_view kMakeExamUsage =
    "make-exam TOPOLOGY [--points N] [--config KEY...] [--gbk] [--output FILE]\n"
    "  Writes the requirements for the network of a saved topology file: from every host with\n"
    "  an address a ping rule for each device address that answers and a !ping rule for each\n"
    "  that does not, then a rule for each stored line of the named keys; N points a rule\n"
    "  (default 1). UTF-8 on standard output or into FILE; --gbk writes GBK.\n";

// The files of a students folder that are not submissions: the summaries' lists and the
// requirements (`name` is the bare file name).
bool isTeachersFile(const std::filesystem::path& name);

// The ".txt" files of `folder` in name order that may be submissions: the teacher's own files
// and the files of `passOver` (a roster, a requirements file kept there) aside.
std::vector<std::filesystem::path> submissionFiles(
    const std::filesystem::path& folder, const std::vector<std::filesystem::path>& passOver = {});

// Where the self-test could not count an exam's requirements: the first line whose points
// (after its first ";") are no whole number, or past which the total leaves the integer range;
// nullopt when every line counts. Empty lines, comments (no ";") and what follows "end" carry
// no points.
struct PointsProblem {
  std::size_t line = 0;   // from 1
  std::string points;     // the points text of that line
  bool tooLarge = false;  // a whole number, but the total leaves the range there
};
std::optional<PointsProblem> findPointsProblem(const std::vector<std::string>& requirements);
// The same as "line N: …"; empty when every line counts.
std::string pointsProblem(const std::vector<std::string>& requirements);

// Exit status 0 when done, 1 when the work could not be done, 2 for wrong arguments.
int rescoreCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int makeExamCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);

}  // namespace lanmora
