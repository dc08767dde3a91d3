// A font family of the application's own whose name is one letter, made from
// an installed font file: the font database offers it as any other family.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

// Adds the font of file with the names of its family cut to their first
// letter ("D" for DejaVu Sans or DejaVu Sans Mono); the family added, empty
// when the file cannot be read or added.
inline QString AddOneLetterFamily(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  QByteArray font = file.readAll();
  const auto u16 = [&font](int at) {
    return static_cast<int>((static_cast<unsigned char>(font[at]) << 8) | static_cast<unsigned char>(font[at + 1]));
  };
  const auto u32 = [&u16](int at) { return (u16(at) << 16) | u16(at + 2); };
  for (int t = 0; t < u16(4); ++t) {
    const int entry = 12 + 16 * t;
    if (font.mid(entry, 4) != "name") continue;
    const int table = u32(entry + 8);
    for (int r = 0; r < u16(table + 2); ++r) {
      const int record = table + 6 + 12 * r;
      const int platform = u16(record), nameId = u16(record + 6);
      // Family, full name, typographic and WWS family: one character.
      if (nameId != 1 && nameId != 4 && nameId != 16 && nameId != 21) continue;
      const int length = platform == 1 ? 1 : 2;
      font[record + 8] = 0;
      font[record + 9] = static_cast<char>(length);
    }
  }
  const int id = QFontDatabase::addApplicationFontFromData(font);
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  return families.size() == 1 ? families[0] : QString();
}
