// The fonts of Qt's offscreen windows on Windows.
#pragma once

namespace lanmora::app {

// Qt's offscreen windows on Windows read their fonts from one folder: the system's fonts folder
// (SimSun and the others), unless QT_QPA_FONTDIR says otherwise. Call before the application
// exists. Elsewhere fontconfig finds the fonts, and nothing changes.
void useSystemFontFolder();

}  // namespace lanmora::app
