/*
 * Points QT_QPA_FONTDIR at the Fonts folder under WINDIR on Windows, counting an empty value as
 * unset.
 */
#include "app/fonts.h"

#include <QByteArray>
#include <QString>
#include <QSysInfo>
#include <QtGlobal>

namespace lanmora::app {

void useSystemFontFolder() {
  if (QSysInfo::kernelType() == QLatin1String("winnt") &&
      qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
    qputenv("QT_QPA_FONTDIR", qgetenv("WINDIR") + "\\Fonts");
  }
}

}  // namespace lanmora::app
