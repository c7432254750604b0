// A small UDP relay between the teacher and the students, for tests on loopback: it loses,
// delays and so reorders datagrams, each student's line as it is told.
//
// Each student has a front port, where the teacher sends (and where the student's answers come
// from, as the teacher sees them), and a back port, which sends to the student's program and is
// where its answers go (the program's reply port).
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <queue>
#include <random>
#include <thread>
#include <vector>

#include "core/udp_socket.h"

namespace lanmora::testing {

struct RelayLine {
  double loss = 0;                            // the share of datagrams lost, each way
  std::chrono::milliseconds longestDelay{0};  // each datagram waits up to this long
};

class LossyRelay {
 public:
  explicit LossyRelay(unsigned seed = 1) : random_(seed) {}
  ~LossyRelay() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_)
      thread.join();
  }
  LossyRelay(const LossyRelay&) = delete;
  LossyRelay& operator=(const LossyRelay&) = delete;

  // A line to the student program listening at `studentPort` on 127.0.0.1; its index.
  std::size_t add(int studentPort, RelayLine line) {
    auto student = std::make_unique<Line>();
    student->studentPort = studentPort;
    student->line = line;
    lines_.push_back(std::move(student));
    return lines_.size() - 1;
  }
  // The student program may be started after its line, once it knows its reply port; its own
  // port is set before the relay starts.
  void setStudentPort(std::size_t i, int port) { lines_[i]->studentPort = port; }
  int frontPort(std::size_t i) const { return lines_[i]->front.port(); }
  int backPort(std::size_t i) const { return lines_[i]->back.port(); }

  // Starts relaying, once every line is added.
  void start() {
    threads_.emplace_back([this] { sendWhenDue(); });
    for (auto& line : lines_) {
      Line* l = line.get();
      threads_.emplace_back([this, l] { forward(*l, true); });
      threads_.emplace_back([this, l] { forward(*l, false); });
    }
  }

  std::size_t lost() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lost_;
  }

 private:
  using Clock = std::chrono::steady_clock;
  struct Line {
    UdpSocket front{0};
    UdpSocket back{0};
    int studentPort = 0;
    RelayLine line;
    Endpoint teacher;  // learnt from the first datagram at the front
  };
  struct Due {
    Clock::time_point when;
    std::size_t order;
    UdpSocket* from;
    Endpoint to;
    std::string bytes;
    bool operator>(const Due& other) const {
      return when != other.when ? when > other.when : order > other.order;
    }
  };

  bool stopped() {
    std::lock_guard<std::mutex> lock(mutex_);
    return stop_;
  }

  void forward(Line& line, bool towardsStudent) {
    UdpSocket& in = towardsStudent ? line.front : line.back;
    while (!stopped()) {
      std::optional<Datagram> datagram = in.receive(std::chrono::milliseconds(50));
      if (!datagram) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      Endpoint to;
      if (towardsStudent) {
        line.teacher = datagram->from;
        to = {"127.0.0.1", line.studentPort};
      } else {
        if (line.teacher.port == 0) continue;
        to = line.teacher;
      }
      if (std::uniform_real_distribution<double>(0, 1)(random_) < line.line.loss) {
        ++lost_;
        continue;
      }
      auto delay = std::chrono::microseconds(
          line.line.longestDelay.count() == 0
              ? 0
              : std::uniform_int_distribution<long long>(
                    0, std::chrono::microseconds(line.line.longestDelay).count())(random_));
      due_.push({Clock::now() + delay, order_++, towardsStudent ? &line.back : &line.front, to,
                 std::move(datagram->bytes)});
      ready_.notify_all();
    }
  }

  void sendWhenDue() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      if (due_.empty()) {
        ready_.wait(lock);
        continue;
      }
      // A copy: the queue may grow while this thread waits.
      Clock::time_point when = due_.top().when;
      if (Clock::now() < when) {
        ready_.wait_until(lock, when);
        continue;
      }
      Due due = due_.top();
      due_.pop();
      try {
        due.from->send(due.to, due.bytes);
      } catch (const NetworkError&) {
        // lost as any other
      }
    }
  }

  std::vector<std::unique_ptr<Line>> lines_;
  std::vector<std::thread> threads_;
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::priority_queue<Due, std::vector<Due>, std::greater<Due>> due_;
  std::mt19937 random_;
  std::size_t order_ = 0;
  std::size_t lost_ = 0;
  bool stop_ = false;
};

}  // namespace lanmora::testing
