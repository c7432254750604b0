// The teacher's station's window, "Lanmora 教师机": the room's table with its count line, the
// exam and the countdown above it, the files that match no student, the picture of the room and
// the re-scoring below, every action in the menus and the tool bar. A shell over Station: it
// decides nothing itself.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <memory>
#include <vector>

#include "app/score_report_window.h"
#include "station/picture_view.h"
#include "station/room_model.h"
#include "station/station.h"

namespace lanmora::station {

class MakeExamDialog;

class StationWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `interactive`: a person sits in front of it (boxes and file dialogs); a script's window
  // asks nothing and shows its messages nowhere but in the script's output.
  StationWindow(Station& station, bool interactive);
  ~StationWindow() override;

  Station& station() { return station_; }
  QTableView& table() { return *table_; }
  RoomModel& model() { return model_; }
  // The rows of the room selected in the table (the room's own order).
  std::vector<std::size_t> selectedRows() const;
  void selectRows(const std::vector<std::size_t>& rows);
  // The pages after the lines of the report: the picture of the room.
  app::ExtraPages picturePages() const;
  // The summary's print preview, made by the first summary.
  app::ScoreReportWindow* report() { return report_.get(); }
  QWidget& pictureTab() { return *picture_; }
  QTabWidget& lowerTabs() { return *lower_; }
  MakeExamDialog* makeExamDialog() { return makeExam_.get(); }
  MakeExamDialog& openMakeExam();
  void showReport();
  // Everything shown from the room again (the script's commands wait for it).
  void showRoom();

 private:
  void buildMenus();
  void showMessage(const QString& text, bool problem);
  void showShare();
  void showExam();
  void showCountdown();
  void showPicture();
  void showRescored();
  void scheduleRoom();

  // The menu actions that ask the teacher something first.
  void openRoster();
  void saveRosterAs();
  void addStudent();
  void scanRange();
  void chooseExam();
  void sendSelected();
  void announce();
  void startExam();
  void chooseShare();
  void checkShare();
  void summary(bool combined);
  void exportCsv(bool rescoreTable);
  void exportPdf();

  Station& station_;
  bool interactive_;
  RoomModel model_;
  QSortFilterProxyModel sorted_;
  QTableView* table_ = nullptr;
  QLabel* exam_ = nullptr;
  QLabel* countdown_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* shareStatus_ = nullptr;
  QLabel* network_ = nullptr;
  QTabWidget* lower_ = nullptr;
  QTableWidget* unmatched_ = nullptr;
  PictureView* picture_ = nullptr;
  QTableWidget* rescored_ = nullptr;
  QTimer clock_;
  QTimer roomLater_;
  std::unique_ptr<app::ScoreReportWindow> report_;
  std::unique_ptr<MakeExamDialog> makeExam_;
  std::vector<std::vector<std::string>> unmatchedShown_;
};

// make-exam with its options, the requirements shown for editing before they are saved and
// chosen as the exam.
class MakeExamDialog : public QDialog {
 public:
  MakeExamDialog(Station& station, QWidget* parent, bool interactive);
  void setOptions(const ExamOptions& options);
  // Makes the requirements of `topology` into the editor; false when it cannot be read.
  bool make(const std::filesystem::path& topology);
  // The requirements as the editor holds them now.
  std::vector<std::string> lines() const;

 private:
  void saveAndChoose();

  Station& station_;
  bool interactive_;
  QLineEdit* topology_ = nullptr;
  QSpinBox* points_ = nullptr;
  QLineEdit* keys_ = nullptr;
  QPlainTextEdit* editor_ = nullptr;
};

}  // namespace lanmora::station
