// Which font families a text's letters are really drawn in: a family that
// lacks some letters leaves them to another one, letter by letter.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QString>
#include <QTextLayout>

// The families whose glyphs draw text in font, as a painter would.
inline QSet<QString> DrawnFamilies(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QSet<QString> families;
  for (const QGlyphRun& run : layout.glyphRuns()) families.insert(run.rawFont().familyName());
  return families;
}
