// The classroom link on loopback, the teacher tool against real student links (each with its
// own program folder and socket, served by one thread):
// - the verified delivery of a 100 KB exam to 40 students when a tenth of the datagrams is lost
//   each way, against the same delivery with none lost;
// - one status round of 200 students, against 200 bare datagram round trips to students that
//   answer every datagram at once; and the same round with students that answer a status made
//   beforehand, which leaves the teacher's side alone (the students' programs answer on one
//   thread here, where a room answers on 200 machines at once).
#include <memory>
#include <vector>

#include "classroom_fixture.h"
#include "coursework/teacher_protocol.h"
#include "ratio_reporter.h"
#include "teacher/classroom.h"
#include "teacher/delivery.h"

namespace lanmora::bench {
namespace {

constexpr std::size_t kExamSize = 100 * 1024;

void delivery(benchmark::State& state, double loss) {
  UdpSocket teacher(0);
  Classroom classroom(40, Kind::kLinks, loss, teacher.port());
  std::string exam(kExamSize, 'e');
  std::vector<std::string_view> parts = teacher::splitExam(exam, protocol::kDatagramBuffer);
  std::string fingerprint = protocol::examFingerprint(exam);
  teacher::DeliveryOptions options = deliveryOptions();
  for (auto _ : state) {
    std::vector<std::unique_ptr<teacher::StudentJob>> jobs;
    for (const teacher::Student& student : classroom.students())
      jobs.push_back(teacher::makeTransferJob(student, options, parts, fingerprint));
    for (const teacher::StudentReport& report : teacher::runJobs(teacher, jobs, options)) {
      if (report.result != teacher::Result::kDelivered) state.SkipWithError("not delivered");
    }
  }
}

void BM_VerifiedDeliveryAtTenPercentLoss(benchmark::State& state) {
  delivery(state, 0.1);
}
void BM_VerifiedDeliveryWithoutLoss(benchmark::State& state) {
  delivery(state, 0);
}

void statusRound(benchmark::State& state, Kind kind) {
  UdpSocket teacher(0);
  Classroom classroom(200, kind, 0, teacher.port());
  classroom.giveExam(4096);
  teacher::DeliveryOptions options = deliveryOptions();
  for (auto _ : state) {
    if (!askEveryStudent(teacher, classroom, options)) state.SkipWithError("not answered");
  }
}

void BM_StatusRoundOf200(benchmark::State& state) {
  statusRound(state, Kind::kLinks);
}
void BM_StatusRoundOf200ReadyAnswers(benchmark::State& state) {
  statusRound(state, Kind::kReady);
}

void BM_BareRoundTripsOf200(benchmark::State& state) {
  UdpSocket teacher(0);
  Classroom classroom(200, Kind::kBare, 0, teacher.port());
  std::vector<teacher::Student> students = classroom.students();
  for (auto _ : state) {
    for (const teacher::Student& student : students)
      teacher.send(student.endpoint, "ping");
    std::size_t answers = 0;
    while (answers < students.size()) {
      if (!teacher.receive(std::chrono::seconds(5))) {
        state.SkipWithError("an answer was lost");
        break;
      }
      ++answers;
    }
  }
}

BENCHMARK(BM_VerifiedDeliveryAtTenPercentLoss)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VerifiedDeliveryWithoutLoss)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatusRoundOf200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatusRoundOf200ReadyAnswers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareRoundTripsOf200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lanmora::bench

int main(int argc, char** argv) {
  return lanmora::bench::runWithRatios(
      argc, argv,
      {{"BM_VerifiedDeliveryAtTenPercentLoss/real_time", "BM_VerifiedDeliveryWithoutLoss/real_time",
        "<= 3x", false},
       {"BM_StatusRoundOf200/real_time", "BM_BareRoundTripsOf200/real_time", "<= 1.5x", false},
       {"BM_StatusRoundOf200ReadyAnswers/real_time", "BM_BareRoundTripsOf200/real_time", "<= 1.5x",
        false}});
}
