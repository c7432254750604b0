// The self-test: the student's current work scored against the exam requirements (sim.txt in
// the program folder, or the built-in list), the points shown line by line beside the
// requirements, the total kept in the store for the submission and the teacher's summaries.
#pragma once

#include <string>
#include <vector>

#include "core/errors.h"
#include "core/lab.h"

namespace lanmora {

// A points value of the requirements that is no whole number (or a total beyond the integer
// range): the message names the line of sim.txt, as the student and the teacher read it.
class ExamPointsError : public InvalidIntegerError {
 public:
  ExamPointsError(std::size_t line, std::string_view points, bool tooLarge = false);
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// What the result window shows: the requirement lines on the left, the points on the right,
// one points line for each requirement line scored, then "sum:=" + total.
struct ScoreSheet {
  std::vector<std::string> requirements;
  std::vector<std::string> points;
  int total = 0;
  // For each requirement line scored (as `points` without the sum): whether the work holds it;
  // false for a line that carries no points.
  std::vector<bool> held;
};

// The requirement lines of sim.txt in `folder`, or the built-in list when there is none.
std::vector<std::string> loadRequirements(const std::filesystem::path& folder);
const std::vector<std::string>& builtInRequirements();

// Scores `requirements` against the work in the Lab: its store file as it stands on disk and the
// reachability the engine computes now. The current router, switch and host and the active
// console kind are what they were before, afterwards. Stores and shows nothing. Throws
// ExamPointsError for a points text that is not a whole number.
ScoreSheet scoreRequirements(Lab& lab, const std::vector<std::string>& requirements);

// The menu entry " 计算测验得分" and what the submission runs first.
class SelfTest {
 public:
  explicit SelfTest(Lab& lab) : lab_(lab) {}

  // Scores the current work, stores the total in section "成绩" key "sum" (a total stored as
  // not computed before is dropped), shows the result window and returns its sheet. A bad
  // points text throws ExamPointsError: no window, nothing stored.
  const ScoreSheet& run();
  // The self-test of a submission, which goes on whatever the requirements hold: as run(), or,
  // when the total cannot be computed, "sum" removed and "unscored" holding the reason, which
  // is returned (empty when the total was computed).
  std::string runForSubmission();

  // What the result window shows (empty before the first run).
  const ScoreSheet& sheet() const { return sheet_; }

  // The window as rows: "REQUIREMENT | POINTS" down to the points list's last row; a row the
  // requirement list has no line for shows the points alone.
  std::vector<std::string> rows() const;

 private:
  Lab& lab_;
  ScoreSheet sheet_;
};

}  // namespace lanmora
