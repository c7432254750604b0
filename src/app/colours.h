// The classic desktop colours the program's windows use, named once.
#pragma once

#include <QColor>

namespace lanmora::app::colours {

inline constexpr QColor kMoneyGreen(192, 220, 192);  // router consoles, annotations
inline constexpr QColor kLightBlue(173, 216, 230);   // switch consoles
inline constexpr QColor kMenu(212, 208, 200);        // menus, the tool bar's strip
inline constexpr QColor kSilver(192, 192, 192);
inline constexpr QColor kSkyBlue(166, 202, 240);
inline constexpr QColor kInfoBackground(255, 255, 225);  // tooltips, the workspace

}  // namespace lanmora::app::colours
