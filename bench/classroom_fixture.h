// A classroom of students on loopback for the benchmarks: real student links (each with its
// own program folder and socket), or students that answer every datagram at once with a fixed
// text or a status made beforehand, all served by one thread.
#pragma once

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "core/temporary_folder.h"
#include "core/udp_socket.h"
#include "coursework/teacher_link.h"
#include "coursework/teacher_protocol.h"
#include "teacher/delivery.h"

namespace lanmora::bench {

// What a student answers in the bare round trips: as long as a status answer.
const std::string kBareAnswer(200, 'a');
// A status answer made beforehand, its token aside.
constexpr std::string_view kReadyAnswer =
    " exam=4096:0f1e2d3c transfer=none expected=0 clock=12:5 duration=90 ended=no "
    "server=teacher-pc roster=%E5%BC%A0%E4%B8%89 submitted=none submitted-name= submitted-at= "
    "reason= ignored=0";

// What the students of a classroom are.
enum class Kind { kLinks, kBare, kReady };

// A student's shell: its answers leave from its own socket, a share of them lost.
class SocketShell : public HeadlessShell {
 public:
  SocketShell(UdpSocket& socket, std::function<bool()> lose) : socket_(socket), lose_(lose) {}
  void sendDatagram(std::string_view address, int port, std::string_view bytes) override {
    if (!lose_()) socket_.send({std::string(address), port}, bytes);
  }

 private:
  UdpSocket& socket_;
  std::function<bool()> lose_;
};

struct Student {
  explicit Student(std::function<bool()> lose) : shell(socket, std::move(lose)) {}
  UdpSocket socket{0};
  TemporaryFolder folder;
  SocketShell shell;
  std::unique_ptr<Lab> lab;
  std::unique_ptr<TeacherLink> link;
};

// Students on their own thread, each fed from its socket in turn, until stopped: the real
// receivers, or ones that answer each datagram at once with a fixed text or a ready status.
class Classroom {
 public:
  Classroom(int students, Kind kind, double loss, int teacherPort)
      : kind_(kind), loss_(loss), teacherPort_(teacherPort) {
    for (int i = 0; i < students; ++i) {
      auto student = std::make_unique<Student>([this] { return lose(); });
      if (kind == Kind::kLinks) {
        student->lab = std::make_unique<Lab>(LabOptions{student->folder.path(), &student->shell});
        TeacherSettings settings;
        settings.replyPort = teacherPort;
        settings.marker = protocol::kDefaultMarker;
        settings.acknowledgement = protocol::kDefaultAcknowledgement;
        student->link = std::make_unique<TeacherLink>(*student->lab, settings);
      }
      students_.push_back(std::move(student));
    }
    thread_ = std::thread([this] { serve(); });
  }
  ~Classroom() {
    stop_ = true;
    thread_.join();
  }
  std::vector<teacher::Student> students() const {
    std::vector<teacher::Student> result;
    for (const auto& student : students_)
      result.push_back({{"127.0.0.1", student->socket.port()}, ""});
    return result;
  }
  // Gives every student an exam file of `size` bytes, as during an exam.
  void giveExam(std::size_t size) {
    for (const auto& student : students_)
      std::ofstream(student->folder / "sim.txt", std::ios::binary) << std::string(size, 'x');
  }

 private:
  bool lose() { return loss_ > 0 && std::uniform_real_distribution<double>(0, 1)(random_) < loss_; }

  void serve() {
    while (!stop_) {
      for (auto& student : students_) {
        std::optional<Datagram> datagram = student->socket.receive(std::chrono::milliseconds(0));
        if (!datagram || lose()) continue;
        Endpoint teacher{datagram->from.address, teacherPort_};
        if (kind_ == Kind::kLinks) {
          student->link->receive(datagram->from.address, datagram->bytes);
        } else if (kind_ == Kind::kBare) {
          student->socket.send(teacher, kBareAnswer);
        } else {
          std::string token = protocol::queryTokenOf(datagram->bytes).value_or("");
          student->socket.send(teacher, std::string(protocol::kStateAnswer) + " version=1 query=" +
                                            token + std::string(kReadyAnswer));
        }
      }
    }
  }

  Kind kind_;
  double loss_;
  int teacherPort_;
  std::mt19937 random_{2026};  // used on the serving thread only
  std::vector<std::unique_ptr<Student>> students_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The teacher's side as the benchmarks run it.
inline teacher::DeliveryOptions deliveryOptions() {
  teacher::DeliveryOptions options;
  options.timeout = std::chrono::seconds(5);
  options.marker = protocol::kDefaultMarker;
  options.acknowledgement = protocol::kDefaultAcknowledgement;
  return options;
}

// One status round of the teacher library to every student of the classroom, whose answers
// come to `teacher`; false when one did not answer.
inline bool askEveryStudent(UdpSocket& teacher, const Classroom& classroom,
                            const teacher::DeliveryOptions& options) {
  std::vector<std::unique_ptr<teacher::StudentJob>> jobs;
  for (const teacher::Student& student : classroom.students())
    jobs.push_back(teacher::makeStatusJob(student, options));
  bool all = true;
  for (const teacher::StudentReport& report : teacher::runJobs(teacher, jobs, options))
    all = all && report.result == teacher::Result::kAnswered;
  return all;
}

}  // namespace lanmora::bench
