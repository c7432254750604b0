#include "teacher/delivery.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "coursework/teacher_protocol.h"
#include "teacher/classroom.h"

namespace lanmora::teacher {

namespace {

using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Before any round trip was measured: far longer than one on a classroom's network.
constexpr milliseconds kFirstWait{20};
// Never shorter: a program that is busy for a moment is not asked again and again.
constexpr microseconds kShortestWait{2000};
constexpr milliseconds kStopLatency{100};

std::string_view asText(std::string_view bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

}  // namespace

std::string_view resultText(Result result) {
  switch (result) {
    case Result::kPending:
      return "pending";
    case Result::kDelivered:
      return "delivered";
    case Result::kAnnounced:
      return "announced";
    case Result::kStarted:
      return "started";
    case Result::kAnswered:
      return "answered";
    case Result::kNoAnswer:
      return "no answer";
    case Result::kWrongContent:
      return "wrong content";
    case Result::kStillReceiving:
      return "still receiving";
    case Result::kOldProgram:
      return "old program: acknowledged, not verified";
    case Result::kAnnouncementNotTaken:
      return "announcement not taken";
    case Result::kNameNotTaken:
      return "roster name not taken";
    case Result::kNotStarted:
      return "exam not started";
    case Result::kExamOver:
      return "exam already over";
  }
  return "";
}

bool succeeded(Result result) {
  return result == Result::kDelivered || result == Result::kAnnounced ||
         result == Result::kStarted || result == Result::kAnswered;
}

void RoundTrips::sample(Clock::duration roundTrip) {
  double r = static_cast<double>(duration_cast<microseconds>(roundTrip).count());
  if (!measured_) {
    smoothed_ = r;
    variation_ = r / 2;
    measured_ = true;
    return;
  }
  variation_ = 0.75 * variation_ + 0.25 * std::abs(smoothed_ - r);
  smoothed_ = 0.875 * smoothed_ + 0.125 * r;
}

Clock::duration RoundTrips::wait(int unanswered) const {
  microseconds base = measured_ ? microseconds(static_cast<long long>(smoothed_ + 4 * variation_))
                                : duration_cast<microseconds>(kFirstWait);
  base = std::max(base, kShortestWait);
  microseconds ceiling = duration_cast<microseconds>(ceiling_);
  for (int i = 0; i < unanswered && base < ceiling; ++i)
    base *= 2;
  return std::min(base, ceiling);
}

Decision decideAfterSilence(std::size_t sent, std::size_t total, const StudentStatus* status,
                            std::string_view exam) {
  if (status == nullptr) return {Step::kRestart, Result::kNoAnswer};
  Transfer transfer = status->transfer();
  std::optional<long long> expected = status->expected();
  auto left = static_cast<long long>(total - sent);
  if (transfer == Transfer::kParts && expected == left + 1) return {Step::kResendPart, {}};
  if (sent < total) {
    if (transfer == Transfer::kParts && expected == left) return {Step::kGoOn, {}};
    if (transfer == Transfer::kHeader && sent == 1) return {Step::kResendHeader, {}};
  } else if (transfer == Transfer::kNone) {
    if (status->text(protocol::state::kExam) == exam) return {Step::kDelivered, {}};
    return {Step::kRestart, Result::kWrongContent};
  }
  if (transfer == Transfer::kNone) return {Step::kRestart, Result::kWrongContent};
  if (transfer == Transfer::kUnknown) return {Step::kRestart, Result::kNoAnswer};
  return {Step::kRestart, Result::kStillReceiving};
}

// The socket the jobs send on, the round trips they share (a room's machines are alike) and
// the tokens of their queries.
class Channel {
 public:
  Channel(UdpSocket& socket, milliseconds ceiling) : socket_(socket), roundTrips_(ceiling) {}
  void send(const Endpoint& to, std::string_view bytes) {
    try {
      socket_.send(to, bytes);
    } catch (const NetworkError&) {
      // As good as lost: the student's silence says so in the end.
    }
  }
  std::string nextToken() { return "t" + std::to_string(++tokens_); }
  RoundTrips& roundTrips() { return roundTrips_; }

 private:
  UdpSocket& socket_;
  RoundTrips roundTrips_;
  unsigned long long tokens_ = 0;
};

StudentJob::StudentJob(Student student, const DeliveryOptions& options)
    : options_(options), student_(std::move(student)) {}

void StudentJob::begin(Channel& channel, Clock::time_point now) {
  channel_ = &channel;
  start(now);
}

void StudentJob::answer(std::string_view bytes, Clock::time_point now) {
  if (finished()) return;
  heardAnything_ = true;
  report_.lastSeen = now;
  if (!token_.empty()) {
    std::optional<StudentStatus> status = StudentStatus::parse(bytes);
    if (status && status->token() == token_) {
      token_.clear();
      spokePrefix_ = true;
      if (queries_ == 1) roundTrips().sample(now - querySent_);
      report_.status = std::move(status);
      statusAnswered(*report_.status, now);
      return;
    }
  }
  if (asText(bytes).substr(0, protocol::kPrefix.size()) == protocol::kPrefix) {
    // An answer to an earlier question, or one that does not parse: as if none came. But the
    // program has heard of the status query.
    spokePrefix_ = true;
    if (!token_.empty() && !StudentStatus::parse(bytes)) report_.unreadable = true;
    return;
  }
  datagram(asText(bytes), now);
}

void StudentJob::expire(Clock::time_point now) {
  if (finished()) return;
  deadline_ = Clock::time_point::max();
  if (token_.empty()) {
    waited(now);
  } else if (now - querySince_ >= options_.timeout) {
    token_.clear();
    statusUnanswered(now);
  } else {
    sendQuery(now);
  }
}

void StudentJob::abandon() {
  if (finished()) return;
  deadline_ = Clock::time_point::max();
  token_.clear();
  abandoned();
}

void StudentJob::send(std::string_view bytes) {
  channel_->send(student_.endpoint, bytes);
}

void StudentJob::waitFor(Clock::time_point now) {
  token_.clear();
  deadline_ = now + roundTrips().wait();
}

void StudentJob::askStatus(Clock::time_point now) {
  // One token for the question, however often it is asked: an answer to any of its queries
  // tells the state after the last datagram that changed it.
  token_ = channel_->nextToken();
  querySince_ = now;
  queries_ = 0;
  sendQuery(now);
}

void StudentJob::sendQuery(Clock::time_point now) {
  send(protocol::statusQuery(token_));
  querySent_ = now;
  // Never past the timeout: the last query's wait ends with it.
  deadline_ = std::min(now + roundTrips().wait(queries_), querySince_ + options_.timeout);
  ++queries_;
}

void StudentJob::finish(Result result) {
  report_.result = result;
  report_.progress.clear();
  deadline_ = Clock::time_point::max();
  token_.clear();
}

RoundTrips& StudentJob::roundTrips() {
  return channel_->roundTrips();
}

namespace {

class TransferJob : public StudentJob {
 public:
  TransferJob(Student student, const DeliveryOptions& options,
              const std::vector<std::string_view>& parts, std::string exam)
      : StudentJob(std::move(student), options),
        parts_(parts),
        header_(transferHeader(parts.size())),
        exam_(std::move(exam)) {}

 protected:
  void start(Clock::time_point now) override {
    open({std::string(protocol::kSendFile), header_}, now);
  }

  void datagram(std::string_view text, Clock::time_point now) override {
    if (text != protocol::kSendNext || opening_ || sent_ == parts_.size()) return;
    // A "sendnext" that comes while the status is asked answers the question as well.
    if (answeredAtOnce_) roundTrips().sample(now - sentAt_);
    next(now);
  }

  void statusAnswered(const StudentStatus& status, Clock::time_point now) override {
    Decision decision = decideAfterSilence(sent_, parts_.size(), &status, exam_);
    switch (decision.step) {
      case Step::kGoOn:
        next(now);
        break;
      case Step::kResendPart:
        sendPart(sent_, now, false);
        break;
      case Step::kResendHeader:
        acknowledgedAll_ = false;
        open({header_}, now);
        break;
      case Step::kDelivered:
        finish(Result::kDelivered);
        break;
      case Step::kRestart:
        restart(decision.problem, now);
        break;
    }
  }

  void statusUnanswered(Clock::time_point now) override {
    if (!heardAnything_) {
      fail(Result::kNoAnswer);
    } else if (!spokePrefix_ && sent_ == parts_.size() && acknowledgedAll_) {
      // Every part came, by the answers of the old protocol; there is nobody to ask.
      finish(Result::kOldProgram);
    } else {
      restart(Result::kNoAnswer, now);
    }
  }

  // A student left receiving would hear neither the announcement nor the exam start.
  void abandoned() override { send(protocol::kSendEnd); }

  void waited(Clock::time_point now) override {
    if (opening_) {
      openStep(now);
      return;
    }
    setProgress(progressText("checking"));
    askStatus(now);
  }

 private:
  // The words that begin a transfer, then its first part, a round trip apart: the first
  // datagram after "sendfile" is taken for the header whatever it is, so none may overtake
  // another on the way.
  void open(std::deque<std::string> words, Clock::time_point now) {
    opening_ = true;
    report_.partsSent = 0;
    report_.parts = parts_.size();
    toOpen_ = std::move(words);
    setProgress(progressText("beginning"));
    openStep(now);
  }
  void openStep(Clock::time_point now) {
    if (toOpen_.empty()) {
      opening_ = false;
      sendPart(1, now, acknowledgedAll_);
      return;
    }
    send(toOpen_.front());
    toOpen_.pop_front();
    waitFor(now);
  }

  void restart(Result problem, Clock::time_point now) {
    if (report_.attempt >= options_.attempts) {
      fail(problem);
      return;
    }
    ++report_.attempt;
    acknowledgedAll_ = true;
    open({std::string(protocol::kSendEnd), std::string(protocol::kSendFile), header_}, now);
  }

  // A student left receiving would hear neither the announcement nor the exam start.
  void fail(Result problem) {
    send(protocol::kSendEnd);
    finish(problem);
  }

  void next(Clock::time_point now) {
    if (sent_ < parts_.size()) sendPart(sent_ + 1, now, true);
  }

  // Sends part `number` (from 1) and waits for its answer; `first` when it goes out for the
  // first time this transfer, so that its round trip may be measured.
  void sendPart(std::size_t number, Clock::time_point now, bool first) {
    if (!first) acknowledgedAll_ = false;
    sent_ = number;
    report_.partsSent = number;
    send(parts_[number - 1]);
    sentAt_ = now;
    answeredAtOnce_ = first;
    setProgress(
        progressText("part " + std::to_string(number) + " of " + std::to_string(parts_.size())));
    // After the last part nothing comes back: the wait is for it to arrive before the status
    // is asked.
    waitFor(now);
  }

  std::string progressText(std::string what) const {
    if (report_.attempt == 1) return what;
    return "attempt " + std::to_string(report_.attempt) + ", " + what;
  }

  const std::vector<std::string_view>& parts_;
  std::string header_;
  std::string exam_;
  std::size_t sent_ = 0;  // the last part sent, from 1
  Clock::time_point sentAt_{};
  bool answeredAtOnce_ = false;
  bool acknowledgedAll_ = true;  // every part of this transfer answered by "sendnext"
  bool opening_ = false;
  std::deque<std::string> toOpen_;
};

class AnnounceJob : public StudentJob {
 public:
  AnnounceJob(Student student, const DeliveryOptions& options, std::string server)
      : StudentJob(std::move(student), options), server_(std::move(server)) {}

 protected:
  void start(Clock::time_point now) override { announce(now, true); }

  void datagram(std::string_view text, Clock::time_point now) override {
    if (text != options_.acknowledgement) return;
    acknowledged_ = true;
    if (waiting_) {
      roundTrips().sample(now - sentAt_);
      waited(now);
    }
  }

  void statusAnswered(const StudentStatus& status, Clock::time_point now) override {
    if (status.transfer() != Transfer::kNone) {
      finish(Result::kStillReceiving);  // an announcement is not heard while receiving
      return;
    }
    bool server = status.text(protocol::state::kServer) == server_;
    bool name = student().name.empty() || status.text(protocol::state::kRoster) == student().name;
    if (server && name) {
      finish(Result::kAnnounced);
    } else if (report_.attempt >= options_.attempts) {
      finish(server ? Result::kNameNotTaken : Result::kAnnouncementNotTaken);
    } else {
      ++report_.attempt;
      announce(now, !server);
    }
  }

  void statusUnanswered(Clock::time_point) override {
    finish(acknowledged_ && !spokePrefix_ ? Result::kOldProgram : Result::kNoAnswer);
  }

  void waited(Clock::time_point now) override {
    waiting_ = false;
    setProgress("checking");
    askStatus(now);
  }

 private:
  void announce(Clock::time_point now, bool server) {
    if (server) send(server_ + options_.marker);
    if (!student().name.empty()) send(std::string(protocol::kRosterName) + " " + student().name);
    sentAt_ = now;
    waiting_ = true;
    setProgress("announcing");
    waitFor(now);
  }

  std::string server_;
  Clock::time_point sentAt_{};
  bool waiting_ = false;
  bool acknowledged_ = false;
};

class StartJob : public StudentJob {
 public:
  StartJob(Student student, const DeliveryOptions& options, int minutes)
      : StudentJob(std::move(student), options), minutes_(minutes) {}

 protected:
  void start(Clock::time_point now) override {
    firstSent_ = now;
    sendStart(now);
  }

  void datagram(std::string_view, Clock::time_point) override {}

  void statusAnswered(const StudentStatus& status, Clock::time_point now) override {
    if (status.transfer() != Transfer::kNone) {
      finish(Result::kStillReceiving);  // an exam start is not heard while receiving
      return;
    }
    if (status.ended()) {
      finish(Result::kExamOver);
      return;
    }
    // The clock counts from the start, which came at the earliest when it was first sent.
    auto since = std::chrono::duration_cast<std::chrono::seconds>(now - firstSent_).count();
    std::optional<long long> clock = status.clockSeconds();
    if (status.text(protocol::state::kDuration) == std::to_string(minutes_) && clock &&
        *clock <= since + 1) {
      finish(Result::kStarted);
    } else if (report_.attempt >= options_.attempts) {
      finish(Result::kNotStarted);
    } else {
      ++report_.attempt;
      sendStart(now);
    }
  }

  void statusUnanswered(Clock::time_point) override { finish(Result::kNoAnswer); }

  void waited(Clock::time_point now) override {
    setProgress("checking");
    askStatus(now);
  }

 private:
  void sendStart(Clock::time_point now) {
    send(std::string(protocol::kExamStart) + ":" + std::to_string(minutes_));
    setProgress("starting");
    waitFor(now);
  }

  int minutes_;
  Clock::time_point firstSent_{};
};

class StatusJob : public StudentJob {
 public:
  using StudentJob::StudentJob;

 protected:
  void start(Clock::time_point now) override {
    setProgress("asking");
    askStatus(now);
  }
  // A plain status query is answered by its answer only.
  void datagram(std::string_view, Clock::time_point) override { report_.unreadable = true; }
  void statusAnswered(const StudentStatus&, Clock::time_point) override {
    finish(Result::kAnswered);
  }
  void statusUnanswered(Clock::time_point) override { finish(Result::kNoAnswer); }
  void waited(Clock::time_point) override {}
};

}  // namespace

std::unique_ptr<StudentJob> makeTransferJob(Student student, const DeliveryOptions& options,
                                            const std::vector<std::string_view>& parts,
                                            std::string exam) {
  return std::make_unique<TransferJob>(std::move(student), options, parts, std::move(exam));
}

std::unique_ptr<StudentJob> makeAnnounceJob(Student student, const DeliveryOptions& options,
                                            std::string server) {
  return std::make_unique<AnnounceJob>(std::move(student), options, std::move(server));
}

std::unique_ptr<StudentJob> makeStartJob(Student student, const DeliveryOptions& options,
                                         int minutes) {
  return std::make_unique<StartJob>(std::move(student), options, minutes);
}

std::unique_ptr<StudentJob> makeStatusJob(Student student, const DeliveryOptions& options) {
  return std::make_unique<StatusJob>(std::move(student), options);
}

std::vector<StudentReport> runJobs(UdpSocket& socket,
                                   std::vector<std::unique_ptr<StudentJob>>& jobs,
                                   const DeliveryOptions& options, const ProgressCallback& progress,
                                   const std::atomic<bool>* stop) {
  // A query's wait grows to a quarter of the timeout at most: a lost answer is asked again.
  Channel channel(socket, std::max(milliseconds(1), options.timeout / 4));
  std::vector<Endpoint> endpoints;
  std::vector<std::pair<Result, std::string>> shown;
  for (const auto& job : jobs) {
    endpoints.push_back(job->student().endpoint);
    shown.emplace_back(Result::kPending, std::string());
  }
  StudentIndex studentIndex(endpoints);
  auto report = [&](std::size_t i) {
    const StudentReport& now = jobs[i]->report();
    if (shown[i].first == now.result && shown[i].second == now.progress) return;
    shown[i] = {now.result, now.progress};
    if (progress) progress(i, now);
  };
  Clock::time_point now = Clock::now();
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    jobs[i]->begin(channel, now);
    report(i);
  }
  auto stopped = [stop] { return stop != nullptr && stop->load(); };
  while (!stopped()) {
    now = Clock::now();
    Clock::time_point first = Clock::time_point::max();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      if (jobs[i]->finished()) continue;
      if (jobs[i]->deadline() <= now) {
        jobs[i]->expire(now);
        report(i);
      }
      if (!jobs[i]->finished()) first = std::min(first, jobs[i]->deadline());
    }
    if (first == Clock::time_point::max()) break;
    // Whatever is queued is read before the next deadline is looked at again.
    auto wait =
        first > now ? duration_cast<milliseconds>(first - now) + milliseconds(1) : milliseconds(0);
    // Whoever may stop the work is heard at least ten times a second.
    if (stop != nullptr) wait = std::min(wait, kStopLatency);
    while (std::optional<Datagram> datagram = socket.receive(wait)) {
      now = Clock::now();
      std::optional<std::size_t> index = studentIndex.find(datagram->from);
      if (index) {
        jobs[*index]->answer(datagram->bytes, now);
        report(*index);
      }
      wait = milliseconds(0);
      if (now >= first) break;
    }
  }
  if (stopped()) {
    for (std::size_t i = 0; i < jobs.size(); ++i)
      jobs[i]->abandon();
  }
  std::vector<StudentReport> reports;
  for (const auto& job : jobs)
    reports.push_back(job->report());
  return reports;
}

}  // namespace lanmora::teacher
