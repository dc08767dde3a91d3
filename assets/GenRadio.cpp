// The radio's picture library (ZorRadio02): the radio switched on and off,
// the volume scale in eleven steps, the frame around a station's logo, and
// the logos the example station list names.
#include <QPainter>
#include <QPainterPath>

#include "assets/GenCommon.h"
#include "assets/GenDecor.h"
#include "files/RadioFiles.h"

namespace {

// This is the library name under which every picture here is saved.
const QString kModule = QString::fromLatin1(RadioLibrary);

void Save(const std::string& name, const QImage& image) { SavePng(kModule, name, image); }

// Leaves p active on a fresh picture. Each caller must end p before returning the image, so that
// the drawing is finished.
void Begin(int w, int h, QPainter& p, QImage& image) {
  image = NewPicture(w, h);
  p.begin(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
}

// A table radio with its lamp lit green (on) or dark red (off).
QImage RadioSet(bool on) {
  QImage image;
  QPainter p;
  // Draws on a 145 by 90 picture: a rounded cabinet, a round speaker crossed by six grille lines,
  // a tuning window whose red needle sits at x 110 when on and 92 when off, and the lamp.
  Begin(145, 90, p, image);
  QLinearGradient body(0, 0, 0, 90);
  body.setColorAt(0, QColor(0xA1, 0x88, 0x7F));
  body.setColorAt(1, QColor(0x4E, 0x34, 0x2E));
  p.setBrush(body);
  p.setPen(QPen(QColor(0x2E, 0x1B, 0x14), 2));
  p.drawRoundedRect(QRectF(3, 8, 139, 78), 12, 12);
  p.setBrush(QColor(0xEF, 0xE6, 0xD0));
  p.setPen(QPen(QColor(0x3E, 0x27, 0x23), 1.2));
  p.drawEllipse(QPointF(40, 47), 26, 26);
  for (int i = 0; i < 6; ++i) p.drawLine(QPointF(20, 34 + i * 5.5), QPointF(60, 34 + i * 5.5));
  p.setBrush(on ? QColor(0xFF, 0xF3, 0xC4) : QColor(0x9E, 0x9E, 0x9E));
  p.drawRoundedRect(QRectF(78, 22, 54, 20), 3, 3);
  p.setPen(QPen(QColor(0xC6, 0x28, 0x28), 1.5));
  p.drawLine(QPointF(on ? 110 : 92, 24), QPointF(on ? 110 : 92, 40));
  // The lamp shades from white at the centre, to its colour at 40%, to a darker rim, which gives
  // it a highlight.
  QRadialGradient lamp(QPointF(105, 64), 12);
  const QColor c = on ? QColor(0x43, 0xA0, 0x47) : QColor(0xB7, 0x1C, 0x1C);
  lamp.setColorAt(0, Qt::white);
  lamp.setColorAt(0.4, c);
  lamp.setColorAt(1, c.darker(160));
  p.setBrush(lamp);
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.drawEllipse(QPointF(105, 64), 10, 10);
  p.end();
  return image;
}

// The volume scale: step bars of growing height, the first step ones lit.
QImage VolumeScale(int step) {
  QImage image;
  QPainter p;
  Begin(78, 30, p, image);
  // There are ten bars, so step 0 lights none and step 10 lights all of them. Heights run from 6
  // to 25.8 pixels, and every bar stands on y 28.
  for (int i = 0; i < 10; ++i) {
    const double h = 6 + i * 2.2;
    p.setPen(Qt::NoPen);
    // The hue of the lit bars falls by 12 per bar, from 120 for the first to 12 for the tenth.
    p.setBrush(i < step ? QColor::fromHsv(120 - i * 12, 220, 220) : QColor(0xBD, 0xBD, 0xBD));
    p.drawRect(QRectF(2 + i * 7.5, 28 - h, 5.5, h));
  }
  p.end();
  return image;
}

QImage Frame() {
  QImage image;
  QPainter p;
  Begin(180, 180, p, image);
  QLinearGradient wood(0, 0, 180, 180);
  wood.setColorAt(0, QColor(0xC8, 0x9B, 0x5E));
  wood.setColorAt(1, QColor(0x6D, 0x4C, 0x41));
  // Both shapes go into one path. Under the path's default odd-even fill, the inner square is left
  // out of the wood, and the cream square drawn next fills it.
  QPainterPath ring;
  ring.addRoundedRect(QRectF(1, 1, 178, 178), 10, 10);
  ring.addRect(QRectF(15, 15, 150, 150));
  p.setBrush(wood);
  p.setPen(QPen(QColor(0x3E, 0x27, 0x23), 2));
  p.drawPath(ring);
  p.setBrush(QColor(0xFB, 0xF3, 0xDC));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(15, 15, 150, 150));
  p.end();
  return image;
}

// A logo: a coloured disc with a sign and a word under it.
QImage Logo(const QColor& colour, const QString& sign, const QString& word) {
  QImage image;
  QPainter p;
  // The disc is centred at 75,62 with radius 48. The sign is centred in the square around the
  // disc, and the word in a band below it.
  Begin(150, 150, p, image);
  p.setBrush(colour);
  p.setPen(QPen(colour.darker(170), 3));
  p.drawEllipse(QPointF(75, 62), 48, 48);
  QFont big(QStringLiteral("DejaVu Serif"));
  big.setPixelSize(40);
  big.setBold(true);
  p.setFont(big);
  p.setPen(Qt::white);
  p.drawText(QRectF(27, 14, 96, 96), Qt::AlignCenter, sign);
  QFont small(QStringLiteral("DejaVu Sans"));
  small.setPixelSize(17);
  small.setBold(true);
  p.setFont(small);
  p.setPen(colour.darker(200));
  p.drawText(QRectF(0, 114, 150, 30), Qt::AlignCenter, word);
  p.end();
  return image;
}

}  // namespace

// Pushes two jobs: one for the radio, volume and frame pictures, one for the logos.
void AddRadioJobs(std::vector<std::function<void()>>& jobs) {
  jobs.push_back([] {
    Save("RRADIO_MAING", RadioSet(true));
    Save("RRADIO_MAINR", RadioSet(false));
    // Names are padded to two digits, giving eleven pictures from RRADIO_VOLUME00 to
    // RRADIO_VOLUME10.
    for (int step = 0; step <= 10; ++step)
      Save(QStringLiteral("RRADIO_VOLUME%1").arg(step, 2, 10, QLatin1Char('0')).toStdString(), VolumeScale(step));
    Save("RRADIO_RAMKA", Frame());
  });
  jobs.push_back([] {
    Save("RRADIO_LOGO_RADIOUN", Logo(QColor(0x78, 0x90, 0x9C), QStringLiteral("?"), QStringLiteral("Radio")));
    Save("RRADIO_LOGO_AVTORADIO", Logo(QColor(0xE5, 0x39, 0x35), QStringLiteral("A"), QStringLiteral("Moscow")));
    Save("RRADIO_LOGO_CLASSIC", Logo(QColor(0x5E, 0x35, 0xB1), QStringLiteral("\u266B"), QStringLiteral("Classic")));
    Save("RRADIO_LOGO_JAZZ", Logo(QColor(0x00, 0x89, 0x7B), QStringLiteral("\u266A"), QStringLiteral("Jazz")));
    Save("RRADIO_LOGO_NEWS", Logo(QColor(0x15, 0x65, 0xC0), QStringLiteral("N"), QStringLiteral("News")));
    Save("RRADIO_LOGO_POP", Logo(QColor(0xF5, 0x7C, 0x00), QStringLiteral("\u2605"), QStringLiteral("Pop")));
  });
}
