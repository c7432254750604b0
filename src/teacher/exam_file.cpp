/*
 * Loads an exam requirements file and decides whether the students could take it. readExamFile
 * fills one ExamFile with the raw bytes, the text lines and the problem found, and message turns
 * that problem into words for the teacher. The checks form one chain, so a later one runs only
 * when those before it pass.
 */
#include "teacher/exam_file.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "coursework/teacher_commands.h"
#include "coursework/teacher_link.h"
#include "coursework/teacher_protocol.h"
#include "coursework/text_files.h"
#include "teacher/classroom.h"

namespace lanmora::teacher {

std::string ExamFile::message(const std::string& shown) const {
  switch (problem) {
    case Problem::kNone:
      return {};
    case Problem::kUnreadable:
      return "cannot read " + shown;
    case Problem::kEmpty:
      return shown + " is empty: there is no exam to send";
    case Problem::kTooLarge:
      return shown + " is larger than the 1 MiB a student takes";
    case Problem::kPoints:
      return shown + " line " + std::to_string(line) + ": the points '" + points +
             "' are not a whole number; the students could not score it";
    case Problem::kPointsTotal:
      return shown + " line " + std::to_string(line) +
             ": the total of the points leaves the range of whole numbers; the students could "
             "not score it";
    case Problem::kUncuttable:
      return shown + " cannot be cut into parts the students read as such";
  }
  return {};
}

ExamFile readExamFile(const std::filesystem::path& file) {
  ExamFile exam;
  std::ifstream in(file, std::ios::binary);
  std::optional<std::vector<std::string>> lines = readTextLines(file);
  if (!in || !lines) {
    exam.problem = ExamFile::Problem::kUnreadable;
    return exam;
  }
  // The bytes to send come straight from the stream, so they do not depend on how readTextLines
  // split the text for scoring.
  exam.content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  exam.requirements = std::move(*lines);
  // One byte counts as empty too, so a file holding just a line feed is refused.
  if (exam.content.size() < 2) {
    exam.problem = ExamFile::Problem::kEmpty;
  } else if (exam.content.size() > TeacherLink::kMaxExamFile) {
    exam.problem = ExamFile::Problem::kTooLarge;
  } else if (std::optional<PointsProblem> points = findPointsProblem(exam.requirements)) {
    exam.problem = points->tooLarge ? ExamFile::Problem::kPointsTotal : ExamFile::Problem::kPoints;
    exam.line = points->line;
    exam.points = points->points;
  } else {
    // The cut uses the same buffer size as send-exam, so the parts tested here are the parts that
    // travel.
    for (std::string_view part : splitExam(exam.content, protocol::kDatagramBuffer)) {
      if (isMistakablePart(part)) exam.problem = ExamFile::Problem::kUncuttable;
    }
  }
  return exam;
}

}  // namespace lanmora::teacher
