#include "app/console_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/app_texts.h"
#include "app/colours.h"
#include "app/frame.h"
#include "app/key_translation.h"
#include "app/qt_text.h"
#include "app/window_place.h"

namespace lanmora::app {

namespace {

constexpr Qt::KeyboardModifiers kHeldModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The classic desktop's system font was a narrow sans; Arial's measures come closest.
QFont systemFont() {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QFont boldFont(QFont font, int pixels = 14) {
  font.setPixelSize(pixels);
  font.setBold(true);
  return font;
}

QString joined(const Rows& rows, std::size_t from) {
  QString text;
  for (std::size_t i = from; i < rows.size(); ++i) {
    if (i > from) text += QChar('\n');
    text += qt(rows[i]);
  }
  return text;
}

}  // namespace

ConsoleLook consoleLook(WindowId window) {
  switch (window) {
    case WindowId::SwitchConsole:
      return {colours::kLightBlue, Qt::black, boldFont(systemFont())};
    case WindowId::HostConsole:
      // A fixed-pitch letter is wide: at 12 pixels a ping reply keeps to one line.
      return {Qt::black, Qt::white,
              boldFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), 12)};
    default:
      return {colours::kMoneyGreen, Qt::black, boldFont(systemFont())};
  }
}

ConsoleView::ConsoleView(QWidget* parent) : QPlainTextEdit(parent) {
  setUndoRedoEnabled(false);
  setAcceptDrops(false);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFrameShape(QFrame::NoFrame);
  setTabChangesFocus(false);
  setAttribute(Qt::WA_InputMethodEnabled, true);
}

void ConsoleView::showRows(const Rows& model) {
  static const Rows kEmpty{std::string()};
  const Rows& rows = model.empty() ? kEmpty : model;
  std::size_t common = 0;
  std::size_t both = std::min(shown_.size(), rows.size());
  while (common < both && shown_[common] == rows[common])
    ++common;
  if (common == rows.size() && common == shown_.size()) {
    caretToEnd();
    return;
  }

  QTextCursor cursor(document());
  cursor.beginEditBlock();
  if (common == shown_.size()) {
    // Rows were added below: the usual case of a command's output.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QChar('\n') + joined(rows, common));
  } else if (common == rows.size()) {
    // Rows removed at the end take the line break before them along.
    QTextBlock first = document()->findBlockByNumber(static_cast<int>(common));
    cursor.setPosition(first.position() - 1);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  } else {
    // Only what follows the unchanged start of the first changed row is replaced: a typed
    // key then repaints its line alone, not the whole view.
    QString shownRow = qt(shown_[common]);
    QString row = qt(rows[common]);
    qsizetype keep = 0;
    while (keep < shownRow.size() && keep < row.size() && shownRow[keep] == row[keep])
      ++keep;
    if (keep > 0 && shownRow[keep - 1].isHighSurrogate()) --keep;  // never split a character
    QTextBlock first = document()->findBlockByNumber(static_cast<int>(common));
    cursor.setPosition(first.position() + static_cast<int>(keep));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QString rest = row.mid(keep);
    if (common + 1 < rows.size()) rest += QChar('\n') + joined(rows, common + 1);
    cursor.insertText(rest);
  }
  cursor.endEditBlock();
  shown_.resize(common);
  shown_.insert(shown_.end(), rows.begin() + static_cast<std::ptrdiff_t>(common), rows.end());
  caretToEnd();
}

void ConsoleView::showScreen(const Terminal& screen) {
  if (&screen == shownScreen_ && screen.revision() == shownRevision_) return;
  showRows(screen.rows());
  shownScreen_ = &screen;
  shownRevision_ = screen.revision();
}

void ConsoleView::caretToEnd() {
  QTextCursor cursor = textCursor();
  if (cursor.position() != document()->characterCount() - 1 || cursor.hasSelection()) {
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
  }
  ensureCursorVisible();
}

bool ConsoleView::isCopyKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_C &&
         (event.modifiers() & kHeldModifiers) == (Qt::ControlModifier | Qt::ShiftModifier);
}

bool ConsoleView::isPasteKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_V &&
         (event.modifiers() & kHeldModifiers) == (Qt::ControlModifier | Qt::ShiftModifier);
}

void ConsoleView::copySelection() {
  QString selected = textCursor().selectedText();
  // The text cursor gives line breaks as paragraph separators.
  selected.replace(QChar::ParagraphSeparator, QChar('\n'));
  if (!selected.isEmpty()) QGuiApplication::clipboard()->setText(selected);
}

void ConsoleView::pasteClipboard() {
  QString text = QGuiApplication::clipboard()->text();
  if (!text.isEmpty() && onPaste) onPaste(text);
}

bool ConsoleView::isModifierKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_Shift || event.key() == Qt::Key_Control ||
         event.key() == Qt::Key_Alt || event.key() == Qt::Key_Meta;
}

void ConsoleView::keyPressEvent(QKeyEvent* event) {
  event->accept();
  // Escape types nothing and means nothing to a console: it is no keystroke of the console's.
  if (event->key() == Qt::Key_Escape) return;
  if (isCopyKey(*event)) {
    copySelection();
    windowChord_ = true;
    return;
  }
  if (isPasteKey(*event)) {
    if (!event->isAutoRepeat()) pasteClipboard();
    windowChord_ = true;
    return;
  }
  // A key that types or edits goes to the end of the text: the selection is over.
  if (!isModifierKey(*event)) windowChord_ = false;
  if (!isModifierKey(*event) && textCursor().hasSelection()) caretToEnd();
  std::optional<Key> key = keyFromQt(event->key(), event->modifiers(), event->text());
  if (key && onKeyDown) onKeyDown(*key);
}

void ConsoleView::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  // A held key repeats its key-down only, as the console expects.
  if (event->isAutoRepeat() || isCopyKey(*event) || isPasteKey(*event)) return;
  if (event->key() == Qt::Key_Escape) return;
  if (windowChord_ && isModifierKey(*event)) {
    // Ctrl and Shift let go after the window's own copy or paste key end that key, not one of
    // the console's (the host console would count them).
    Qt::KeyboardModifiers own = event->key() == Qt::Key_Shift     ? Qt::ShiftModifier
                                : event->key() == Qt::Key_Control ? Qt::ControlModifier
                                : event->key() == Qt::Key_Alt     ? Qt::AltModifier
                                                                  : Qt::MetaModifier;
    if ((event->modifiers() & kHeldModifiers & ~own) == Qt::NoModifier) windowChord_ = false;
    return;
  }
  std::optional<Key> key = keyFromQt(event->key(), event->modifiers(), event->text());
  if (key && onKeyUp) onKeyUp(*key);
}

void ConsoleView::inputMethodEvent(QInputMethodEvent* event) {
  event->accept();
  for (const Key& key : keysForText(event->commitString())) {
    if (onKeyDown) onKeyDown(key);
    if (onKeyUp) onKeyUp(key);
  }
}

// The left button selects text to copy; a click that selects nothing puts the caret back at
// the end, so typing always extends the last line. Nothing is dragged or dropped.
void ConsoleView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::LeftButton) {
    QPlainTextEdit::mousePressEvent(event);
  } else {
    event->accept();
  }
}

void ConsoleView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) QPlainTextEdit::mouseReleaseEvent(event);
  event->accept();
  if (!textCursor().hasSelection()) caretToEnd();
}

void ConsoleView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
  } else {
    event->accept();
  }
}

void ConsoleView::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) {
    QPlainTextEdit::mouseMoveEvent(event);
  } else {
    event->accept();
  }
}

void ConsoleView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  QMenu menu(this);
  addContextItems(menu);
  menu.exec(event->globalPos());
}

void ConsoleView::addContextItems(QMenu& menu) {
  QAction* copy = menu.addAction(qt(app_texts::kCopy), this, &ConsoleView::copySelection);
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  copy->setEnabled(textCursor().hasSelection());
  QAction* paste = menu.addAction(qt(app_texts::kPaste), this, &ConsoleView::pasteClipboard);
  paste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
  paste->setEnabled(onPaste && !QGuiApplication::clipboard()->text().isEmpty());
  // The whole screen, to copy it; the next key typed ends the selection as after a drag.
  menu.addAction(qt(app_texts::kSelectAll), this, &QPlainTextEdit::selectAll);
}

bool ConsoleView::canInsertFromMimeData(const QMimeData*) const {
  return false;
}

void ConsoleView::insertFromMimeData(const QMimeData*) {}

bool ConsoleView::focusNextPrevChild(bool) {
  return false;
}

void ConsoleView::resizeEvent(QResizeEvent* event) {
  // A view that showed the typing line keeps it in view however its window is resized; one the
  // person has scrolled back stays where it was.
  QScrollBar* bar = verticalScrollBar();
  bool atEnd = bar->value() == bar->maximum();
  QPlainTextEdit::resizeEvent(event);
  if (atEnd) bar->setValue(bar->maximum());
}

ConsoleWindow::ConsoleWindow(Console& model, Program& program, EventRunner run, bool interactive,
                             QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(model),
      program_(program),
      run_(std::move(run)),
      interactive_(interactive),
      view_(new ConsoleView(this)) {
  ConsoleLook look = consoleLook(model.window());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  QPalette palette = view_->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, look.background);
    palette.setColor(group, QPalette::Text, look.text);
  }
  view_->setPalette(palette);
  view_->setFont(look.font);
  setFocusProxy(view_);

  if (interactive_) {
    view_->onKeyDown = [this](const Key& key) { run_([&] { model_.keyDown(key); }); };
    view_->onKeyUp = [this](const Key& key) { run_([&] { model_.keyUp(key); }); };
  }
  view_->onPaste = [this](const QString& text) {
    if (onPaste) onPaste(model_, fromQt(text));
  };
  refresh();
}

void ConsoleWindow::refresh() {
  const WindowFrame& frame = model_.frame();
  view_->showScreen(model_.screen());
  QString caption = qt(frame.caption);
  if (windowTitle() != caption) setWindowTitle(caption);
  // The model widens the window key by key and sets it back on activation: its steps apply
  // to the width the window has now, which the person may have changed, and the height stays
  // the person's.
  if (applied_.width <= 0 && frame.width > 0) {
    resize(clientWidth(frame.width), frame.height > 0 ? clientHeight(frame.height) : height());
  } else if (applied_.width > 0 && frame.width != applied_.width) {
    resize(std::max(1, width() + frame.width - applied_.width), height());
  }
  if (frame.visible && !placed_) {
    // First shown: at the model's place when it has one, else where the desktop puts it; on a
    // screen too small for it, as large as fits and moved in so that the typing line is on it.
    std::optional<QPoint> place;
    if (frame.left != 0 || frame.top != 0) place = QPoint(frame.left, frame.top);
    openInside(*this, place, size());
    placed_ = true;
  } else if (placed_) {
    // The person may have moved the window since: the model's moves apply from where it is.
    int dx = frame.left - applied_.left;
    int dy = frame.top - applied_.top;
    if (dx != 0 || dy != 0) move(x() + dx, y() + dy);
  }
  if (frame.visible != isVisible()) setVisible(frame.visible);
  applied_ = frame;
}

void ConsoleWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (!interactive_ || event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  run_([this] {
    program_.activated(model_);
    model_.activate();
  });
}

void ConsoleWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (interactive_ && model_.frame().visible) run_([this] { model_.close(); });
}

}  // namespace lanmora::app
