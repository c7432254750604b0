#include "coursework/teacher_link.h"

#include <fstream>

#include "coursework/teacher_protocol.h"

namespace lanmora {

namespace {

constexpr std::string_view kExamStartMessage = "确定后考试开始";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool ExamClock::tick() {
  if (seconds_ == 59) {
    seconds_ = 0;
    ++minutes_;
  } else {
    ++seconds_;
  }
  return !duration_.empty() && duration_ == std::to_string(minutes_);
}

void ExamClock::startExam(std::string duration) {
  duration_ = std::move(duration);
  minutes_ = 0;
  seconds_ = 0;
}

std::string ExamClock::statusText() const {
  std::string text =
      "     working time: " + std::to_string(minutes_) + ":" + std::to_string(seconds_);
  if (!duration_.empty()) text += "          考试规定时间: " + duration_ + " 分";
  return text;
}

TeacherLink::TeacherLink(Lab& lab, TeacherSettings settings)
    : lab_(lab), settings_(std::move(settings)), teacher_(settings_.teacherAddress) {}

std::string TeacherLink::captionSuffix() const {
  return serverName_.empty() ? std::string() : serverName_ + "*";
}

std::string TeacherLink::statusText() const {
  std::string text = clock_.statusText();
  if (ignored_ > 0) text += "     其他机器的数据已忽略: " + std::to_string(ignored_);
  if (!notice_.empty()) text += "     " + notice_;
  return text;
}

TeacherLink::Kind TeacherLink::classify(std::string_view text) const {
  if (text == protocol::kSendFile) return Kind::SendFile;
  if (text == protocol::kSendEnd) return Kind::SendEnd;
  if (receiving_) return headerExpected_ ? Kind::Header : Kind::Data;
  if (text.find(settings_.marker) != std::string_view::npos) return Kind::Announcement;
  if (text.find(protocol::kExamStart) != std::string_view::npos) return Kind::ExamStart;
  return Kind::Nothing;
}

void TeacherLink::receive(std::string_view from, std::string_view bytes) {
  bytes = bytes.substr(0, protocol::kDatagramBuffer);
  std::string_view text = bytes.substr(0, bytes.find('\0'));
  // The protocol has no authentication: once the teacher is known, nobody else is heard, so
  // that another machine cannot replace the exam file or end an exam.
  if (!teacher_.empty() && from != teacher_) {
    ++ignored_;
    return;
  }
  Kind kind = classify(text);
  if (kind == Kind::Nothing) return;
  if (teacher_.empty()) teacher_ = from;
  switch (kind) {
    case Kind::SendFile:
      receiving_ = true;
      headerExpected_ = true;
      break;
    case Kind::SendEnd:
      endTransfer();
      break;
    case Kind::Header:
      header(text);
      break;
    case Kind::Data:
      data(from, bytes);
      break;
    case Kind::Announcement:
      announcement(from, text);
      break;
    case Kind::ExamStart:
      examStart(text);
      break;
    case Kind::Nothing:
      break;
  }
}

void TeacherLink::endTransfer() {
  receiving_ = false;
  headerExpected_ = false;
  remaining_ = 0;
}

void TeacherLink::header(std::string_view text) {
  headerExpected_ = false;
  // A digit d, then d digits: the number of parts less one. Anything else ends the transfer
  // before it touches the sim.txt an earlier one left.
  std::size_t digits =
      !text.empty() && isDigit(text[0]) ? static_cast<std::size_t>(text[0] - '0') : 0;
  if (digits == 0 || text.size() < 1 + digits) {
    endTransfer();
    return;
  }
  std::int64_t count = 0;
  for (char c : text.substr(1, digits)) {
    if (!isDigit(c)) {
      endTransfer();
      return;
    }
    count = count * 10 + (c - '0');
  }
  std::ofstream file(lab_.pathOf(kExamFile), std::ios::binary | std::ios::trunc);
  if (!file) {
    endTransfer();
    return;
  }
  remaining_ = count + 1;
  written_ = 0;
}

void TeacherLink::data(std::string_view from, std::string_view bytes) {
  if (remaining_ == 0) return;
  if (written_ + bytes.size() > kMaxExamFile) {
    endTransfer();
    return;
  }
  std::ofstream file(lab_.pathOf(kExamFile), std::ios::binary | std::ios::app);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  written_ += bytes.size();
  --remaining_;
  if (remaining_ != 0) {
    reply(from, protocol::kSendNext);
  } else {
    receiving_ = false;
  }
}

void TeacherLink::announcement(std::string_view from, std::string_view text) {
  serverName_ = std::string(text.substr(0, text.find("http")));
  if (hooks_.announced) hooks_.announced();
  reply(from, settings_.acknowledgement);
}

void TeacherLink::examStart(std::string_view text) {
  std::string duration(text.size() > protocol::kExamMinutesAt
                           ? text.substr(protocol::kExamMinutesAt, protocol::kExamMinutesLength)
                           : std::string_view{});
  lab_.shell().message(kExamStartMessage);
  clock_.startExam(std::move(duration));
}

void TeacherLink::reply(std::string_view to, std::string_view bytes) {
  lab_.shell().sendDatagram(to, settings_.replyPort, bytes);
}

}  // namespace lanmora
