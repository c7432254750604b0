/*
 * Puts a window over a Station: the station's signals lead to methods that read its state afresh
 * and rewrite labels and tables, while menu actions ask for a value and hand it to the station.
 * Room changes pass through a single-shot timer, so a burst of them ends in one redraw. The table
 * shows the model through a sorting proxy, so row numbers are mapped between the view's order and
 * the room's. The dialog at the end has the station make an exam into an editor, whose edited
 * lines are then saved.
 */
#include "station/station_window.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolBar>

#include "app/boxes.h"
#include "app/pictures.h"
#include "app/qt_text.h"
#include "app/window_place.h"
#include "core/platform.h"
#include "coursework/rescore.h"
#include "station/texts.h"

namespace lanmora::station {

namespace {

using app::qt;

// The exam column of a student whose exam file travels: a progress bar with its text.
class ProgressDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // A cell without a valid kProgressRole value goes to the base class unchanged, so the delegate
  // can serve the whole column while only some rows show a bar.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QVariant progress = index.data(RoomModel::kProgressRole);
    if (!progress.isValid()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
    QStyleOptionProgressBar bar;
    bar.rect = option.rect.adjusted(2, 2, -2, -2);
    // The bar counts in whole steps, so a fraction is scaled to thousandths: 0.375 gives 375. The
    // cast cuts off the rest: 0.9999 gives 999, and the bar is full only at 1.
    bar.minimum = 0;
    bar.maximum = 1000;
    bar.progress = static_cast<int>(progress.toDouble() * 1000);
    bar.text = index.data(Qt::DisplayRole).toString();
    bar.textVisible = true;
    bar.state = option.state | QStyle::State_Horizontal;
    bar.palette = option.palette;
    QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter);
  }
};

constexpr std::string_view kRosterFiles = "名单 (*.txt);;所有文件 (*)";
constexpr std::string_view kExamFiles = "考题 (*.txt);;所有文件 (*)";
constexpr std::string_view kNetworkFiles = "实验文件 (*.lan *.ini);;所有文件 (*)";
constexpr std::string_view kCsvFiles = "CSV (*.csv)";
constexpr std::string_view kPdfFiles = "PDF (*.pdf)";

QTableWidgetItem* cell(const std::string& text) {
  auto* item = new QTableWidgetItem(qt(text));
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

// The first row becomes the headings and the others move up by one: four rows give three in the
// table, a heading alone gives none. The first row also sets the column count, so later rows must
// not be longer.
void fillTable(QTableWidget& table, const std::vector<std::vector<std::string>>& rows) {
  table.clear();
  table.setRowCount(rows.empty() ? 0 : static_cast<int>(rows.size()) - 1);
  table.setColumnCount(rows.empty() ? 0 : static_cast<int>(rows.front().size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (r == 0) {
        table.setHorizontalHeaderItem(static_cast<int>(c), cell(rows[r][c]));
      } else {
        table.setItem(static_cast<int>(r) - 1, static_cast<int>(c), cell(rows[r][c]));
      }
    }
  }
  table.resizeColumnsToContents();
}

// 5 becomes "05" and 12 stays "12"; this holds for 0 to 99.
std::string twoDigits(long long value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

// The window keeps a reference to the station, which has to outlive it. Widgets are made before
// the first show calls, as those write through the pointers without a check.
StationWindow::StationWindow(Station& station, bool interactive)
    : station_(station), interactive_(interactive), model_(station.room(), &station) {
  setWindowTitle(qt(texts::kWindowTitle));
  setWindowIcon(app::Pictures::programIcon());

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* heading = new QHBoxLayout;
  exam_ = new QLabel(central);
  countdown_ = new QLabel(central);
  QFont big = countdown_->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  countdown_->setFont(big);
  heading->addWidget(exam_, 1);
  heading->addWidget(countdown_);
  layout->addLayout(heading);
  count_ = new QLabel(central);
  QFont bold = count_->font();
  bold.setBold(true);
  count_->setFont(bold);
  layout->addWidget(count_);

  auto* splitter = new QSplitter(Qt::Vertical, central);
  table_ = new QTableView(splitter);
  sorted_.setSourceModel(&model_);
  // Headers sort by what the model gives for kSortRole, not by the cell's text. With the dynamic
  // filter on, rows also move when their data changes, so a row of the view is no lasting name for
  // a student.
  sorted_.setSortRole(RoomModel::kSortRole);
  sorted_.setDynamicSortFilter(true);
  table_->setModel(&sorted_);
  table_->setSortingEnabled(true);
  table_->sortByColumn(-1, Qt::AscendingOrder);  // the roster's order until a header is clicked
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  table_->setItemDelegateForColumn(kExam, new ProgressDelegate(table_));
  // One font for the Chinese and the Latin of a cell: no fallback looked up for each cell.
  QFont cells(QStringLiteral("Noto Sans CJK SC"));
  cells.setPointSizeF(table_->font().pointSizeF());
  table_->setFont(cells);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setWordWrap(false);
  // One width for each column of the model: a column added without one here would get 0 from the
  // array. The last column stretches, so its number is only a start.
  const int widths[kColumnCount] = {90, 110, 60, 200, 170, 130, 200, 110, 80};
  for (int column = 0; column < kColumnCount; ++column)
    table_->setColumnWidth(column, widths[column]);

  lower_ = new QTabWidget(splitter);
  unmatched_ = new QTableWidget(lower_);
  unmatched_->verticalHeader()->setVisible(false);
  lower_->addTab(unmatched_, QStringLiteral("不在名单中的文件"));
  picture_ = new PictureView(lower_);
  lower_->addTab(picture_, QStringLiteral("全班成绩"));
  rescored_ = new QTableWidget(lower_);
  rescored_->verticalHeader()->setVisible(false);
  lower_->addTab(rescored_, QStringLiteral("重新计分"));
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  splitter->setSizes({460, 240});
  layout->addWidget(splitter, 1);
  setCentralWidget(central);

  shareStatus_ = new QLabel(this);
  network_ = new QLabel(this);
  statusBar()->addWidget(shareStatus_, 1);
  statusBar()->addPermanentWidget(network_);

  buildMenus();

  connect(&station_, &Station::roomChanged, this, [this] { scheduleRoom(); });
  connect(&station_, &Station::shareChanged, this, [this] { showShare(); });
  connect(&station_, &Station::pictureChanged, this, [this] {
    showPicture();
    showRescored();
  });
  connect(&station_, &Station::message, this,
          [this](const QString& text) { showMessage(text, true); });
  connect(&station_, &Station::notice, this,
          [this](const QString& text) { showMessage(text, false); });
  // The room's answers come by the hundred: the table is shown again a few times a second.
  roomLater_.setSingleShot(true);
  roomLater_.setInterval(50);
  connect(&roomLater_, &QTimer::timeout, this, [this] { showRoom(); });
  clock_.setInterval(1000);
  connect(&clock_, &QTimer::timeout, this, [this] { showCountdown(); });
  clock_.start();

  showRoom();
  showShare();
  showExam();
  showCountdown();
  showPicture();
  app::openInside(*this, std::nullopt, QSize(1180, 760));
}

// Defined here because the header only declares MakeExamDialog ahead of StationWindow, and the
// unique_ptr needs the whole class to delete it.
StationWindow::~StationWindow() = default;

void StationWindow::buildMenus() {
  auto action = [this](QMenu* menu, const char* text, auto slot) {
    QAction* made = menu->addAction(QString::fromUtf8(text));
    connect(made, &QAction::triggered, this, slot);
    return made;
  };
  QMenu* roster = menuBar()->addMenu(QStringLiteral("名单(&R)"));
  QAction* open = action(roster, "打开名单…", [this] { openRoster(); });
  action(roster, "保存名单…", [this] { saveRosterAs(); });
  roster->addSeparator();
  action(roster, "添加学生…", [this] { addStudent(); });
  action(roster, "删除所选的学生", [this] { station_.removeStudents(selectedRows()); });
  QAction* scan = action(roster, "查找地址段中的学生…", [this] { scanRange(); });

  QMenu* exam = menuBar()->addMenu(QStringLiteral("考试(&E)"));
  QAction* choose = action(exam, "选择考题文件…", [this] { chooseExam(); });
  action(exam, "由保存的网络生成考题…", [this] { openMakeExam(); });
  exam->addSeparator();
  QAction* sendAll =
      action(exam, "发送考题给全部学生", [this] { station_.send(station_.room().students()); });
  action(exam, "发送考题给所选的学生", [this] { sendSelected(); });
  QAction* again = action(exam, "重新发送给失败的学生", [this] { station_.sendAgainToFailed(); });
  exam->addSeparator();
  // this-> is needed: inside the lambda the plain name would be the QAction pointer being declared
  // on this line, which hides the method.
  QAction* announce = action(exam, "宣布本机为服务器…", [this] { this->announce(); });
  QAction* start = action(exam, "开始考试…", [this] { startExam(); });
  exam->addSeparator();
  QAction* refresh = action(exam, "立即刷新", [this] { station_.refresh(); });

  QMenu* homework = menuBar()->addMenu(QStringLiteral("作业(&H)"));
  QAction* share = action(homework, "选择接收作业的文件夹…", [this] { chooseShare(); });
  action(homework, "检查共享…", [this] { checkShare(); });
  homework->addSeparator();
  QAction* rescore = action(homework, "重新计分", [this] { station_.rescore(); });
  action(homework, "模拟操作成绩汇总", [this] { summary(false); });
  action(homework, "概念和操作成绩汇总", [this] { summary(true); });
  homework->addSeparator();
  action(homework, "导出名单表（CSV）…", [this] { exportCsv(false); });
  action(homework, "导出重新计分表（CSV）…", [this] { exportCsv(true); });
  action(homework, "导出成绩汇总（PDF）…", [this] { exportPdf(); });

  QToolBar* bar = addToolBar(QStringLiteral("工具栏"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar->setMovable(false);
  for (QAction* shown :
       {open, scan, choose, sendAll, again, announce, start, refresh, share, rescore}) {
    bar->addAction(shown);
  }
}

// Turns the view's rows into the room's and sorts them, so the answer does not depend on the
// sorted column: room rows 4 and 1 come back as 1, 4. The numbers hold only until the roster
// changes.
std::vector<std::size_t> StationWindow::selectedRows() const {
  std::vector<std::size_t> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows())
    rows.push_back(static_cast<std::size_t>(sorted_.mapToSource(index).row()));
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Each room row gets its own range, since neighbours in the room may lie apart in the sorted view.
// An empty list clears the selection.
void StationWindow::selectRows(const std::vector<std::size_t>& rows) {
  QItemSelection selection;
  for (std::size_t row : rows) {
    QModelIndex first = sorted_.mapFromSource(model_.index(static_cast<int>(row), 0));
    // The range must reach the last column: selectedRows() of the selection model reports only
    // rows selected in full.
    QModelIndex last = sorted_.mapFromSource(model_.index(static_cast<int>(row), kColumnCount - 1));
    selection.select(first, last);
  }
  table_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// The picture is fetched now and kept inside the returned function, so a caller wanting the
// present state later has to ask again.
app::ExtraPages StationWindow::picturePages() const {
  RoomPicture picture = station_.picture();
  return [picture](QPrinter&, QPainter& painter, const QRectF& page) {
    paintRoomPicture(painter, page, picture);
  };
}

// Only the text before the first line break goes to the status bar, for 10 seconds; a box gets all
// of it. A box opens only for a problem and with a person at the window.
void StationWindow::showMessage(const QString& text, bool problem) {
  statusBar()->showMessage(text.section('\n', 0, 0), 10000);
  if (!interactive_ || !problem) return;
  // Not waited for: the room goes on being heard while the teacher reads.
  auto* box = new QMessageBox(QMessageBox::Information, qt(texts::kWindowTitle), text,
                              QMessageBox::Ok, this);
  // No pointer to the box is kept, so it deletes itself when closed; otherwise each closed one
  // would stay with the window as its child.
  box->setAttribute(Qt::WA_DeleteOnClose);
  app::widenForCaption(*box);
  box->open();
}

// A running timer is left alone: starting it again would put the redraw off with each change, and
// a steady stream could hold it back for good. Changes at 0, 20 and 40 ms give one redraw at 50
// ms.
void StationWindow::scheduleRoom() {
  if (!roomLater_.isActive()) roomLater_.start();
}

void StationWindow::showRoom() {
  // A direct call does the work of a waiting redraw too, so that one is dropped.
  roomLater_.stop();
  model_.refresh();
  const Room& room = station_.room();
  count_->setText(qt(room.countLine()));
  std::vector<std::vector<std::string>> unmatched = {{"文件", "名单中的姓名", "提交时间", "成绩"}};
  for (const ShareFile& file : room.unmatched()) {
    unmatched.push_back(
        {file.file, file.roster, file.time, file.problem.empty() ? file.total : file.problem});
  }
  // Refilling throws away the selection and measures the columns again, so it is done only when
  // the content differs. The first call does fill the table, as unmatchedShown_ is empty while the
  // new rows have a heading.
  if (unmatched != unmatchedShown_) {
    fillTable(*unmatched_, unmatched);
    lower_->setTabText(0, QStringLiteral("不在名单中的文件（%1）").arg(room.unmatched().size()));
    unmatchedShown_ = std::move(unmatched);
  }
  if (station_.networkError().empty()) {
    network_->setText(qt(texts::fill(texts::kListening, {std::to_string(station_.replyPort())})));
  } else {
    network_->setText(
        qt(texts::fill(texts::kNoNetwork,
                       {std::to_string(station_.options().replyPort), station_.networkError()})));
  }
  // None of the connected signals is for the exam alone, so its label is renewed along with the
  // room.
  showExam();
}

void StationWindow::showShare() {
  const ShareFolder& share = station_.share();
  std::string text;
  if (share.folder().empty()) {
    text = texts::kShareNone;
  } else if (!share.exists()) {
    text = texts::fill(texts::kShareMissing, {pathToUtf8(share.folder())});
  } else {
    text = texts::fill(texts::kShareWatched,
                       {pathToUtf8(share.folder()), std::to_string(share.files().size())});
  }
  shareStatus_->setText(qt(text));
  // The colour is set both ways at every call, so the red of a missing folder goes away once the
  // folder is there. With no folder chosen the text stays black.
  QPalette palette = shareStatus_->palette();
  palette.setColor(QPalette::WindowText, !share.folder().empty() && !share.exists()
                                             ? QColor(0xc6, 0x28, 0x28)
                                             : QColor(Qt::black));
  shareStatus_->setPalette(palette);
}

void StationWindow::showExam() {
  const std::optional<teacher::ExamFile>& exam = station_.exam();
  if (!exam) {
    exam_->setText(qt(texts::kExamNone));
    return;
  }
  // Counts the lines holding a ';' above the first line that is exactly "end": "a;1", "b", "c;2",
  // "end", "d;3" give 2.
  std::size_t rules = 0;
  for (const std::string& line : exam->requirements) {
    if (line == "end") break;
    if (line.find(';') != std::string::npos) ++rules;
  }
  exam_->setText(qt(texts::fill(texts::kExamChosen,
                                {pathToUtf8(station_.examFile().filename()), std::to_string(rules),
                                 std::to_string(exam->content.size())})));
}

// The time left is asked of the station at each tick instead of being counted down here, so a late
// tick causes no drift. No value clears the label.
void StationWindow::showCountdown() {
  std::optional<std::chrono::seconds> left = station_.examLeft();
  if (!left) {
    countdown_->clear();
  } else if (left->count() == 0) {
    countdown_->setText(qt(texts::kCountdownOver));
  } else {
    long long seconds = left->count();
    // Minutes are not turned into hours: 5405 seconds give "90:05".
    std::string shown = std::to_string(seconds / 60) + ":" + twoDigits(seconds % 60);
    countdown_->setText(qt(texts::fill(texts::kCountdown, {shown})));
  }
}

void StationWindow::showPicture() {
  picture_->show(station_.picture());
}

void StationWindow::showRescored() {
  if (station_.rescored().empty()) return;
  fillTable(*rescored_, rescoreTable(station_.rescored()));
}

// The window is made at the first call and then used again. The folder is passed as a function, so
// a later change of it can be followed; the pages hold a fixed picture and are therefore renewed
// each time, before refresh.
void StationWindow::showReport() {
  if (!report_) {
    report_ = std::make_unique<app::ScoreReportWindow>(
        station_.summaries(), [this] { return station_.share().folder(); }, interactive_);
  }
  report_->setExtraPages(picturePages());
  report_->show();
  report_->refresh();
}

void StationWindow::openRoster() {
  QString file =
      QFileDialog::getOpenFileName(this, QStringLiteral("打开名单"), {}, qt(kRosterFiles));
  // A cancelled file dialog gives an empty string, here and in the methods below, and then the
  // station is not called.
  if (!file.isEmpty()) station_.loadRoster(app::pathFromQt(file));
}

void StationWindow::saveRosterAs() {
  QString file = QFileDialog::getSaveFileName(this, QStringLiteral("保存名单"),
                                              app::qtPath(station_.rosterFile()), qt(kRosterFiles));
  if (!file.isEmpty()) station_.saveRoster(app::pathFromQt(file));
}

void StationWindow::addStudent() {
  bool ok = false;
  QString line =
      QInputDialog::getText(this, QStringLiteral("添加学生"), QStringLiteral("地址[:端口] 姓名："),
                            QLineEdit::Normal, {}, &ok);
  if (ok && !line.trimmed().isEmpty()) station_.addStudent(app::fromQt(line));
}

void StationWindow::scanRange() {
  bool ok = false;
  QString range = QInputDialog::getText(
      this, QStringLiteral("查找地址段中的学生"),
      QStringLiteral("地址段（例如 192.168.3.11-192.168.3.50）："), QLineEdit::Normal, {}, &ok);
  if (ok && !range.trimmed().isEmpty()) station_.scan(app::fromQt(range));
}

void StationWindow::chooseExam() {
  QString file =
      QFileDialog::getOpenFileName(this, QStringLiteral("选择考题文件"), {}, qt(kExamFiles));
  if (!file.isEmpty()) station_.chooseExam(app::pathFromQt(file));
}

MakeExamDialog& StationWindow::openMakeExam() {
  // Kept after closing, so a reopened dialog still has its text. It has both a parent and a
  // unique_ptr: the members are destroyed before the base class deletes its children, and the
  // dialog leaves the parent's list as it goes, so it is deleted once.
  if (!makeExam_) makeExam_ = std::make_unique<MakeExamDialog>(station_, this, interactive_);
  makeExam_->show();
  makeExam_->raise();
  return *makeExam_;
}

void StationWindow::sendSelected() {
  std::vector<teacher::Student> students;
  for (std::size_t row : selectedRows())
    students.push_back(station_.room().rows()[row].student);
  station_.send(students);
}

void StationWindow::announce() {
  bool ok = false;
  QString server =
      QInputDialog::getText(this, QStringLiteral("宣布本机为服务器"),
                            QStringLiteral("学生提交作业的服务器（本机的名字或地址）："),
                            QLineEdit::Normal, qt(Station::serverName()), &ok);
  if (ok) station_.announce(app::fromQt(server.trimmed()));
}

void StationWindow::startExam() {
  bool ok = false;
  // Starts at 90 and keeps to 1 to 999, the range named in kBadMinutes; a change to one needs the
  // other.
  int minutes = QInputDialog::getInt(this, QStringLiteral("开始考试"),
                                     QStringLiteral("考试时间（分钟）："), 90, 1, 999, 1, &ok);
  if (ok) station_.startExam(minutes);
}

void StationWindow::chooseShare() {
  QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("选择接收作业的文件夹"),
                                                     app::qtPath(station_.share().folder()));
  if (!folder.isEmpty()) station_.setShareFolder(app::pathFromQt(folder));
}

void StationWindow::checkShare() {
  if (station_.share().folder().empty()) {
    showMessage(qt(texts::kNoShareFolder), true);
    return;
  }
  // Passed as a problem whatever the result, because only then does showMessage open a box for the
  // answer.
  showMessage(qt(station_.checkShare().text), true);
}

void StationWindow::summary(bool combined) {
  // 50 is what the station gets whenever nobody is asked: in a script, or for a summary that is
  // not combined.
  int share = 50;
  if (combined && interactive_) {
    bool ok = false;
    share = QInputDialog::getInt(this, QStringLiteral("确定概念题和实验题的比例:"),
                                 QStringLiteral("实验题占百分比为:"), 50, 0, 100, 1, &ok);
    if (!ok) return;
  }
  // The report is shown from the callback, and not at all when no summary was made.
  station_.summary(combined, share, [this](bool made) {
    if (made) showReport();
  });
}

// The parameter picks the table to write, and within this method its name hides the function
// rescoreTable that showRescored calls.
void StationWindow::exportCsv(bool rescoreTable) {
  QString file = QFileDialog::getSaveFileName(this, QStringLiteral("导出 CSV"), {}, qt(kCsvFiles));
  if (!file.isEmpty()) station_.exportCsv(app::pathFromQt(file), rescoreTable);
}

void StationWindow::exportPdf() {
  if (station_.summaries().report().lines.empty()) {
    showMessage(QStringLiteral("请先做成绩汇总。"), true);
    return;
  }
  QString file = QFileDialog::getSaveFileName(this, QStringLiteral("导出 PDF"), {}, qt(kPdfFiles));
  if (file.isEmpty()) return;
  if (!app::exportReport(station_.summaries().report(), app::pathFromQt(file), picturePages())) {
    showMessage(QStringLiteral("PDF文件写入失败：") + file, true);
  }
}

MakeExamDialog::MakeExamDialog(Station& station, QWidget* parent, bool interactive)
    : QDialog(parent), station_(station), interactive_(interactive) {
  setWindowTitle(QStringLiteral("由保存的网络生成考题"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  auto* file = new QHBoxLayout;
  topology_ = new QLineEdit(this);
  auto* browse = new QPushButton(QStringLiteral("浏览…"), this);
  file->addWidget(topology_, 1);
  file->addWidget(browse);
  form->addRow(QStringLiteral("网络文件："), file);
  points_ = new QSpinBox(this);
  points_->setRange(1, 100);
  form->addRow(QStringLiteral("每项分值："), points_);
  keys_ = new QLineEdit(this);
  keys_->setPlaceholderText(QStringLiteral("例如 SWAf6 hostname:（以空格分开）"));
  form->addRow(QStringLiteral("要求的配置项："), keys_);
  layout->addLayout(form);
  auto* generate = new QPushButton(QStringLiteral("生成"), this);
  layout->addWidget(generate, 0, Qt::AlignLeft);
  editor_ = new QPlainTextEdit(this);
  editor_->setPlaceholderText(QStringLiteral("生成的考题显示在这里，发送前可以修改。"));
  layout->addWidget(editor_, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  QPushButton* save =
      buttons->addButton(QStringLiteral("保存并选为考题…"), QDialogButtonBox::AcceptRole);
  layout->addWidget(buttons);
  connect(browse, &QPushButton::clicked, this, [this] {
    QString chosen =
        QFileDialog::getOpenFileName(this, QStringLiteral("网络文件"), {}, qt(kNetworkFiles));
    // Choosing a file makes the exam at once; the other button makes it again from the path in the
    // field, after points or keys were changed.
    if (!chosen.isEmpty()) this->make(app::pathFromQt(chosen));
  });
  connect(generate, &QPushButton::clicked, this,
          [this] { this->make(app::pathFromQt(topology_->text())); });
  // The save button has the accept role, but the box's accepted signal is not connected: only
  // saveAndChoose accepts the dialog, after the file is saved.
  connect(save, &QPushButton::clicked, this, [this] { saveAndChoose(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  app::openInside(*this, std::nullopt, QSize(640, 560));
}

bool MakeExamDialog::make(const std::filesystem::path& topology) {
  topology_->setText(app::qtPath(topology));
  ExamOptions options;
  options.points = points_->value();
  // Spaces separate keys and empty parts are skipped, so two spaces between "a" and "b" still give
  // two keys.
  for (const QString& key : keys_->text().split(' ', Qt::SkipEmptyParts))
    options.configKeys.push_back(app::fromQt(key));
  std::optional<std::vector<std::string>> lines = station_.makeExam(topology, options);
  // On failure the editor keeps its earlier text.
  if (!lines) return false;
  QString text;
  for (const std::string& line : *lines)
    text += qt(line) + '\n';
  editor_->setPlainText(text);
  return true;
}

void MakeExamDialog::setOptions(const ExamOptions& options) {
  points_->setValue(options.points);
  QStringList keys;
  for (const std::string& key : options.configKeys)
    keys << qt(key);
  // make() splits this text at spaces again, so a key with a space in it would come back as two.
  keys_->setText(keys.join(' '));
}

std::vector<std::string> MakeExamDialog::lines() const {
  std::vector<std::string> lines;
  for (const QString& line : editor_->toPlainText().split('\n'))
    lines.push_back(app::fromQt(line));
  // Drops empty lines at the end only, such as the one make()'s last line break leaves: "a", "",
  // "b", "" gives "a", "", "b", and an empty editor gives no lines.
  while (!lines.empty() && lines.back().empty())
    lines.pop_back();
  return lines;
}

void MakeExamDialog::saveAndChoose() {
  if (!interactive_) return;
  QString file = QFileDialog::getSaveFileName(this, QStringLiteral("保存考题"), {}, qt(kExamFiles));
  // accept() only follows a successful save; otherwise the dialog stays open with the edited text.
  if (!file.isEmpty() && station_.saveExam(lines(), app::pathFromQt(file))) accept();
}

}  // namespace lanmora::station
