// A font family of the application's own under a name of a test's choice,
// made from an installed font file: the font database offers it as any
// other family.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

// The font of fileName under the family name (no longer than its own): the
// names of its family in the Windows records, in UTF-16; the Macintosh
// records, which hold Latin-1 only, keep the name when they can hold it and
// otherwise name no family any more. The family added; empty when the file
// cannot be read, the name is too long or the font is refused.
inline QString AddFontFamilyNamed(const QString& fileName, const QString& name) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  QByteArray font = file.readAll();
  const auto u16 = [&font](int at) {
    return static_cast<int>((static_cast<unsigned char>(font[at]) << 8) | static_cast<unsigned char>(font[at + 1]));
  };
  const auto u32 = [&u16](int at) { return (u16(at) << 16) | u16(at + 2); };
  const auto put16 = [&font](int at, int value) {
    font[at] = static_cast<char>(value >> 8);
    font[at + 1] = static_cast<char>(value & 0xFF);
  };
  const bool latin1 = QString::fromLatin1(name.toLatin1()) == name;
  for (int t = 0; t < u16(4); ++t) {
    const int entry = 12 + 16 * t;
    if (font.mid(entry, 4) != "name") continue;
    const int table = u32(entry + 8);
    const int strings = table + u16(table + 4);
    for (int r = 0; r < u16(table + 2); ++r) {
      const int record = table + 6 + 12 * r;
      const int platform = u16(record), nameId = u16(record + 6);
      // Family, full name, typographic and WWS family.
      if (nameId != 1 && nameId != 4 && nameId != 16 && nameId != 21) continue;
      const int at = strings + u16(record + 10);
      if (platform == 1) {
        if (!latin1) {
          put16(record + 6, 256);
          continue;
        }
        const QByteArray bytes = name.toLatin1();
        if (bytes.size() > u16(record + 8)) return QString();
        font.replace(at, bytes.size(), bytes);
        put16(record + 8, static_cast<int>(bytes.size()));
      } else {
        if (2 * name.size() > u16(record + 8)) return QString();
        for (qsizetype i = 0; i < name.size(); ++i) put16(at + 2 * static_cast<int>(i), name[i].unicode());
        put16(record + 8, static_cast<int>(2 * name.size()));
      }
    }
  }
  const int id = QFontDatabase::addApplicationFontFromData(font);
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  return families.size() == 1 ? families[0] : QString();
}
