// An exam requirements file checked as the students will take it, before anything is sent: it
// must be there, hold something, fit the 1 MiB a student takes, carry points the self-test can
// add up, and travel in parts that no student mistakes for a word of the transfer.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace lanmora::teacher {

struct ExamFile {
  enum class Problem { kNone, kUnreadable, kEmpty, kTooLarge, kPoints, kPointsTotal, kUncuttable };

  std::string content;                    // the bytes as they are sent
  std::vector<std::string> requirements;  // its lines as the students' self-test reads them
  Problem problem = Problem::kNone;
  std::size_t line = 0;  // kPoints, kPointsTotal: the line, from 1
  std::string points;    // kPoints: that line's points text

  bool usable() const { return problem == Problem::kNone; }
  // What is wrong, the file named as `shown` (the tool's words): "exam.txt is empty: …".
  std::string message(const std::string& shown) const;
};

ExamFile readExamFile(const std::filesystem::path& file);

}  // namespace lanmora::teacher
