#include "platform/Fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "base/State.h"
#include "tests/support/DrawnFamilies.h"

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

// The families that draw text in font, by name in order, joined by ",".
std::string DrawnFamilyNames(const QFont& font, const QString& text) {
  const QSet<QString> families = DrawnFamilies(font, text);
  QStringList names(families.begin(), families.end());
  names.sort();
  return names.join(QLatin1Char(',')).toStdString();
}

// A list of texts in other letters than the font's is drawn in one family
// that has all of them, whatever the writing systems and the language.
TEST(Fonts, ATextListIsDrawnInOneFamilyWithAllItsLetters) {
  for (const char* family : {"Comic Neue", "PT Sans", "DejaVu Sans"})
    if (!QFontDatabase::families().contains(QString::fromUtf8(family)))
      GTEST_SKIP() << family << " not installed";
  struct Case {
    const char* Texts;  // separated by "|"
    const char* Family;
  };
  const Case cases[] = {
      {"English|Deutsch", "Comic Neue"},                   // its own letters: the font as it is
      {"English|Русский|Deutsch", "PT Sans"},              // the stand-in closest in look and size
      {"Radio 1|Ράδιο Αθήνα 9,58", "DejaVu Sans"},         // Greek, which the stand-in lacks
      {"Ράδιο|Радио|Radio", "DejaVu Sans"},                // both in one family
      {"12:30 - 7.5", "Comic Neue"},                       // digits and stops need no other family
  };
  for (Byte lang : {Byte{0}, Byte{2}}) {
    LangIndex = lang;
    const QFont comic = MakeFont(QStringLiteral("Comic Sans MS"), 16);
    for (const Case& c : cases) {
      const QStringList texts = QString::fromUtf8(c.Texts).split(QLatin1Char('|'));
      const QFont font = FontWithLettersOf(comic, texts);
      EXPECT_EQ(QFontInfo(font).family().toStdString(), c.Family) << c.Texts;
      EXPECT_EQ(font.pixelSize(), 16);
      for (const QString& text : texts)
        EXPECT_EQ(DrawnFamilyNames(font, text), c.Family) << text.toStdString();
    }
  }
  LangIndex = 0;
  // A family that has the letters stays.
  const QFont dejaVu = MakeFont(QStringLiteral("Tahoma"), 12);
  EXPECT_EQ(FontWithLettersOf(dejaVu, {QStringLiteral("Радио"), QStringLiteral("Ράδιο")}), dejaVu);
}

}  // namespace
