/*
 * Builds one tab for each reference experiment, a diagram of fixed height over an editable text,
 * and keeps both widgets in pages_ at the experiment's number minus one. The texts are filled in
 * by the constructor, but a diagram is painted only once its tab is current in a visible window:
 * showEvent covers the tab the window opens on, currentChanged the later ones. Double-clicks on
 * either widget come through one event filter and end in toggleWholeText.
 */
#include "app/experiments_window.h"

#include <QMouseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/experiment_diagram.h"
#include "app/frame.h"
#include "app/qt_text.h"
#include "app/workspace_view.h"
#include "reference/experiments.h"

namespace lanmora::app {

namespace {

constexpr QSize kClientSize(528, 694);
constexpr int kDiagramHeight = 240;

// The frame comes to 532 by 728: 528 + 2 * 2 across, 694 + 30 + 2 * 2 down.
constexpr ReferenceWindow::Layout kLayout{
    .id = WindowId::Experiments,
    .caption = "参考实验  双击显示全部",
    .place = {225, 10},
    .frameSize = {kClientSize.width() + 2 * kFrameBorder,
                  kClientSize.height() + kTitleBarHeight + 2 * kFrameBorder},
    .fixedSize = true,
    .closeButtonOnly = true,
    .overWorkspace = true};

QFont textFont() {
  QFont font;
  font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                    QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("monospace")});
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(13);
  return font;
}

QString textOf(int number) {
  QStringList lines;
  for (const std::string& line : reference::experimentText(number))
    lines << qt(line);
  return lines.join('\n');
}

}  // namespace

ExperimentsWindow::ExperimentsWindow(Workspace& workspace, EventRunner run, bool interactive)
    : ReferenceWindow(kLayout, workspace, std::move(run), interactive) {
  auto* tabs = new QTabWidget(this);
  // Narrow tabs in one row across the fixed width; the tabs that do not fit beside the first
  // twelve are reached with the tab bar's scroll buttons.
  narrowTabs(*tabs);
  tabs->setUsesScrollButtons(true);
  for (int number = 1; number <= reference::kExperimentCount; ++number) {
    auto* page = new QWidget(tabs);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    Page shown;
    shown.diagram = new QLabel(page);
    shown.diagram->setFixedHeight(kDiagramHeight);
    shown.diagram->setAlignment(Qt::AlignCenter);
    shown.diagram->setAutoFillBackground(true);
    QPalette background = shown.diagram->palette();
    background.setColor(QPalette::Window, kWorkspaceBackground);
    shown.diagram->setPalette(background);
    shown.text = new QPlainTextEdit(page);
    shown.text->setFont(textFont());
    shown.text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    shown.text->setPlainText(textOf(number));
    // What the student types stays in the box until the program ends and is never saved.
    shown.text->setUndoRedoEnabled(false);
    column->addWidget(shown.diagram);
    column->addWidget(shown.text, 1);
    shown.diagram->installEventFilter(this);
    // Mouse events over a text edit go to its viewport, so a filter on the edit itself would miss
    // the double-click.
    shown.text->viewport()->installEventFilter(this);
    pages_.push_back(shown);
    tabs->addTab(page, qt(reference::experimentCaption(number)));
  }
  setTabs(tabs);
  connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
    // A tab chosen while the window is hidden is left to showEvent, which draws whichever tab is
    // then current.
    if (isVisible()) drawDiagram(index);
  });
}

bool ExperimentsWindow::wholeText(int number) const {
  std::size_t index = static_cast<std::size_t>(number - 1);
  // isHidden() reads the diagram's own flag; isVisible() would also be false on a tab that is not
  // current. Number 0 gives -1, which wraps to the largest size_t and fails the bounds check.
  return index < pages_.size() && pages_[index].diagram->isHidden();
}

void ExperimentsWindow::toggleWholeText(int number) {
  std::size_t index = static_cast<std::size_t>(number - 1);
  if (index >= pages_.size()) return;
  QLabel* diagram = pages_[index].diagram;
  diagram->setVisible(diagram->isHidden());
}

const QLabel& ExperimentsWindow::diagram(int number) const {
  return *pages_.at(static_cast<std::size_t>(number - 1)).diagram;
}

void ExperimentsWindow::drawDiagram(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return;
  Page& page = pages_[static_cast<std::size_t>(index)];
  if (page.drawn) return;
  // Set before the painting, so each diagram is asked for once, whatever comes back.
  page.drawn = true;
  // Leaves 516 by 236 for the picture: 528 - 12 across, 240 - 4 down.
  QSize fit(kClientSize.width() - 12, kDiagramHeight - 4);
  page.diagram->setPixmap(experimentDiagram(index + 1, fit, devicePixelRatioF()));
}

void ExperimentsWindow::showEvent(QShowEvent* event) {
  ReferenceWindow::showEvent(event);
  drawDiagram(tabs()->currentIndex());
}

bool ExperimentsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      if (watched == pages_[i].diagram || watched == pages_[i].text->viewport()) {
        toggleWholeText(static_cast<int>(i) + 1);
        // Taking the event keeps the text edit from also selecting the word under the pointer.
        return true;
      }
    }
  }
  return ReferenceWindow::eventFilter(watched, event);
}

}  // namespace lanmora::app
