/*
 * Caches the column texts, state and transfer progress of each row of the room and serves them to
 * Qt views as a table. The constructor fills the cache and afterwards only refresh() replaces it,
 * so a change of the room reaches the views once refresh() runs. data() answers from the cache,
 * except that several sort values are read from the room itself. Edits go the other way: setData()
 * hands them to the station and leaves the cache alone. Colours and icons both come from one
 * lookup by state.
 */
#include "station/room_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

#include "app/qt_text.h"
#include "station/station.h"

namespace lanmora::station {

namespace {

struct Look {
  QColor background;  // the row's
  QColor mark;        // the icon's disc
  char glyph;         // what the icon shows on it
};

// '?' question, 'x' cross, 'p' pause, '!' exclamation, 'o' ring, 'v' check, 'd' arrow down,
// 'f' page, 'r' play, 's' stop, 'u' arrow up, 'k' double check.
Look lookOf(State state) {
  // Some states share a colour or a glyph, so only the pair tells them apart: a right and a wrong
  // exam are both 'f' on different colours, while kNoAnswer and kSubmitFailed share their colours
  // and differ by glyph.
  switch (state) {
    case State::kNotAsked:
      return {QColor(0xf5, 0xf5, 0xf5), QColor(0x9e, 0x9e, 0x9e), '?'};
    case State::kNoAnswer:
      return {QColor(0xf8, 0xd7, 0xd4), QColor(0xc6, 0x28, 0x28), 'x'};
    case State::kSilent:
      return {QColor(0xe0, 0xe0, 0xe0), QColor(0x75, 0x75, 0x75), 'p'};
    case State::kUnreadable:
      return {QColor(0xff, 0xe0, 0xb2), QColor(0xef, 0x6c, 0x00), '!'};
    case State::kOldProgram:
      return {QColor(0xff, 0xec, 0xcf), QColor(0xf5, 0x7c, 0x00), 'o'};
    case State::kFailed:
      return {QColor(0xf8, 0xd7, 0xd4), QColor(0xd3, 0x2f, 0x2f), '!'};
    case State::kAnswering:
      return {QColor(0xff, 0xff, 0xff), QColor(0x19, 0x76, 0xd2), 'o'};
    case State::kReceiving:
      return {QColor(0xd6, 0xea, 0xfb), QColor(0x15, 0x65, 0xc0), 'd'};
    case State::kHasExam:
      return {QColor(0xe6, 0xf2, 0xd9), QColor(0x55, 0x8b, 0x2f), 'f'};
    case State::kWrongExam:
      return {QColor(0xff, 0xe0, 0xb2), QColor(0xef, 0x6c, 0x00), 'f'};
    case State::kExamRunning:
      return {QColor(0xd4, 0xed, 0xd5), QColor(0x2e, 0x7d, 0x32), 'r'};
    case State::kExamEnded:
      return {QColor(0xff, 0xf7, 0xc7), QColor(0xf9, 0xa8, 0x25), 's'};
    case State::kSubmitting:
      return {QColor(0xff, 0xf7, 0xc7), QColor(0xf9, 0xa8, 0x25), 'u'};
    case State::kSubmitted:
      return {QColor(0xb9, 0xe0, 0xbb), QColor(0x1b, 0x5e, 0x20), 'v'};
    case State::kSubmitFailed:
      return {QColor(0xf8, 0xd7, 0xd4), QColor(0xc6, 0x28, 0x28), 'u'};
  }
  // Reached only by a value outside the enumeration, since every state returns above.
  return {Qt::white, Qt::gray, '?'};
}

// Paints the disc first, then the glyph in white over it. Most glyphs only add strokes to the
// path, which is drawn once after the switch.
QIcon paintedIcon(const Look& look) {
  constexpr int kSize = 32;  // drawn large, shown small: sharp at any screen density
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(look.mark);
  // One pixel is left free on each side so that the smoothed edge of the disc is not cut off.
  painter.drawEllipse(QRectF(1, 1, kSize - 2, kSize - 2));
  QPen pen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  QPainterPath path;
  switch (look.glyph) {
    case 'x':
      path.moveTo(10, 10);
      path.lineTo(22, 22);
      path.moveTo(22, 10);
      path.lineTo(10, 22);
      break;
    case 'v':
      path.moveTo(9, 16.5);
      path.lineTo(14, 21.5);
      path.lineTo(23, 11);
      break;
    case 'p':
      path.moveTo(12.5, 10);
      path.lineTo(12.5, 22);
      path.moveTo(19.5, 10);
      path.lineTo(19.5, 22);
      break;
    case '!':
      path.moveTo(16, 8.5);
      path.lineTo(16, 18);
      path.moveTo(16, 23.5);
      // A line of a tenth of a pixel: the round caps of the 3.5 wide pen turn it into the dot.
      path.lineTo(16, 23.6);
      break;
    case 'o':
      path.addEllipse(QPointF(16, 16), 5.5, 5.5);
      break;
    case 'd':
      path.moveTo(16, 8.5);
      path.lineTo(16, 22);
      path.moveTo(10.5, 17);
      path.lineTo(16, 22.5);
      path.lineTo(21.5, 17);
      break;
    case 'u':
      path.moveTo(16, 23.5);
      path.lineTo(16, 10);
      path.moveTo(10.5, 15);
      path.lineTo(16, 9.5);
      path.lineTo(21.5, 15);
      break;
    case 'f':
      path.moveTo(11, 8.5);
      path.lineTo(18, 8.5);
      path.lineTo(21.5, 12);
      path.lineTo(21.5, 23.5);
      path.lineTo(11, 23.5);
      path.closeSubpath();
      break;
    case 'r': {
      // Filled shapes are drawn at once, without the pen; the path stays empty, so drawPath()
      // below adds nothing to them.
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::white);
      QPolygonF play({QPointF(12.5, 9.5), QPointF(23, 16), QPointF(12.5, 22.5)});
      painter.drawPolygon(play);
      break;
    }
    case 's':
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::white);
      painter.drawRect(QRectF(11, 11, 10, 10));
      break;
    default: {  // '?'
      path.moveTo(12, 12.5);
      path.cubicTo(12, 8, 20.5, 8, 20.5, 12.5);
      path.cubicTo(20.5, 15.5, 16, 15.5, 16, 19);
      path.moveTo(16, 23.5);
      path.lineTo(16, 23.6);
      break;
    }
  }
  painter.drawPath(path);
  // The painter must let go of the pixmap before the icon takes it over.
  painter.end();
  return QIcon(pixmap);
}

// The seconds of an exam clock "M:SS / …", for sorting; -1 for none.
qlonglong clockSeconds(const Row& row) {
  if (!row.status) return -1;
  return row.status->clockSeconds().value_or(-1);
}

}  // namespace

QColor stateColour(State state) {
  return lookOf(state).background;
}

QIcon stateIcon(State state) {
  // Painted once, at the first call, because views ask for icons at every repaint. Pixmaps need
  // the running GUI application, so that call must not come before it exists. The state's number
  // is the index: State has to count up from 0 without gaps, and kStateCount has to grow with it.
  static const std::array<QIcon, kStateCount> icons = [] {
    std::array<QIcon, kStateCount> painted;
    for (std::size_t i = 0; i < kStateCount; ++i)
      painted[i] = paintedIcon(lookOf(static_cast<State>(i)));
    return painted;
  }();
  return icons[static_cast<std::size_t>(state)];
}

RoomModel::RoomModel(const Room& room, Station* station, QObject* parent)
    : QAbstractTableModel(parent), room_(room), station_(station) {
  // No view can be attached yet, so the cache is filled without any signal. The room is held by
  // reference and must outlive the model.
  for (std::size_t i = 0; i < room_.size(); ++i)
    shown_.push_back(shownRow(i));
}

int RoomModel::rowCount(const QModelIndex& parent) const {
  // A cell has no children, hence 0 for a valid parent. The count is the cache's and not the
  // room's: views may see it change only within the reset in refresh().
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int RoomModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

RoomModel::Shown RoomModel::shownRow(std::size_t i) const {
  const teacher::Student& student = room_.rows()[i].student;
  Shown shown;
  // The order must be that of Column, because data() picks a text by its column number.
  shown.texts = {app::qt(student.name),
                 app::qt(student.endpoint.address),
                 QString::number(student.endpoint.port),
                 app::qt(room_.programText(i)),
                 app::qt(room_.examText(i)),
                 app::qt(room_.clockText(i)),
                 app::qt(room_.submittedText(i)),
                 app::qt(room_.totalText(i)),
                 app::qt(room_.lastSeenText(i))};
  shown.state = room_.state(i);
  shown.progress = room_.transferProgress(i);
  return shown;
}

QVariant RoomModel::data(const QModelIndex& index, int role) const {
  // Checked against both sizes: until refresh() runs, the room may already have fewer or more rows
  // than the cache, and the sort values below index the room directly.
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= shown_.size() ||
      static_cast<std::size_t>(index.row()) >= room_.size()) {
    return {};
  }
  auto row = static_cast<std::size_t>(index.row());
  int column = index.column();
  const Shown& shown = shown_[row];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
      return shown.texts[static_cast<std::size_t>(column)];
    case Qt::DecorationRole:
      return column == kName ? QVariant(stateIcon(shown.state)) : QVariant();
    case Qt::BackgroundRole:
      return stateColour(shown.state);
    case Qt::ForegroundRole:
      return shown.state == State::kSilent ? QVariant(QColor(0x75, 0x75, 0x75)) : QVariant();
    case kStateRole:
      return static_cast<int>(shown.state);
    case kProgressRole:
      return column == kExam && shown.progress ? QVariant(*shown.progress) : QVariant();
    case kSortRole: {
      const Row& student = room_.rows()[row];
      switch (column) {
        case kAddress: {
          // By the address's numbers, not its text: 10.0.0.9 before 10.0.0.10.
          qulonglong number = 0;
          for (const QString& part : shown.texts[kAddress].split('.'))
            number = number * 256 + part.toULongLong();
          return number;
        }
        case kPort:
          return student.student.endpoint.port;
        case kProgram:
        case kExam:
          // Groups the rows by state and keeps the table's order within a state: row 12 in
          // kReceiving (7) gives 7012. The groups stay apart for up to 1000 rows.
          return static_cast<int>(shown.state) * 1000 + index.row();
        case kClock:
          return clockSeconds(student);
        case kTotal:
          // Without a numeric score the value is -1, which keeps such a row apart from a real
          // total of 0.
          return student.submission && student.submission->score ? *student.submission->score : -1;
        case kLastSeen:
          return student.lastSeen ? QVariant(static_cast<qlonglong>(
                                        student.lastSeen->time_since_epoch().count()))
                                  : QVariant(qlonglong(-1));
        default:
          return shown.texts[static_cast<std::size_t>(column)];
      }
    }
    default:
      return {};
  }
}

QVariant RoomModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kColumnCount) {
    // The base class answers the rest, such as the row numbers of the vertical header.
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  return app::qt(columnTitles()[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags RoomModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  // Relies on name, address and port being the first three columns.
  if (station_ != nullptr && index.isValid() && index.column() <= kPort) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

bool RoomModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (station_ == nullptr || role != Qt::EditRole || !index.isValid()) return false;
  // The station tells the room, and the room's change comes back through refresh().
  return station_->editStudent(static_cast<std::size_t>(index.row()),
                               static_cast<Column>(index.column()), app::fromQt(value.toString()));
}

// Builds every row anew and compares it with the cache. A different number of rows resets the
// whole model, which costs views their selection; with the same number, only runs of changed rows
// are announced.
void RoomModel::refresh() {
  std::vector<Shown> shown;
  shown.reserve(room_.size());
  for (std::size_t i = 0; i < room_.size(); ++i)
    shown.push_back(shownRow(i));
  if (shown.size() != shown_.size()) {
    beginResetModel();
    shown_ = std::move(shown);
    endResetModel();
    return;
  }
  // Only the rows that show something new are told: a round that changed little paints little.
  int first = -1;
  // Goes one step past the last row, where changed is false, so that a run reaching the end is
  // announced too. If rows 3 and 4 changed and row 5 did not, the run starts at 3 and is closed at
  // i = 5 with one signal for rows 3 to 4.
  for (std::size_t i = 0; i <= shown.size(); ++i) {
    bool changed = i < shown.size() &&
                   (shown[i].texts != shown_[i].texts || shown[i].state != shown_[i].state ||
                    shown[i].progress != shown_[i].progress);
    if (changed && first < 0) first = static_cast<int>(i);
    if (!changed && first >= 0) {
      // The cache must hold the new rows before the signal, because views may call data() while
      // handling it.
      for (int j = first; j < static_cast<int>(i); ++j)
        shown_[static_cast<std::size_t>(j)] = std::move(shown[static_cast<std::size_t>(j)]);
      emit dataChanged(index(first, 0), index(static_cast<int>(i) - 1, kColumnCount - 1));
      first = -1;
    }
  }
}

}  // namespace lanmora::station
