#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QStringList>
#include <algorithm>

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

// A family that lacks the letters of a text is swapped, for that text, for
// a free family that has them, the closest in look and size first. A text
// is then drawn in one family, its digits and stops included, never letter
// by letter in whatever family the system picks. For Comic Neue, PT Sans:
// plain open letters whose capitals stand as tall as Comic Neue's on a line
// nearly as tall, in a regular and a bold face, so that a Russian caption
// fitted to its place is about as large as an English or German one.
// Andika's hand-like letters come closer in look, but its lines are taller
// by a third: fitted to the same place, its capitals came out a quarter
// smaller (its compact cut, of normal lines, has no bold face, and a bold
// made up by thickening is measured a pixel short of its ink).
struct TStandIn {
  const char* Family;
  const char* Other;
};
constexpr TStandIn kStandIns[] = {
    {"Comic Neue", "PT Sans"},
    {"Comic Neue", "Andika"},
};

// The free family with the most writing systems: tried last for the letters
// a family and its stand-ins lack.
constexpr const char* kWidestFamily = "DejaVu Sans";

using TWritingSystems = QList<QFontDatabase::WritingSystem>;

// The writing systems of the font database that hold a script's letters
// (any one of them will do); none for the scripts of no writing system of
// their own (digits, stops, marks).
TWritingSystems WritingSystemsFor(QChar::Script script) {
  using W = QFontDatabase;
  switch (script) {
    case QChar::Script_Latin: return {W::Latin};
    case QChar::Script_Greek: return {W::Greek};
    case QChar::Script_Cyrillic: return {W::Cyrillic};
    case QChar::Script_Armenian: return {W::Armenian};
    case QChar::Script_Hebrew: return {W::Hebrew};
    case QChar::Script_Arabic: return {W::Arabic};
    case QChar::Script_Syriac: return {W::Syriac};
    case QChar::Script_Thaana: return {W::Thaana};
    case QChar::Script_Devanagari: return {W::Devanagari};
    case QChar::Script_Bengali: return {W::Bengali};
    case QChar::Script_Gurmukhi: return {W::Gurmukhi};
    case QChar::Script_Gujarati: return {W::Gujarati};
    case QChar::Script_Oriya: return {W::Oriya};
    case QChar::Script_Tamil: return {W::Tamil};
    case QChar::Script_Telugu: return {W::Telugu};
    case QChar::Script_Kannada: return {W::Kannada};
    case QChar::Script_Malayalam: return {W::Malayalam};
    case QChar::Script_Sinhala: return {W::Sinhala};
    case QChar::Script_Thai: return {W::Thai};
    case QChar::Script_Lao: return {W::Lao};
    case QChar::Script_Tibetan: return {W::Tibetan};
    case QChar::Script_Myanmar: return {W::Myanmar};
    case QChar::Script_Georgian: return {W::Georgian};
    case QChar::Script_Khmer: return {W::Khmer};
    case QChar::Script_Han: return {W::SimplifiedChinese, W::TraditionalChinese, W::Japanese, W::Korean};
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana: return {W::Japanese};
    case QChar::Script_Hangul: return {W::Korean};
    case QChar::Script_Ogham: return {W::Ogham};
    case QChar::Script_Runic: return {W::Runic};
    case QChar::Script_Nko: return {W::Nko};
    default: return {};
  }
}

const TWritingSystems& FamilyWritingSystems(const QString& family) {
  static QHash<QString, TWritingSystems> known;
  auto found = known.find(family);
  if (found == known.end()) found = known.insert(family, QFontDatabase::writingSystems(family));
  return *found;
}

// Whether the family has the letters of every one of the scripts (a family
// that is not installed has none).
bool HasLettersOf(const QString& family, const QList<QChar::Script>& scripts) {
  const TWritingSystems& has = FamilyWritingSystems(family);
  for (const QChar::Script script : scripts) {
    const TWritingSystems needed = WritingSystemsFor(script);
    if (needed.isEmpty()) continue;
    if (std::none_of(needed.begin(), needed.end(), [&has](auto w) { return has.contains(w); })) return false;
  }
  return true;
}

// The family itself when it has the letters of the scripts, else the first
// of its stand-ins (and, with widest, then the widest family) that has
// them; the family itself when none has.
QString FamilyWithLettersOf(const QString& family, const QList<QChar::Script>& scripts, bool widest) {
  if (HasLettersOf(family, scripts)) return family;
  for (const TStandIn& s : kStandIns) {
    if (family.compare(QLatin1String(s.Family), Qt::CaseInsensitive) != 0) continue;
    if (HasLettersOf(QLatin1String(s.Other), scripts)) return QLatin1String(s.Other);
  }
  if (widest && HasLettersOf(QLatin1String(kWidestFamily), scripts)) return QLatin1String(kWidestFamily);
  return family;
}

// The family itself, or the one that stands in for it in the current
// language (Russian: for the Cyrillic letters).
QString ForLanguage(const QString& family) {
  return LangIndex == 1 ? FamilyWithLettersOf(family, {QChar::Script_Cyrillic}, false) : family;
}

// The scripts of the texts' letters, each once.
QList<QChar::Script> ScriptsOf(const QStringList& texts) {
  QList<QChar::Script> scripts;
  for (const QString& text : texts)
    for (const char32_t c : text.toUcs4()) {
      const QChar::Script script = QChar::script(c);
      if (!scripts.contains(script) && !WritingSystemsFor(script).isEmpty()) scripts << script;
    }
  return scripts;
}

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
  const QList<QChar::Script> scripts = ScriptsOf(texts);
  if (scripts.isEmpty()) return font;
  // Every text drawn on a picture comes here: the choice is made once for a
  // family and the scripts (empty: the font as it is).
  QString key = font.family();
  for (const QChar::Script script : scripts) key += QLatin1Char('/') + QString::number(script);
  static QHash<QString, QString> chosenFor;
  auto found = chosenFor.constFind(key);
  if (found == chosenFor.constEnd()) {
    const QString family = QFontInfo(font).family();
    const QString chosen = FamilyWithLettersOf(family, scripts, true);
    found = chosenFor.insert(key, chosen == family ? QString() : chosen);
  }
  if (found->isEmpty()) return font;
  QFont withLetters = font;
  withLetters.setFamily(*found);
  return withLetters;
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
