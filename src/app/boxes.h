// Message boxes and input boxes as wide as their title bar needs: a window manager cuts a
// caption wider than its box short ("La…ora"), and Qt sizes a box by its text alone.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QString>

namespace lanmora::app {

// The width a title bar needs to show `caption` whole beside the window's icon and buttons.
int captionWidth(const QString& caption);

// Widens a box made with its caption and contents (a message box, an input box).
void widenForCaption(QDialog& box);

// A message box with an OK button, wide enough for its caption; returns when it is closed.
void showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                 const QString& text);

}  // namespace lanmora::app
