#include "platform/Fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace {

TEST(Fonts, ProgramNamesMapToFreeFonts) {
  struct Case { const char* name; const char* family; };
  const Case cases[] = {
      {"Comic Sans MS", "Comic Neue"},    {"comic sans ms", "Comic Neue"},
      {"FixedSys", "DejaVu Sans Mono"},   {"Courier New", "Liberation Mono"},
      {"Arial", "Liberation Sans"},       {"Times New Roman", "Liberation Serif"},
      {"MS Sans Serif", "DejaVu Sans"},   {"Georgia", "DejaVu Serif"},
      {"Some Other Font", "Some Other Font"},
  };
  for (const Case& c : cases) EXPECT_EQ(MapFontFamily(QString::fromUtf8(c.name)), QString::fromUtf8(c.family));
}

// The free fonts come with the program's packages; when they are installed
// a font made by its program name draws with them.
TEST(Fonts, MappedFontsResolveWhenInstalled) {
  for (const char* name : {"Comic Sans MS", "Courier New", "FixedSys"}) {
    const QString family = MapFontFamily(QString::fromUtf8(name));
    if (!QFontDatabase::families().contains(family)) GTEST_SKIP() << family.toStdString() << " not installed";
    const QFont font = MakeFont(QString::fromUtf8(name), 16, true);
    EXPECT_EQ(QFontInfo(font).family(), family);
    EXPECT_EQ(QFontInfo(font).pixelSize(), 16);
    EXPECT_TRUE(font.bold());
  }
}

TEST(Fonts, SubstitutesReachWidgetsThatUseTheOriginalName) {
  InstallFontSubstitutes();
  InstallFontSubstitutes();  // twice adds nothing twice
  const QStringList subs = QFont::substitutes(QStringLiteral("Comic Sans MS"));
  EXPECT_EQ(subs.filter(QStringLiteral("Comic Neue"), Qt::CaseInsensitive).size(), 1) << subs.join(QLatin1Char(',')).toStdString();
}

}  // namespace
