// Chinese text has a font whatever family the windows ask for it in, SimSun or NSimSun on a
// machine without them too (app_test_main sets the fonts up as the program does).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace lanmora::app {
namespace {

bool showsAll(const QFont& font, const QString& text) {
  QFontMetrics metrics(font);
  for (QChar character : text) {
    if (!metrics.inFont(character)) return false;
  }
  return true;
}

TEST(ChineseFonts, TheFamiliesTheWindowsAskForAndTheInterfaceFontShowChinese) {
  const QString text = QString::fromUtf8("欢迎使用网络实验室，作业提交");
  for (const char* family : {"SimSun", "NSimSun", "Noto Sans Mono CJK SC"}) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(13);
    EXPECT_TRUE(showsAll(font, text)) << family;
  }
  EXPECT_TRUE(showsAll(QApplication::font(), text)) << QApplication::font().family().toStdString();
}

}  // namespace
}  // namespace lanmora::app
