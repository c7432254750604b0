/*
 * Reads the exam file, keeps its decoded text and shows the homework window; when the file cannot
 * be read, the text from an earlier call stays.
 */
#include "coursework/homework.h"

#include "core/encoding.h"
#include "core/files.h"
#include "coursework/teacher_link.h"
#include "coursework/texts.h"

namespace lanmora {

bool Homework::show() {
  std::optional<std::string> text = readWholeFile(lab_.pathOf(TeacherLink::kExamFile));
  if (!text) {
    lab_.shell().message(coursework_texts::kNoExamFile);
    return false;
  }
  // Exam files of older classrooms are GBK.
  text_ = decodeStoredText(*text);
  lab_.shell().showWindow(WindowId::Homework);
  return true;
}

}  // namespace lanmora
