// A student program for the teacher tool's tests: the receiving side of the classroom link as
// the students' programs have it (the datagrams of old, the status query and the roster name of
// this project), on a loopback socket of its own and a thread that serves it. Its faults are
// chosen by the test.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "core/udp_socket.h"
#include "coursework/teacher_protocol.h"

namespace lanmora::testing {

// The defaults describe a student without faults, so a test names just the ones it wants.
// Designated initializers must follow the order of declaration, so reordering the fields can break
// callers that set several.
struct FakeStudentFaults {
  bool oldProgram = false;      // no status query: such a datagram is ignored
  int partsTooMany = 0;         // takes the header's count as this many parts more
  bool garbles = false;         // every part it writes has its first byte changed
  bool deaf = false;            // hears no exam start
  bool examOver = false;        // its exam time is up
  bool garbledAnswers = false;  // its status answers do not parse
};

class FakeStudent {
 public:
  // Answers go to the sender's address at `replyPort` (0: at the port they came from).
  explicit FakeStudent(int replyPort, FakeStudentFaults faults = {})
      : replyPort_(replyPort), faults_(faults), clockStart_(Clock::now()) {
    // Started in the constructor's body, when all members are initialized, because serve() uses
    // them at once.
    thread_ = std::thread([this] { serve(); });
  }
  // serve() looks at the flag between receives that wait at most 20 ms, so the join is short. It
  // must finish before the members the thread uses are destroyed.
  ~FakeStudent() {
    stop_ = true;
    thread_.join();
  }
  FakeStudent(const FakeStudent&) = delete;
  FakeStudent& operator=(const FakeStudent&) = delete;

  template <typename T>
  T get(const T& member) const {
    // The member comes in by reference and is copied under the lock. Taking it by value would copy
    // it before the lock, while the serving thread may be writing it.
    std::lock_guard<std::mutex> lock(mutex_);
    return member;
  }

  int port() const { return socket_.port(); }
  Endpoint endpoint() const { return {"127.0.0.1", port()}; }
  // May be called while the thread is already serving, which is why the port is atomic; the
  // relay's back port is known only after the student exists.
  void setReplyPort(int port) { replyPort_ = port; }

  std::string exam() const { return get(exam_); }
  bool hasExam() const { return get(hasExam_); }
  bool receiving() const { return get(receiving_); }
  std::string server() const { return get(server_); }
  std::string roster() const { return get(roster_); }
  std::string duration() const { return get(duration_); }
  int examStarts() const { return get(examStarts_); }
  int partsWritten() const { return get(partsWritten_); }
  // Sets what a submission would leave, for the status rows.
  void setSubmitted(std::string outcome, std::string name, std::string at) {
    // One lock for all three, so a status answer cannot mix an old outcome with a new name.
    std::lock_guard<std::mutex> lock(mutex_);
    submitted_ = std::move(outcome);
    submittedName_ = std::move(name);
    submittedAt_ = std::move(at);
  }
  void setExam(std::string content) {
    std::lock_guard<std::mutex> lock(mutex_);
    exam_ = std::move(content);
    hasExam_ = true;
  }

 private:
  using Clock = std::chrono::steady_clock;

  void serve() {
    while (!stop_) {
      std::optional<Datagram> datagram = socket_.receive(std::chrono::milliseconds(20));
      if (!datagram) continue;
      // Locked after the wait, so getters are not held up by an idle socket, and kept for the
      // whole datagram, so a test does not see one half handled.
      std::lock_guard<std::mutex> lock(mutex_);
      receive(*datagram);
    }
  }

  void reply(const Datagram& to, const std::string& bytes) {
    // This runs on the serving thread, where an escaping exception would end the whole test
    // program. A failed send is treated like a lost datagram.
    try {
      socket_.send({to.from.address, replyPort_ == 0 ? to.from.port : replyPort_.load()}, bytes);
    } catch (const NetworkError&) {
    }
  }

  void receive(const Datagram& datagram) {
    // Two views of one datagram: commands are compared as text up to the first zero byte, while
    // parts are stored with all their bytes, zeros included.
    std::string bytes = datagram.bytes.substr(0, protocol::kDatagramBuffer);
    std::string text = bytes.substr(0, bytes.find('\0'));
    // Checked before the transfer state, so a status query in mid-transfer is answered and not
    // written into the exam.
    if (text.rfind("lanmora:", 0) == 0) {
      if (faults_.oldProgram) return;
      if (text == "lanmora:status" || text.rfind("lanmora:status ", 0) == 0) {
        // "lanmora:status " is 15 characters long, so "lanmora:status t1" yields the token "t1";
        // without a token the answer carries an empty one.
        reply(datagram, answer(text.size() > 15 ? text.substr(15) : std::string()));
      } else if (text.rfind("lanmora:name ", 0) == 0) {
        roster_ = text.substr(13);
      }
      return;
    }
    // Accepted in any state, so the teacher can start over in the middle of a transfer. The exam
    // held so far stays until a valid header comes.
    if (text == protocol::kSendFile) {
      receiving_ = true;
      headerExpected_ = true;
    } else if (text == protocol::kSendEnd) {
      receiving_ = false;
      headerExpected_ = false;
      remaining_ = 0;
    } else if (receiving_ && headerExpected_) {
      headerExpected_ = false;
      // The first character says how many digits follow: "210" reads 2, then 10, which is 11
      // parts. A header that does not fit ends the transfer without an answer.
      std::size_t digits = !text.empty() && text[0] >= '1' && text[0] <= '9'
                               ? static_cast<std::size_t>(text[0] - '0')
                               : 0;
      if (digits == 0 || text.size() < 1 + digits ||
          text.substr(1, digits).find_first_not_of("0123456789") != std::string::npos) {
        receiving_ = false;
        return;
      }
      // At most nine digits, all checked above, so stoll can neither throw nor overflow. With
      // partsTooMany at 3, "12" gives 2 + 1 + 3 = 6.
      remaining_ = std::stoll(text.substr(1, digits)) + 1 + faults_.partsTooMany;
      exam_.clear();
      hasExam_ = true;
    } else if (receiving_) {
      if (remaining_ == 0) return;
      // Flips the lowest bit, turning "p" into "q": the length stays right and only the content is
      // wrong.
      if (faults_.garbles && !bytes.empty()) bytes[0] = static_cast<char>(bytes[0] ^ 1);
      exam_ += bytes;
      ++partsWritten_;
      // The last part gets no "sendnext", so the sender has to ask for the status to learn whether
      // it arrived.
      if (--remaining_ != 0) {
        reply(datagram, std::string(protocol::kSendNext));
      } else {
        receiving_ = false;
      }
    } else if (text.find(protocol::kDefaultMarker) != std::string::npos) {
      server_ = text.substr(0, text.find("http"));
      reply(datagram, std::string(protocol::kDefaultAcknowledgement));
    } else if (text.find(protocol::kExamStart) != std::string::npos && !faults_.deaf) {
      // At most three characters are taken, so a duration of 1000 would be read as 100.
      duration_ = text.size() > 7 ? text.substr(7, 3) : std::string();
      clockStart_ = Clock::now();
      ++examStarts_;
    }
  }

  static std::string encoded(const std::string& value) {
    std::string text;
    for (char c : value) {
      auto byte = static_cast<unsigned char>(c);
      // Spaces separate the fields and "=" ends a key, so both are escaped, as is "%" itself: "a
      // b" becomes "a%20b". The cast matters where char is signed: bytes from 0x80 up would be
      // negative and get escaped too.
      if (byte < 0x21 || byte == 0x7f || c == '%' || c == '=') {
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", byte);
        text += escape;
      } else {
        text += c;
      }
    }
    return text;
  }

  // Called from receive() with the mutex held, so it reads the members directly; going through
  // get() would lock the same mutex twice.
  std::string answer(const std::string& token) const {
    if (faults_.garbledAnswers) return "lanmora:stat version=1 query=" + token;
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - clockStart_);
    // Minutes and seconds without padding: 65 seconds give "1:5".
    std::string clock =
        std::to_string(seconds.count() / 60) + ":" + std::to_string(seconds.count() % 60);
    // Taken over what has been stored so far, so in mid-transfer it is the fingerprint of an
    // unfinished file.
    std::string exam = hasExam_ ? protocol::examFingerprint(exam_) : "none";
    std::string transfer = !receiving_ ? "none" : headerExpected_ ? "header" : "parts";
    auto field = [](const std::string& key, const std::string& value) {
      return " " + key + "=" + encoded(value);
    };
    return "lanmora:state" + field("version", "1") + field("query", token) + field("exam", exam) +
           field("transfer", transfer) +
           field("expected", transfer == "parts" ? std::to_string(remaining_) : "0") +
           field("clock", clock) + field("duration", duration_) +
           field("ended", faults_.examOver ? "yes" : "no") + field("server", server_) +
           field("roster", roster_) + field("submitted", submitted_) +
           field("submitted-name", submittedName_) + field("submitted-at", submittedAt_) +
           field("reason", "") + field("ignored", "0");
  }

  UdpSocket socket_{0};
  std::atomic<int> replyPort_;
  FakeStudentFaults faults_;
  std::atomic<bool> stop_{false};
  // Mutable because the const getters lock it too.
  mutable std::mutex mutex_;
  // The two flags make three states: not receiving; receiving with the header expected; receiving
  // parts, when remaining_ counts those still to come.
  bool receiving_ = false;
  bool headerExpected_ = false;
  long long remaining_ = 0;
  std::string exam_;
  bool hasExam_ = false;
  int partsWritten_ = 0;
  std::string server_;
  std::string roster_;
  std::string duration_;
  int examStarts_ = 0;
  Clock::time_point clockStart_;
  std::string submitted_ = "none";
  std::string submittedName_;
  std::string submittedAt_;
  std::thread thread_;
};

}  // namespace lanmora::testing
