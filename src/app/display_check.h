// Qt ends a program that finds no display to open its windows on with an abort and the advice
// to reinstall it. While the desktop program makes its application object, that failure is
// answered with what the person can do instead, and the program ends with status 1.
#pragma once

#include <QtGlobal>
#include <string_view>

#include "app/app_texts.h"

namespace lanmora::app {

class NoDisplayAnswer {
 public:
  // `answer` is what the person reads (the teacher's station says its own).
  explicit NoDisplayAnswer(std::string_view answer = app_texts::kNoDisplay);
  ~NoDisplayAnswer();
  NoDisplayAnswer(const NoDisplayAnswer&) = delete;
  NoDisplayAnswer& operator=(const NoDisplayAnswer&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace lanmora::app
