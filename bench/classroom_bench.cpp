// One whole transfer of a 100 KB exam file from the teacher's side to 40 students on loopback
// (40 ports), against the same datagrams answered by students with no receiver logic.
#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "coursework/teacher_link.h"
#include "coursework/teacher_protocol.h"
#include "ratio_reporter.h"
#include "support/temp_folder.h"
#include "teacher/classroom.h"

namespace lanmora::bench {
namespace {

using teacher::Endpoint;
using teacher::UdpSocket;

constexpr int kStudents = 40;
constexpr std::size_t kExamSize = 100 * 1024;

// A student's shell: its answers leave from its own socket.
class SocketShell : public HeadlessShell {
 public:
  explicit SocketShell(UdpSocket& socket) : socket_(socket) {}
  bool question(std::string_view) override { return true; }
  void sendDatagram(std::string_view address, int port, std::string_view bytes) override {
    socket_.send({std::string(address), port}, bytes);
  }

 private:
  UdpSocket& socket_;
};

struct Student {
  UdpSocket socket;
  testing::TempFolder folder;
  SocketShell shell{socket};
  std::unique_ptr<Lab> lab;
  std::unique_ptr<TeacherLink> link;
};

// Students on their own thread, each fed from its socket, until stopped.
class Classroom {
 public:
  Classroom(bool withLinks, int teacherPort) : withLinks_(withLinks), teacherPort_(teacherPort) {
    for (int i = 0; i < kStudents; ++i) {
      auto student = std::make_unique<Student>();
      if (withLinks) {
        student->lab = std::make_unique<Lab>(LabOptions{student->folder.path(), &student->shell});
        TeacherSettings settings;
        settings.replyPort = teacherPort;
        settings.marker = protocol::kDefaultMarker;
        settings.acknowledgement = protocol::kDefaultAcknowledgement;
        student->link = std::make_unique<TeacherLink>(*student->lab, settings);
      }
      addresses_.push_back({"127.0.0.1", student->socket.port()});
      students_.push_back(std::move(student));
    }
    thread_ = std::thread([this] { serve(); });
  }
  ~Classroom() {
    stop_ = true;
    thread_.join();
  }
  const std::vector<Endpoint>& addresses() const { return addresses_; }

 private:
  void serve() {
    while (!stop_) {
      for (auto& student : students_) {
        std::optional<teacher::Datagram> datagram =
            student->socket.receive(std::chrono::milliseconds(0));
        if (!datagram) continue;
        if (withLinks_) {
          student->link->receive(datagram->from.address, datagram->bytes);
        } else {
          answerPlainly(*student, *datagram);
        }
      }
    }
  }
  // The baseline: every datagram after the header but the last is answered, nothing else.
  void answerPlainly(Student& student, const teacher::Datagram& datagram) {
    int& seen = seen_[&student];
    ++seen;
    if (datagram.bytes == protocol::kSendFile) seen = 0;
    constexpr int kParts = static_cast<int>((kExamSize + 2047) / 2048);
    if (seen >= 2 && seen <= kParts) {
      student.socket.send({datagram.from.address, teacherPort_}, protocol::kSendNext);
    }
  }

  bool withLinks_;
  int teacherPort_;
  std::vector<std::unique_ptr<Student>> students_;
  std::vector<Endpoint> addresses_;
  std::map<Student*, int> seen_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

void transfer(benchmark::State& state, bool withLinks) {
  UdpSocket teacher(0);
  Classroom classroom(withLinks, teacher.port());
  std::string exam(kExamSize, 'e');
  for (auto _ : state) {
    std::vector<teacher::TransferResult> results = teacher::sendExam(
        teacher, classroom.addresses(), exam, std::chrono::seconds(5), protocol::kDatagramBuffer);
    for (const teacher::TransferResult& result : results) {
      if (!result.finished) state.SkipWithError("a student timed out");
    }
  }
}

void BM_TransferToFortyStudents(benchmark::State& state) {
  transfer(state, true);
}
void BM_SameDatagramsWithoutReceiverLogic(benchmark::State& state) {
  transfer(state, false);
}

BENCHMARK(BM_TransferToFortyStudents)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SameDatagramsWithoutReceiverLogic)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lanmora::bench

int main(int argc, char** argv) {
  using lanmora::bench::Ratio;
  return lanmora::bench::runWithRatios(
      argc, argv,
      {{"BM_TransferToFortyStudents/real_time", "BM_SameDatagramsWithoutReceiverLogic/real_time",
        "<= 2x", false}});
}
