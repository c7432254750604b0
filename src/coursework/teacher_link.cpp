#include "coursework/teacher_link.h"

#include <fstream>

#include "core/files.h"
#include "core/platform.h"
#include "core/text.h"
#include "core/utf8.h"
#include "coursework/share_names.h"
#include "coursework/teacher_protocol.h"
#include "coursework/texts.h"

namespace lanmora {

namespace {

// A free text of the status answer (server, roster name, file name, reason) takes at most this
// many bytes once encoded, so that the whole answer stays within one datagram.
constexpr std::size_t kMaxAnswerText = 400;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The longest start of `text`, in whole characters, whose encoded form fits `bytes`.
std::string cutForAnswer(std::string_view text, std::size_t bytes) {
  std::size_t size = 0;
  std::size_t end = 0;
  while (end < text.size()) {
    std::size_t next = end + 1;
    while (next < text.size() && utf8::isContinuation(text[next]))
      ++next;
    std::size_t encoded = protocol::encodeStateValue(text.substr(end, next - end)).size();
    if (size + encoded > bytes) break;
    size += encoded;
    end = next;
  }
  return std::string(text.substr(0, end));
}

std::string_view outcomeWord(SubmissionReport::Outcome outcome) {
  switch (outcome) {
    case SubmissionReport::Outcome::Running:
      return protocol::state::kRunning;
    case SubmissionReport::Outcome::Ok:
      return protocol::state::kOk;
    case SubmissionReport::Outcome::Failed:
      return protocol::state::kFailed;
    case SubmissionReport::Outcome::None:
      break;
  }
  return protocol::state::kNone;
}

}  // namespace

bool ExamClock::tick() {
  if (seconds_ == 59) {
    seconds_ = 0;
    ++minutes_;
  } else {
    ++seconds_;
  }
  bool up = !duration_.empty() && duration_ == std::to_string(minutes_);
  if (up) ended_ = true;
  return up;
}

void ExamClock::startExam(std::string duration) {
  duration_ = std::move(duration);
  minutes_ = 0;
  seconds_ = 0;
}

std::string ExamClock::text() const {
  return std::to_string(minutes_) + ":" + std::to_string(seconds_);
}

std::string ExamClock::statusText() const {
  namespace tx = coursework_texts;
  std::string result = std::string(tx::kWorkingTime) + text();
  if (!duration_.empty()) {
    result +=
        std::string(tx::kExamDurationBefore) + duration_ + std::string(tx::kExamDurationAfter);
  }
  return result;
}

TeacherLink::TeacherLink(Lab& lab, TeacherSettings settings)
    : lab_(lab), settings_(std::move(settings)), teacher_(settings_.teacherAddress) {
  // Senders are known by their dotted address: a host name there matches nobody, and the whole
  // classroom would go unheard with nothing but the count of ignored datagrams to show for it.
  if (!teacher_.empty() && !isIpv4Address(teacher_)) {
    notice_ = std::string(coursework_texts::kTeacherAddressUnusable) + teacher_ +
              std::string(coursework_texts::kTeacherAddressUnusableEnd);
  }
}

std::string TeacherLink::captionSuffix() const {
  return serverName_.empty() ? std::string() : serverName_ + "*";
}

std::string TeacherLink::statusText() const {
  namespace tx = coursework_texts;
  std::string text = clock_.statusText();
  if (ignored_ > 0) text += std::string(tx::kIgnoredDatagrams) + std::to_string(ignored_);
  if (!notice_.empty()) text += std::string(tx::kStatusGap) + notice_;
  if (!activity_.empty()) text += std::string(tx::kStatusGap) + activity_;
  return text;
}

bool TeacherLink::tick() {
  if (!clock_.tick()) return false;
  ++events_.examEnds;
  return true;
}

void TeacherLink::reportSubmission(SubmissionReport report) {
  submission_ = std::move(report);
  if (submission_.outcome == SubmissionReport::Outcome::Ok ||
      submission_.outcome == SubmissionReport::Outcome::Failed) {
    ++events_.submissions;
  }
}

TeacherLink::Kind TeacherLink::classify(std::string_view text) const {
  if (text == protocol::kSendFile) return Kind::SendFile;
  if (text == protocol::kSendEnd) return Kind::SendEnd;
  // Our own datagrams are known by their prefix, in a transfer too: a status query between
  // two parts is answered, never written into sim.txt.
  if (startsWith(text, protocol::kPrefix)) {
    if (protocol::queryTokenOf(text)) return Kind::StatusQuery;
    if (text == protocol::kRosterName || startsWith(text, std::string(protocol::kRosterName) + " "))
      return Kind::RosterName;
    return Kind::Nothing;
  }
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
  // Asking changes nothing: whoever asks first does not become the teacher.
  if (kind == Kind::StatusQuery) {
    reply(from, stateAnswer(protocol::queryTokenOf(text).value_or("")));
    return;
  }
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
    case Kind::RosterName:
      rosterName(text);
      break;
    case Kind::StatusQuery:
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
  examFingerprint_.reset();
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
  examFingerprint_.reset();
  std::ofstream file(lab_.pathOf(kExamFile), std::ios::binary | std::ios::app);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  written_ += bytes.size();
  --remaining_;
  if (remaining_ != 0) {
    reply(from, protocol::kSendNext);
  } else {
    receiving_ = false;
    ++events_.exams;
    activity_ = coursework_texts::kExamArrived;
  }
}

void TeacherLink::announcement(std::string_view from, std::string_view text) {
  serverName_ = std::string(text.substr(0, text.find("http")));
  ++events_.announcements;
  if (hooks_.announced) hooks_.announced();
  reply(from, settings_.acknowledgement);
}

void TeacherLink::examStart(std::string_view text) {
  std::string duration(text.size() > protocol::kExamMinutesAt
                           ? text.substr(protocol::kExamMinutesAt, protocol::kExamMinutesLength)
                           : std::string_view{});
  // The clock runs from the moment the teacher starts the exam, whoever reads the box.
  clock_.startExam(std::move(duration));
  examStartedAt_ = lab_.shell().localTime();
  ++events_.examStarts;
  lab_.shell().notice(coursework_texts::kExamStart);
}

void TeacherLink::rosterName(std::string_view text) {
  std::string_view name = text.substr(std::min(text.size(), protocol::kRosterName.size() + 1));
  // A name the submission could not use is no name at all: the one given before stays.
  if (name.empty() || !nameProblem(name).empty()) return;
  rosterName_ = std::string(name);
}

std::string TeacherLink::stateAnswer(std::string_view token) const {
  namespace state = protocol::state;
  std::string_view transfer = !receiving_       ? state::kNone
                              : headerExpected_ ? state::kHeader
                                                : state::kParts;
  std::int64_t expected = transfer == state::kParts ? remaining_ : 0;
  protocol::StateFields fields = {
      {state::kVersion, std::to_string(protocol::kStateVersion)},
      {state::kQuery, std::string(token)},
      {state::kExam, examFingerprint()},
      {state::kTransfer, std::string(transfer)},
      {state::kExpected, std::to_string(expected)},
      {state::kClock, clock_.text()},
      {state::kDuration, clock_.duration()},
      {state::kEnded, std::string(clock_.ended() ? state::kYes : state::kNo)},
      {state::kServer, cutForAnswer(serverName_, kMaxAnswerText)},
      {state::kRoster, cutForAnswer(rosterName_, kMaxAnswerText)},
      {state::kSubmitted, std::string(outcomeWord(submission_.outcome))},
      {state::kSubmittedName, cutForAnswer(submission_.fileName, kMaxAnswerText)},
      {state::kSubmittedAt, submission_.endedAt},
      {state::kReason, cutForAnswer(submission_.reason, kMaxAnswerText)},
      {state::kIgnored, std::to_string(ignored_)},
  };
  return protocol::formatStateAnswer(fields);
}

const std::string& TeacherLink::examFingerprint() const {
  static const std::string none(protocol::state::kNone);
  std::filesystem::path file = lab_.pathOf(kExamFile);
  std::optional<FileStamp> stamp = fileStamp(file);
  if (!stamp) {
    examFingerprint_.reset();
    return none;
  }
  if (!examFingerprint_ || examFingerprint_->stamp != *stamp) {
    std::optional<std::string> exam = readWholeFile(file);
    examFingerprint_ = ExamFingerprint{*stamp, exam ? protocol::examFingerprint(*exam) : none};
    // A file that changed while it was read is read again at the next question.
    if (!exam || exam->size() != stamp->size) examFingerprint_->stamp.size = ~std::uintmax_t{0};
  }
  return examFingerprint_->text;
}

void TeacherLink::reply(std::string_view to, std::string_view bytes) {
  lab_.shell().sendDatagram(to, settings_.replyPort, bytes);
}

}  // namespace lanmora
