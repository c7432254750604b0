// The teacher's station against the teacher library alone, on loopback:
// - one status round of 200 students shown in the window (asked on the station's worker, the
//   answers handed to the window's thread, the room's table shown and painted again) against
//   the same round of the library alone; the students are real student links (each with its
//   program folder, its exam file and its socket, served by one thread), and, for the record,
//   students that answer a status made beforehand, which leaves the teacher's side alone;
// - the room's table shown again and painted with 200 students in it, against the same table
//   with none (the time is the one that matters: under 16 ms, one frame).
#include <QApplication>
#include <QTableView>

#include "classroom_fixture.h"
#include "ratio_reporter.h"
#include "station/station.h"
#include "station/station_window.h"

namespace lanmora::bench {
namespace {

constexpr int kStudents = 200;

station::StationOptions stationOptions() {
  station::StationOptions options;
  options.replyPort = 0;
  options.every = std::chrono::seconds(0);
  options.delivery = deliveryOptions();
  return options;
}

// A station with the classroom's students on its roster, its window shown.
struct ShownRoom {
  ShownRoom(int students, Kind kind)
      : window(station, false), classroom(students, kind, 0, station.replyPort()) {
    classroom.giveExam(4096);
    for (const teacher::Student& student : classroom.students())
      station.addStudent(student.endpoint.text());
    window.resize(1200, 800);
    window.show();
    QApplication::processEvents();
  }
  void roundShown() {
    station.refresh();
    while (station.busy())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    showTable();
  }
  void showTable() {
    window.showRoom();
    window.table().viewport()->repaint();
  }

  station::Station station{stationOptions()};
  station::StationWindow window;
  Classroom classroom;
};

void roundShown(benchmark::State& state, Kind kind) {
  ShownRoom room(kStudents, kind);
  for (auto _ : state)
    room.roundShown();
  std::string count = room.station.room().countLine();
  if (count.find("200 已收到考题") == std::string::npos) state.SkipWithError(count.c_str());
}

void roundBare(benchmark::State& state, Kind kind) {
  UdpSocket teacher(0);
  Classroom classroom(kStudents, kind, 0, teacher.port());
  classroom.giveExam(4096);
  teacher::DeliveryOptions options = deliveryOptions();
  for (auto _ : state) {
    if (!askEveryStudent(teacher, classroom, options)) state.SkipWithError("not answered");
  }
}

void BM_StatusRoundOf200Shown(benchmark::State& state) {
  roundShown(state, Kind::kLinks);
}
void BM_StatusRoundOf200Bare(benchmark::State& state) {
  roundBare(state, Kind::kLinks);
}
void BM_ReadyStatusRoundOf200Shown(benchmark::State& state) {
  roundShown(state, Kind::kReady);
}
void BM_ReadyStatusRoundOf200Bare(benchmark::State& state) {
  roundBare(state, Kind::kReady);
}

void tableShown(benchmark::State& state, int students) {
  ShownRoom room(students, Kind::kReady);
  room.roundShown();  // every row with a status to show
  for (auto _ : state)
    room.showTable();
}

void BM_TableOf200Shown(benchmark::State& state) {
  tableShown(state, kStudents);
}
void BM_EmptyTableShown(benchmark::State& state) {
  tableShown(state, 0);
}

BENCHMARK(BM_StatusRoundOf200Shown)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatusRoundOf200Bare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadyStatusRoundOf200Shown)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadyStatusRoundOf200Bare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableOf200Shown)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmptyTableShown)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lanmora::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return lanmora::bench::runWithRatios(
      argc, argv,
      {{"BM_StatusRoundOf200Shown/real_time", "BM_StatusRoundOf200Bare/real_time", "<= 1.5x",
        false},
       {"BM_ReadyStatusRoundOf200Shown/real_time", "BM_ReadyStatusRoundOf200Bare/real_time",
        "none, for the record", false},
       {"BM_TableOf200Shown/real_time", "BM_EmptyTableShown/real_time", "under 16 ms", false}});
}
