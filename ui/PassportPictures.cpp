/*
 * Reads program pictures once each and draws flags and sex icons on a canvas. CountryFlag cuts one
 * flag from a continent's horizontal strip by row, and DrawCountryFlag first turns a country code
 * into continent and row.
 */
#include "ui/PassportPictures.h"

#include <QHash>

#include "base/Countries.h"
#include "platform/Resources.h"

namespace {

// A program picture, kept once read; one not found is looked for again next
// time (the resources may not be registered yet).
const QImage& ProgramPng(const QString& name) {
  static QHash<QString, QImage> cache;
  // The key includes the resource root, so a picture under another root is read anew.
  const QString key = ProgramResources + QLatin1Char('|') + name;
  if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  QImage picture;
  if (const auto bytes = ReadResource(ProgramResources, TResourceKind::Png, name)) picture.loadFromData(*bytes, "PNG");
  // A picture that is missing is answered with a shared null image, never cached, so callers test
  // isNull.
  static const QImage none;
  if (picture.isNull()) return none;
  return *cache.insert(key, picture);
}

}  // namespace

QImage CountryFlag(int continent, int row) {
  static const char* const strips[ContinentCount] = {"ILEuro", "ILAsia", "ILNAme", "ILSAme", "ILOcea", "ILAfri"};
  if (continent < 1 || continent > ContinentCount || row < 0) return QImage();
  const QImage& strip = ProgramPng(QLatin1String(strips[continent - 1]));
  // A row needs the strip to reach its right edge: row 2 needs a width of 3 * CountryFlagWidth;
  // otherwise the image is null.
  if ((row + 1) * CountryFlagWidth > strip.width() || strip.height() < CountryFlagHeight) return QImage();
  return strip.copy(row * CountryFlagWidth, 0, CountryFlagWidth, CountryFlagHeight);
}

void DrawCountryFlag(const AnsiText& code, int x, int y, TCanvas& canvas) {
  const auto c = ReadCountryCode(code);
  if (!c) return;
  const QImage flag = CountryFlag(c->Continent, c->Row);
  if (!flag.isNull()) canvas.Draw(x, y, flag);
}

void DrawSexIcon(const AnsiText& sex, int x, int y, TCanvas& canvas) {
  // Any sex other than "M", the empty one included, gets the woman's icon.
  const QImage& icon = ProgramPng(sex == "M" ? QStringLiteral("FaceMan16") : QStringLiteral("FaceWoman16"));
  if (!icon.isNull()) canvas.Draw(x, y, icon);
}
