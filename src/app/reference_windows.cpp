/*
 * Builds the command reference, theory course, usage notes and usage guide, each a top-level
 * window around plain text. A factory constructs the window with its caption and place, makes the
 * text box or tab pages as its children, and hands them to setText or setTabs, which lays them out
 * and remembers them for text(). The caller owns the window through the unique_ptr, and Qt deletes
 * the children with it. Closing only hides a window, and for those lying over the workspace it can
 * also pass a click on to the workspace through the runner.
 */
#include "app/reference_windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/frame.h"
#include "app/pictures.h"
#include "app/qt_text.h"
#include "app/window_place.h"
#include "reference/texts.h"

namespace lanmora::app {

namespace {

// The classic desktop colour behind the usage notes.
constexpr QColor kDesktopColour(58, 110, 165);
// One pixel more than the 16-pixel font of the usage notes: 22 lines take 22 * 17 = 374 pixels,
// which fits in the window's frame height of 440.
constexpr int kNotesLineHeight = 17;
constexpr QSize kFirewallPicture(105, 105);
constexpr QSize kExampleDiagram(417, 321);
// Tab positions count from 0, so 5 is the sixth tab of the theory course. A tab inserted before
// these moves the pictures to the wrong text unless both numbers follow.
constexpr int kFirewallTab = 5;
constexpr int kExampleTab = 6;

QString joined(std::string_view text) {
  QString result = qt(text);
  // One final newline would show as an empty last line. Just one is dropped: a text ending in two
  // keeps the other.
  if (result.endsWith('\n')) result.chop(1);
  return result;
}

// A fixed-pitch font in which a Chinese character is two columns wide, so that the padded
// columns of the texts line up.
QFont chineseFont(const QStringList& preferred, int pixels) {
  QFont font;
  QStringList families = preferred;
  // These follow the preferred families, so they serve only where the preferred ones are not
  // installed; the style hint below helps when none is found.
  families << "Noto Sans Mono CJK SC"
           << "Noto Sans CJK SC"
           << "monospace";
  font.setFamilies(families);
  font.setStyleHint(QFont::TypeWriter);
  // Pixels rather than points, because the window sizes the text has to fit are in pixels too.
  font.setPixelSize(pixels);
  return font;
}

// A text box of plain text in `font`, its lines as long as they are.
QTextEdit* textBox(const QString& text, const QFont& font, QWidget* parent) {
  auto* box = new QTextEdit(parent);
  box->setAcceptRichText(false);
  box->setFont(font);
  box->setPlainText(text);
  // Wrapping would break the padded columns. The tabs switch it on again afterwards, in
  // wrapWithHangingIndents.
  box->setLineWrapMode(QTextEdit::NoWrap);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setUndoRedoEnabled(false);
  return box;
}

// How many columns a line's continuation stands in: as far as its own text after the blanks
// and a number such as "1. " that begins it.
int continuationColumns(const QString& line) {
  // Every part of the pattern is optional, so it always matches, if only with length 0. A line
  // starting with two blanks and "1. " gives 2 + 3 = 5; two blanks and "10 x" give 2, as a number
  // counts only with its full stop and blank.
  static const QRegularExpression start(QStringLiteral("^ *(\\d+\\. )?"));
  return static_cast<int>(start.match(line).capturedLength());
}

// A line wider than the box goes on below, standing in as far as its own text, so that nothing
// is cut off at the right and a continuation does not read as a line of its own.
void wrapWithHangingIndents(QTextEdit& box) {
  box.setLineWrapMode(QTextEdit::WidgetWidth);
  box.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // Measured in the box's own font, so the font must be set before this runs, and the text as
  // well, since the loop goes through the blocks already there.
  qreal column = QFontMetricsF(box.font()).horizontalAdvance(QChar(' '));
  QTextCursor cursor(box.document());
  for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
    int indent = continuationColumns(block.text());
    if (indent == 0) continue;
    QTextBlockFormat hanging;
    // The margin shifts the whole paragraph and the negative indent pulls its first line back to
    // the edge. With 5 columns of 7 pixels, continuations start at 35 and the first line at 0,
    // where its own blanks and number fill those 35 pixels.
    hanging.setLeftMargin(indent * column);
    hanging.setTextIndent(-indent * column);
    cursor.setPosition(block.position());
    // With nothing selected the merge touches only the block the cursor stands in. It changes the
    // format and not the text, so the loop's block stays valid.
    cursor.mergeBlockFormat(hanging);
  }
}

// A text box on the tooltip-background colour, as the tabs of the course and the guide have.
QTextEdit* tabText(std::string_view text, QWidget* parent) {
  QTextEdit* box = textBox(joined(text), chineseFont({"SimSun", "NSimSun"}, 13), parent);
  QPalette palette = box->palette();
  // Background and text colour are taken as a pair, so that the text stays readable whatever
  // colours the desktop uses.
  palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
  palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::ToolTipText));
  box->setPalette(palette);
  wrapWithHangingIndents(*box);
  return box;
}

// The pixmap is rendered for the parent's screen while the label keeps the logical size: at a
// ratio of 2, a 105 by 105 label shows 210 by 210 pixels. The parent must not be null.
QLabel* picture(const QString& file, QSize size, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(renderedPicture(file, size, parent->devicePixelRatioF()));
  label->setFixedSize(size);
  return label;
}

// The two firewall tabs of the theory course carry a picture.
QWidget* tabPage(int index, const reference::Tab& tab, bool pictures, QWidget* parent) {
  auto* page = new QWidget(parent);
  // The text box is a child of the page in all three arrangements; ReferenceWindow::text() finds
  // it that way.
  QTextEdit* text = tabText(tab.text, page);
  if (pictures && index == kFirewallTab) {
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    // The text takes all the spare width, and the stretch under the picture holds the picture at
    // the top.
    row->addWidget(text, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(picture(":/reference/firewall.svg", kFirewallPicture, page));
    side->addStretch(1);
    row->addLayout(side);
  } else if (pictures && index == kExampleTab) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    // The diagram keeps its height above the text, which takes the rest.
    column->addWidget(picture(":/reference/firewall_example.svg", kExampleDiagram, page), 0,
                      Qt::AlignHCenter);
    column->addWidget(text, 1);
  } else {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(text);
  }
  return page;
}

QTabWidget* tabWidget(std::span<const reference::Tab> tabs, bool pictures, QWidget* parent) {
  auto* widget = new QTabWidget(parent);
  narrowTabs(*widget);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    // The position in the span decides which page gets a picture, so the tabs must be added in the
    // span's order.
    widget->addTab(tabPage(static_cast<int>(i), tabs[i], pictures, widget), qt(tabs[i].caption));
  }
  return widget;
}

QString lines(const std::vector<std::string>& rows) {
  QStringList list;
  for (const std::string& row : rows)
    list << QString::fromStdString(row);
  return list.join('\n');
}

}  // namespace

// The negative margin lets the one-pixel borders of neighbouring tabs overlap, so that a single
// line parts them.
void narrowTabs(QTabWidget& tabs) {
  // Drawn by the style sheet, the tabs show which one is chosen by their colour.
  tabs.setStyleSheet(QStringLiteral(
      "QTabBar::tab { padding: 3px 4px; border: 1px solid palette(mid); margin-right: -1px;"
      " background: palette(button); }"
      " QTabBar::tab:selected { background: palette(base); border-bottom-color: palette(base); }"));
}

// Without a parent the widget is a window of its own, owned by whoever holds it.
// CustomizeWindowHint turns off the default title bar buttons, leaving just the close button asked
// for.
ReferenceWindow::ReferenceWindow(const Layout& layout, Workspace& workspace, EventRunner run,
                                 bool interactive)
    : QWidget(nullptr, layout.closeButtonOnly
                           ? Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                 Qt::CustomizeWindowHint
                           : Qt::Window),
      id_(layout.id),
      overWorkspace_(layout.overWorkspace),
      workspace_(workspace),
      run_(std::move(run)),
      interactive_(interactive) {
  setWindowTitle(qt(layout.caption));
  openInside(*this, layout.place, clientSize(layout.frameSize), layout.fixedSize);
}

// With tabs this is the box of the page now in front, so the result changes as the person switches
// tabs; it is null when there is no page.
QTextEdit* ReferenceWindow::text() const {
  if (tabs_ == nullptr) return text_;
  QWidget* page = tabs_->currentWidget();
  return page == nullptr ? nullptr : page->findChild<QTextEdit*>();
}

// Call either this or setText, and only once per window: a widget takes a single layout. Adding
// the tabs to it also makes them the window's child.
void ReferenceWindow::setTabs(QTabWidget* tabs) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tabs);
  tabs_ = tabs;
}

void ReferenceWindow::setText(QTextEdit* text) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text);
  text_ = text;
}

void ReferenceWindow::closeEvent(QCloseEvent* event) {
  // The close button only hides the window; it comes back as it was left.
  event->accept();
  // Only the command reference and the usage notes are marked as lying over the workspace. When
  // the window is not interactive, closing it reaches no further than the window itself.
  if (interactive_ && overWorkspace_) run_([this] { workspace_.clickWorkspace(); });
}

std::unique_ptr<ReferenceWindow> ReferenceWindow::commandReference(Workspace& workspace,
                                                                   EventRunner run,
                                                                   bool interactive) {
  auto window = std::make_unique<ReferenceWindow>(Layout{.id = WindowId::CommandReference,
                                                         .caption = "命令参考",
                                                         .place = {154, 6},
                                                         .frameSize = {737, 709},
                                                         .fixedSize = false,
                                                         .closeButtonOnly = true,
                                                         .overWorkspace = true},
                                                  workspace, std::move(run), interactive);
  // This box keeps textBox's unwrapped lines, so a long row is reached by scrolling sideways and
  // the columns stay aligned.
  QTextEdit* text =
      textBox(lines(reference::commandReference()), chineseFont({"SimSun"}, 13), window.get());
  window->setText(text);
  return window;
}

std::unique_ptr<ReferenceWindow> ReferenceWindow::theoryCourse(Workspace& workspace,
                                                               EventRunner run, bool interactive) {
  auto window = std::make_unique<ReferenceWindow>(Layout{.id = WindowId::Theory,
                                                         .caption = "Form9      理论学习",
                                                         .place = {170, 88},
                                                         .frameSize = {694, 569},
                                                         .fixedSize = false,
                                                         .closeButtonOnly = false,
                                                         .overWorkspace = false},
                                                  workspace, std::move(run), interactive);
  // The true asks for the pictures on the two firewall tabs.
  window->setTabs(tabWidget(reference::theoryCourse(), true, window.get()));
  return window;
}

std::unique_ptr<ReferenceWindow> ReferenceWindow::usageNotes(Workspace& workspace, EventRunner run,
                                                             bool interactive) {
  auto window = std::make_unique<ReferenceWindow>(Layout{.id = WindowId::UsageNotes,
                                                         .caption = "Help",
                                                         .place = {348, 149},
                                                         .frameSize = {429, 440},
                                                         .fixedSize = false,
                                                         .closeButtonOnly = false,
                                                         .overWorkspace = true},
                                                  workspace, std::move(run), interactive);
  QStringList rows;
  for (std::string_view line : reference::usageNotes())
    rows << qt(line);
  QTextEdit* text = textBox(rows.join('\n'), chineseFont({"NSimSun", "SimSun"}, 16), window.get());
  text->setReadOnly(true);
  // Replaces the permanent scroll bar that textBox sets, as the notes fit without one at the
  // opening size.
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Lines as high as their letters, not as the font's wider spacing: all 22 show at the
  // window's size. Made smaller, the window shows a scroll bar in the ordinary colours, plain
  // to see on the desktop colour.
  QTextBlockFormat spacing;
  // A fixed height ignores the font's own line spacing; a larger font needs a larger
  // kNotesLineHeight, or its lines would run into each other.
  spacing.setLineHeight(kNotesLineHeight, QTextBlockFormat::FixedHeight);
  // The format applies to the paragraphs selected here, so the text has to be in the box already.
  QTextCursor all(text->document());
  all.select(QTextCursor::Document);
  all.mergeBlockFormat(spacing);
  text->verticalScrollBar()->setPalette(QApplication::palette());
  QPalette palette = text->palette();
  palette.setColor(QPalette::Base, kDesktopColour);
  palette.setColor(QPalette::Text, Qt::white);
  text->setPalette(palette);
  window->setText(text);
  return window;
}

std::unique_ptr<ReferenceWindow> ReferenceWindow::usageGuide(Workspace& workspace, EventRunner run,
                                                             bool interactive) {
  auto window = std::make_unique<ReferenceWindow>(Layout{.id = WindowId::UsageGuide,
                                                         .caption = "Form8     使用说明",
                                                         .place = {248, 162},
                                                         .frameSize = {480, 522},
                                                         .fixedSize = false,
                                                         .closeButtonOnly = false,
                                                         .overWorkspace = false},
                                                  workspace, std::move(run), interactive);
  // The false keeps the pictures out: they belong to the course, and the guide's tabs at the same
  // positions must not get them.
  window->setTabs(tabWidget(reference::usageGuide(), false, window.get()));
  return window;
}

}  // namespace lanmora::app
