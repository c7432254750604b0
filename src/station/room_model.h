// The room's table for the window: one row a student, the columns of the room, a colour and an
// icon per state, sortable by each column's own order (a port as a number, the exam clock by
// its seconds); the name, the address and the port can be edited in place.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "station/room.h"

namespace lanmora::station {

class Station;

// The look of a state: a light background and a small icon of its own.
QColor stateColour(State state);
QIcon stateIcon(State state);

class RoomModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The value a column sorts by.
  static constexpr int kSortRole = Qt::UserRole;
  // The exam column: how far the exam file has come (0 to 1) while it travels; null otherwise.
  static constexpr int kProgressRole = Qt::UserRole + 1;
  static constexpr int kStateRole = Qt::UserRole + 2;

  // `station` may be null (a room shown without one, as the benchmark's): then nothing is edited.
  RoomModel(const Room& room, Station* station, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // The room changed: its rows are shown anew (the whole table when students came or went).
  void refresh();

 private:
  // What a row shows, made once for each change of the room: a view asks for every role of
  // every cell it paints.
  struct Shown {
    std::array<QString, kColumnCount> texts;
    State state = State::kNotAsked;
    std::optional<double> progress;
  };
  Shown shownRow(std::size_t row) const;

  const Room& room_;
  Station* station_;
  std::vector<Shown> shown_;
};

}  // namespace lanmora::station
