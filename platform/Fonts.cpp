#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QStringList>

#include "base/State.h"

namespace {

struct TFontMapping {
  const char* Name;
  const char* Family;
};

// Names compare without regard to case, as the desktop's font names do.
constexpr TFontMapping kFontMap[] = {
    {"Comic Sans MS", "Comic Neue"},
    {"FixedSys", "DejaVu Sans Mono"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Lucida Console", "DejaVu Sans Mono"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Georgia", "DejaVu Serif"},
    {"MS Sans Serif", "DejaVu Sans"},
    {"Microsoft Sans Serif", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
};

// A stand-in that lacks the letters of a language is drawn, in that
// language, in a free family that has them, the closest in look we have:
// Andika's plain, rounded, hand-like letters for Comic Neue's. A text is
// then drawn in one family, its digits and stops included.
struct TScriptStandIn {
  const char* Family;
  const char* Cyrillic;
};
constexpr TScriptStandIn kScriptStandIns[] = {
    {"Comic Neue", "Andika"},
};

bool HasCyrillic(const QString& family) {
  static QHash<QString, bool> known;
  const auto found = known.constFind(family);
  if (found != known.constEnd()) return *found;
  const bool has = QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic);
  known.insert(family, has);
  return has;
}

// The family itself, or the one that stands in for it for Cyrillic letters
// (when that one is installed).
QString ForCyrillic(const QString& family) {
  for (const TScriptStandIn& s : kScriptStandIns) {
    if (family.compare(QLatin1String(s.Family), Qt::CaseInsensitive) != 0) continue;
    const QString other = QLatin1String(s.Cyrillic);
    if (!HasCyrillic(family) && HasCyrillic(other)) return other;
  }
  return family;
}

// The family itself, or the one that stands in for it in the current
// language.
QString ForLanguage(const QString& family) { return LangIndex == 1 ? ForCyrillic(family) : family; }

}  // namespace

QString MapFontFamily(const QString& name) {
  const QString trimmed = name.trimmed();
  for (const TFontMapping& m : kFontMap)
    if (trimmed.compare(QLatin1String(m.Name), Qt::CaseInsensitive) == 0) return ForLanguage(QLatin1String(m.Family));
  return ForLanguage(trimmed);
}

QFont MakeFont(const QString& name, int pixelHeight, bool bold, bool italic, bool underline) {
  QFont font(MapFontFamily(name));
  font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

QFont FontWithLettersOf(const QFont& font, const QStringList& texts) {
  for (const QString& text : texts)
    for (const char32_t c : text.toUcs4())
      if (QChar::script(c) == QChar::Script_Cyrillic) {
        QFont withLetters = font;
        withLetters.setFamily(ForCyrillic(QFontInfo(font).family()));
        return withLetters;
      }
  return font;
}

void InstallFontSubstitutes() {
  for (const TFontMapping& m : kFontMap) {
    const QString name = QLatin1String(m.Name);
    const QString family = MapFontFamily(name);
    if (QFont::substitutes(name) == QStringList{family}) continue;
    QFont::removeSubstitutions(name);
    QFont::insertSubstitution(name, family);
  }
}
