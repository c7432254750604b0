// The teacher's side of the scoring: every submitted file scored again by the program itself
// (a student's file is a plain INI file and its stored total can be edited by hand), and an
// exam written from the teacher's own finished network.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/lab.h"
#include "core/shell.h"
#include "core/temporary_folder.h"

namespace lanmora {

// A stored file (a submission, a topology file) loaded the way the program loads one: a fresh
// program on a scratch folder, the file opened as every topology file is and copied over its
// store, the dynamic routes computed again. load() may be called again for the next file; each
// gets a fresh program.
class HeadlessProgram {
 public:
  HeadlessProgram();
  // False when the file is refused (why in `refusal`, when given); the program then holds an
  // empty store.
  bool load(const std::filesystem::path& file, std::string* refusal = nullptr);
  Lab& lab() { return *lab_; }

 private:
  TemporaryFolder folder_;
  HeadlessShell shell_;
  std::unique_ptr<Lab> lab_;
};

// One submitted file scored again.
struct RescoredSubmission {
  std::string name;  // the file name without its ".txt"
  // "sum" of section "成绩" as the file holds it (empty when absent), "未计分" when the
  // student's self-test could not compute a total.
  std::string stored;
  int total = 0;                   // the total the scoring gives now
  std::string identity;            // "id" of section "computer" (empty when absent)
  std::string address;             // "ip" of section "computer" (empty when absent)
  bool readable = true;            // false: refused as every load refuses it, and not scored
  std::string refusal;             // why it was refused
  std::vector<std::string> marks;  // what the teacher should look at; empty when all is well
  // For each line of the requirements scored: whether the work holds it (ScoreSheet::held).
  std::vector<bool> held;
};

// Scores each file against `requirements` in a fresh program of its own, and marks a refused
// file with the loader's reason, a file the student's self-test could not score with its
// reason, a stored total that differs from the new one, a missing machine identity or address,
// and an identity or address another of the files has too (work copied from another student).
// Throws InvalidIntegerError for a points text of the requirements that is not a whole number.
std::vector<RescoredSubmission> rescoreFiles(const std::vector<std::filesystem::path>& files,
                                             const std::vector<std::string>& requirements);

// The submissions ranked by the new totals as the summaries rank, as table rows with a header
// row: rank, name, stored total, new total, identity, address, marks.
std::vector<std::vector<std::string>> rescoreTable(std::vector<RescoredSubmission> submissions);

// The rows as text columns lined up for a terminal (a Chinese character takes two columns).
std::string alignedTable(const std::vector<std::vector<std::string>>& rows);
// The rows as CSV: UTF-8 with a byte-order mark, CRLF line ends, fields quoted where needed.
std::string csvText(const std::vector<std::vector<std::string>>& rows);

// The setting "[coursework] rescore=yes": the summaries rank by the totals scored again.
bool rescoreSetting(const Lab& lab);

// An exam file that cannot be written from the given network.
class ExamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ExamOptions {
  int points = 1;                       // for every rule
  std::vector<std::string> configKeys;  // configuration keys to require as they are stored
};

// The requirement lines for the network of a topology file: for every host with an address, a
// "ping" rule for each device address that answers it and a "!ping" rule for each that does
// not; then one rule for each line of the named keys. Comment lines head each group. Throws
// ExamError when the file cannot be read or a named key is nowhere in it.
std::vector<std::string> examFromNetwork(const std::filesystem::path& topology,
                                         const ExamOptions& options);

}  // namespace lanmora
