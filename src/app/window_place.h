// Windows open inside the part of their screen that panels leave free, however small the
// screen is: the place and size a window is given are kept where they fit, and fitted where
// they do not (placeInside).
#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>
#include <optional>

namespace lanmora::app {

// Gives `window` the client size `client` and puts its frame's top-left corner at `place`, both
// fitted into the screen at that place. Without a place only the size is fitted, and the window
// system places the window. A window of fixed size keeps the fitted size fixed.
void openInside(QWidget& window, std::optional<QPoint> place, QSize client, bool fixedSize = false);

// The same for a window centred on its screen.
void openCentred(QWidget& window, QSize client);

}  // namespace lanmora::app
