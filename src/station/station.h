// The teacher's station without its widgets: the room, the work sent to it (each piece the
// teacher library's, run on the room's worker thread), the exam chosen, the share watched, and
// what comes after the exam (re-scoring, the summaries, the picture of the room). The window and
// the script both drive it; it holds no protocol of its own.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lab.h"
#include "core/temporary_folder.h"
#include "coursework/rescore.h"
#include "coursework/score_summaries.h"
#include "station/room.h"
#include "station/room_picture.h"
#include "station/room_worker.h"
#include "station/share_check.h"
#include "station/share_folder.h"
#include "teacher/delivery.h"
#include "teacher/exam_file.h"

namespace lanmora::station {

struct StationOptions {
  int port = 7079;       // where the students listen
  int replyPort = 7071;  // where they answer
  teacher::DeliveryOptions delivery;
  std::chrono::seconds every{3};  // between two status rounds; 0: only when asked
  std::filesystem::path sambaConfig;
};

// The shell of the station's program for the summaries: messages go to the station, the share
// of the combined summary is the one the teacher gave.
class StationShell : public Shell {
 public:
  std::function<void(std::string_view)> onMessage;
  std::string share = "50";

  void message(std::string_view text) override {
    if (onMessage) onMessage(text);
  }
  bool question(std::string_view) override { return true; }
  std::optional<std::string> inputText(std::string_view, std::string_view,
                                       std::string_view) override {
    return share;
  }
  std::optional<std::filesystem::path> chooseFileToOpen(const std::filesystem::path&) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> chooseFileToSave(const std::filesystem::path&) override {
    return std::nullopt;
  }
};

class Station : public QObject {
  Q_OBJECT

 public:
  explicit Station(StationOptions options);
  ~Station() override;

  const StationOptions& options() const { return options_; }
  const Room& room() const { return room_; }
  // Why the reply port could not be opened; empty when the room can be reached.
  const std::string& networkError() const { return worker_.error(); }
  int replyPort() const { return worker_.port(); }
  // Work sent to the room and not yet done.
  bool busy() const { return worker_.busy(); }

  // The roster. Each returns false (and says why, naming the file) when nothing changed.
  bool loadRoster(const std::filesystem::path& file);
  bool saveRoster(const std::filesystem::path& file);
  const std::filesystem::path& rosterFile() const { return rosterFile_; }
  // "ADDRESS[:PORT] [NAME]", a roster line.
  bool addStudent(const std::string& line);
  void removeStudents(std::vector<std::size_t> rows);
  // A cell of the roster edited: the name, the address or the port of a row.
  bool editStudent(std::size_t row, Column column, const std::string& value);
  // The machines of an address range whose program answers join the room.
  void scan(const std::string& range);

  // The exam. chooseExam checks the file as the students will take it.
  bool chooseExam(const std::filesystem::path& file);
  const std::optional<teacher::ExamFile>& exam() const { return exam_; }
  const std::filesystem::path& examFile() const { return examFile_; }
  // The requirements for a saved network (make-exam); nullopt when it cannot be read.
  std::optional<std::vector<std::string>> makeExam(const std::filesystem::path& topology,
                                                   const ExamOptions& options);
  // Writes the requirements as an exam file and chooses it.
  bool saveExam(const std::vector<std::string>& lines, const std::filesystem::path& file);

  void send(const std::vector<teacher::Student>& to);
  void sendAgainToFailed();
  void announce(const std::string& server);
  void startExam(int minutes);
  // A status round of the whole room, unless other work is under way (its answers show).
  void refresh();
  void setRefreshEvery(std::chrono::seconds every);
  // The time left of the exam started last; nullopt before a start.
  std::optional<std::chrono::seconds> examLeft() const;
  // This machine's name, as the students copy to it.
  static std::string serverName();

  // The share.
  void setShareFolder(const std::filesystem::path& folder);
  const ShareFolder& share() const { return share_; }
  ShareCheck checkShare() const;
  void rescanShare();

  // After the exam.
  void rescore();
  const std::vector<RescoredSubmission>& rescored() const { return rescored_; }
  bool exportCsv(const std::filesystem::path& file, bool rescoreTable);
  // The summaries of the share folder (by the totals scored again once the teacher re-scored);
  // `done` runs with whether there was a report.
  void summary(bool combined, int share, std::function<void(bool)> done);
  const ScoreSummaries& summaries() const { return summaries_; }
  RoomPicture picture() const;

 signals:
  void roomChanged();
  // Something the teacher must read: what was refused and why.
  void message(const QString& text);
  // How a piece of work ended ("考题已送达 38 名学生，共 40 名；2 名失败").
  void notice(const QString& text);
  void shareChanged();
  void pictureChanged();
  void workDone();

 private:
  void say(const std::string& text);
  void tell(const std::string& text);
  // Runs a job per student on the worker, each report shown as it comes.
  using MakeJob = std::function<std::unique_ptr<teacher::StudentJob>(const teacher::Student&)>;
  void runRoom(std::vector<teacher::Student> students, ActionKind kind, MakeJob make);
  void watchShare();
  std::vector<std::filesystem::path> passOver() const;
  std::vector<std::string> requirements() const;

  StationOptions options_;
  Room room_;
  std::filesystem::path rosterFile_;
  std::optional<teacher::ExamFile> exam_;
  std::filesystem::path examFile_;
  std::optional<std::chrono::steady_clock::time_point> examStart_;
  int examMinutes_ = 0;
  ShareFolder share_;
  QFileSystemWatcher watcher_;
  QTimer rescan_;
  QTimer refresh_;
  std::vector<RescoredSubmission> rescored_;
  std::vector<std::string> rescoredAgainst_;
  // The program the summaries run in: a scratch folder of its own, its sim.txt the exam.
  TemporaryFolder folder_;
  StationShell shell_;
  std::unique_ptr<Lab> lab_;
  ScoreSummaries summaries_;
  bool summarizing_ = false;
  // Last: it ends first, while everything its work reports to is still there.
  RoomWorker worker_;
};

}  // namespace lanmora::station
