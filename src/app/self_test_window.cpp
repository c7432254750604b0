/*
 * Shows the lines of a score sheet and their points in two lists that behave as one table. The
 * constructor builds the lists empty and ties their scroll bars together; refresh() then fills
 * both from the sheet of the self-test, which is held by reference and must outlive the window.
 */
#include "app/self_test_window.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <algorithm>

#include "app/app_texts.h"
#include "app/frame.h"
#include "app/qt_text.h"
#include "app/window_place.h"

namespace lanmora::app {

namespace {

constexpr QSize kFrameSize(560, 520);
constexpr int kPointsWidth = 110;

// Rows past the end of the shorter list stay empty, so both lists scroll alike.
void fill(QListWidget& list, const std::vector<std::string>& lines, std::size_t rows) {
  QStringList items;
  for (const std::string& line : lines)
    items.append(qt(line));
  while (static_cast<std::size_t>(items.size()) < rows)
    items.append(QString());
  // addItems appends, so the lines of the previous run must go first.
  list.clear();
  list.addItems(items);
}

}  // namespace

SelfTestWindow::SelfTestWindow(const SelfTest& selfTest)
    : QWidget(nullptr, Qt::Window),
      selfTest_(selfTest),
      requirements_(new QListWidget(this)),
      points_(new QListWidget(this)) {
  setWindowTitle(qt(app_texts::kSelfTestCaption));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addWidget(requirements_, 1);
  layout->addWidget(points_);
  points_->setFixedWidth(kPointsWidth);
  // Both lists have rows of one height and scroll together, so that each points line stays
  // beside its requirement.
  for (QListWidget* list : {requirements_, points_}) {
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
  }
  points_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The two connections do not chase each other: setValue emits valueChanged only when the value
  // differs, so the call coming back from the other bar changes nothing.
  connect(requirements_->verticalScrollBar(), &QScrollBar::valueChanged,
          points_->verticalScrollBar(), &QScrollBar::setValue);
  connect(points_->verticalScrollBar(), &QScrollBar::valueChanged,
          requirements_->verticalScrollBar(), &QScrollBar::setValue);
  openInside(*this, std::nullopt, clientSize(kFrameSize));
}

void SelfTestWindow::refresh() {
  const ScoreSheet& sheet = selfTest_.sheet();
  // With 12 requirements and 13 points lines both lists get 13 rows, the last requirement row
  // empty.
  std::size_t rows = std::max(sheet.requirements.size(), sheet.points.size());
  fill(*requirements_, sheet.requirements, rows);
  fill(*points_, sheet.points, rows);
}

}  // namespace lanmora::app
