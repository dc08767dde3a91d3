#include "platform/Fonts.h"

#include <QStringList>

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

}  // namespace

QString MapFontFamily(const QString& name) {
  const QString trimmed = name.trimmed();
  for (const TFontMapping& m : kFontMap)
    if (trimmed.compare(QLatin1String(m.Name), Qt::CaseInsensitive) == 0) return QLatin1String(m.Family);
  return trimmed;
}

QFont MakeFont(const QString& name, int pixelHeight, bool bold, bool italic, bool underline) {
  QFont font(MapFontFamily(name));
  font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

void InstallFontSubstitutes() {
  for (const TFontMapping& m : kFontMap) {
    const QString name = QLatin1String(m.Name);
    if (!QFont::substitutes(name).contains(QLatin1String(m.Family), Qt::CaseInsensitive))
      QFont::insertSubstitution(name, QLatin1String(m.Family));
  }
}
