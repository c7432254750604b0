// The console window of one device kind: a text view that shows the console model's screen
// with the caret always at the end, and forwards every key to the model as key-down and
// key-up. The window never edits the text itself; captions, width and position follow the
// model's frame.
#pragma once

#include <QColor>
#include <QFont>
#include <QMenu>
#include <QPlainTextEdit>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "app/event_runner.h"
#include "core/console.h"
#include "program/program.h"

namespace lanmora::app {

// Colours and font of a console kind.
struct ConsoleLook {
  QColor background;
  QColor text;
  QFont font;
};
ConsoleLook consoleLook(WindowId window);

// The text area. It keeps the document in step with the model's rows by replacing only what
// changed, so typing stays instant however long the transcript grows.
class ConsoleView : public QPlainTextEdit {
 public:
  explicit ConsoleView(QWidget* parent = nullptr);

  std::function<void(const Key&)> onKeyDown;
  std::function<void(const Key&)> onKeyUp;
  // Ctrl+Shift+V or the context menu: the clipboard's text, to be typed into the console.
  std::function<void(const QString&)> onPaste;

  // The selected text to the clipboard (Ctrl+Shift+C or the context menu).
  void copySelection();
  void pasteClipboard();
  // The items of the context menu: copy, paste, select all.
  void addContextItems(QMenu& menu);

  // Shows these rows (the model's screen) and puts the caret at the end.
  void showRows(const Rows& rows);
  // Shows the screen; nothing to do while it has not been edited since.
  void showScreen(const Terminal& screen);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  bool focusNextPrevChild(bool next) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void caretToEnd();
  // Ctrl+Shift+C and Ctrl+Shift+V are the window's own; Ctrl+C stays the console's.
  static bool isCopyKey(const QKeyEvent& event);
  static bool isPasteKey(const QKeyEvent& event);
  static bool isModifierKey(const QKeyEvent& event);

  Rows shown_{std::string()};
  const Terminal* shownScreen_ = nullptr;
  std::uint64_t shownRevision_ = 0;
  // Ctrl+Shift+C or Ctrl+Shift+V was pressed: the modifiers' releases belong to it.
  bool windowChord_ = false;
};

class ConsoleWindow : public QWidget {
 public:
  // `interactive` is false while a lab script plays: then the script alone drives the model
  // and the window only shows it.
  ConsoleWindow(Console& model, Program& program, EventRunner run, bool interactive,
                QWidget* parent = nullptr);

  Console& model() { return model_; }
  ConsoleView& view() { return *view_; }
  // Text pasted into the window, for whoever types it into the console line by line.
  std::function<void(Console&, const std::string&)> onPaste;
  // Brings the window up to date with the model: text, caption, width, position, visibility.
  void refresh();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Console& model_;
  Program& program_;
  EventRunner run_;
  bool interactive_;
  ConsoleView* view_;
  WindowFrame applied_;  // the frame as last applied
  bool placed_ = false;  // moved to the model's place once
};

}  // namespace lanmora::app
