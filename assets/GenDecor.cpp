// Every picture of the program besides cards and backgrounds: table panels,
// stars, bubbles, frames, button caps, icons, the caption and banner
// pictures, the logo, the title animation's pictures, the menu pictures,
// the animations (GIF) and the cursors.
#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "assets/GenCards.h"
#include "assets/GenCommon.h"
#include "assets/GenDecor.h"
#include "assets/GenGif.h"
#include "base/WordsAll.h"
#include "ui/ZorCardsButton.h"

namespace {

// Turns 0xRRGGBB into an opaque colour. Example: 0x102030 gives (16, 32, 48).
QColor Hex(unsigned v) { return QColor((v >> 16) & 255, (v >> 8) & 255, v & 255); }
const QColor kGold = Hex(0xE3B94F), kGoldDark = Hex(0x9A7420), kParchment = Hex(0xFBF3DC), kInk = Hex(0x3A2A1A);

// `image` is declared before `p`, so it is constructed first and the painter can bind to it.
// Callers draw through `p` and must call `Done` once.
struct TPaint {
  QImage image;
  QPainter p;
  TPaint(int w, int h) : image(NewPicture(w, h)), p(&image) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
  }
  // Painting must end before conversion. The conversion turns the premultiplied working format
  // into straight ARGB32 for saving.
  QImage Done() {
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
  }
};

// Every picture in this file goes to the program module as png/<name>.png.
void Save(const std::string& name, const QImage& image) { SavePng(ProgramModule, name, image); }

QFont Font(const QString& family, double px, bool bold = true) {
  QFont f(family);
  // The pixel size is rounded and kept at 6 or more. Example: px 4.2 gives 6.
  f.setPixelSize(std::max(6, static_cast<int>(std::lround(px))));
  f.setBold(bold);
  return f;
}

// Text as a path, centred in r, filled with a brush and outlined.
void FancyText(QPainter& p, const QString& text, const QRectF& r, const QFont& font, const QBrush& fill,
               const QColor& outline, double outlineWidth, bool shadow) {
  // Text is laid out at the origin first; its bounds are then used to centre it in r.
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF b = path.boundingRect();
  // Text wider than r is squeezed horizontally only, and narrower text is never enlarged. Example:
  // text 125 wide in a 100-wide box gives k = 0.8.
  double k = std::min(1.0, r.width() / b.width());
  QTransform t;
  t.translate(r.center().x(), r.center().y());
  t.scale(k, 1.0);
  t.translate(-b.center().x(), -b.center().y());
  path = t.map(path);
  // Order matters: the shadow sits underneath, then the outline, then the fill. The stroke is
  // doubled in width because the fill covers its inner half, so about outlineWidth stays visible.
  if (shadow) p.fillPath(path.translated(outlineWidth, outlineWidth * 1.2), QColor(0, 0, 0, 110));
  if (outlineWidth > 0) p.strokePath(path, QPen(outline, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(path, fill);
}

QLinearGradient GoldGradient(double y0, double y1) {
  QLinearGradient g(0, y0, 0, y1);
  g.setColorAt(0, Hex(0xFFF3B0));
  // Two close stops at 0.45 and 0.55 make a sharp dark band across the middle, giving a metallic
  // look.
  g.setColorAt(0.45, Hex(0xF2C94C));
  g.setColorAt(0.55, Hex(0xD9A21E));
  g.setColorAt(1, Hex(0xFFE48A));
  return g;
}

// A framed panel: light fill, a gold double border with rounded corners.
QImage Panel(int w, int h, double scale, const QColor& fill) {
  TPaint t(w, h);
  // m keeps the outer pen inside the picture; every length follows `scale`, so the 2× variants
  // match the 1× ones.
  const double m = 1.5 * scale, r = 10 * scale;
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, fill.lighter(106));
  g.setColorAt(1, fill.darker(106));
  t.p.setBrush(g);
  t.p.setPen(QPen(kGoldDark, 2.2 * scale));
  t.p.drawRoundedRect(QRectF(m, m, w - 2 * m, h - 2 * m), r, r);
  t.p.setPen(QPen(kGold, 1.2 * scale));
  t.p.setBrush(Qt::NoBrush);
  // The inner line is inset 3.5 × scale on each side (7 × scale in total) and has a smaller corner
  // radius.
  t.p.drawRoundedRect(QRectF(m + 3.5 * scale, m + 3.5 * scale, w - 2 * m - 7 * scale, h - 2 * m - 7 * scale), r * 0.7,
                      r * 0.7);
  // Small diamonds in the corners.
  for (const QPointF c : {QPointF(m + 7 * scale, m + 7 * scale), QPointF(w - m - 7 * scale, m + 7 * scale),
                          QPointF(m + 7 * scale, h - m - 7 * scale), QPointF(w - m - 7 * scale, h - m - 7 * scale)}) {
    QPolygonF d;
    d << QPointF(c.x(), c.y() - 2.5 * scale) << QPointF(c.x() + 2.5 * scale, c.y()) << QPointF(c.x(), c.y() + 2.5 * scale)
      << QPointF(c.x() - 2.5 * scale, c.y());
    // Pen and brush are reset on each pass because the diamonds need no outline and a different
    // brush from the frame.
    t.p.setPen(Qt::NoPen);
    t.p.setBrush(kGoldDark);
    t.p.drawPolygon(d);
  }
  return t.Done();
}

QImage SeatPanel(double s) {
  // Example: s = 2 gives 310 by 190. The well rectangles below are in 1× units and are scaled
  // here.
  const int w = static_cast<int>(155 * s), h = static_cast<int>(95 * s);
  QImage image = Panel(w, h, s, Hex(0xFFF8E6));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Wells for the star, the score, the contract star, the turn, the value and
  // the tricks.
  const QRectF parts[] = {{15, 15, 30, 31}, {45, 15, 65, 31}, {110, 15, 30, 31}, {15, 50, 35, 31}, {55, 50, 45, 31}, {105, 50, 35, 31}};
  for (const QRectF& r : parts) {
    // Each well is scaled, then inset 1.5 × s on every side. Example: s = 2 turns {15, 15, 30, 31}
    // into (33, 33, 54, 56).
    const QRectF q(r.x() * s + 1.5 * s, r.y() * s + 1.5 * s, r.width() * s - 3 * s, r.height() * s - 3 * s);
    p.setPen(QPen(Hex(0xE2CF9E), 1 * s));
    p.setBrush(Hex(0xFFFDF5));
    p.drawRoundedRect(q, 4 * s, 4 * s);
  }
  p.end();
  return image;
}

QImage Star(int size, const QColor& c, bool small) {
  TPaint t(size, size);
  // The centre is lowered by 3% of the size so the star looks centred rather than top-heavy.
  const QPointF centre(size / 2.0, size / 2.0 + size * 0.03);
  const QPainterPath star = StarPath(centre, size * 0.48, small ? 0.45 : 0.5);
  QRadialGradient g(QPointF(size * 0.42, size * 0.38), size * 0.6);
  g.setColorAt(0, c.lighter(150));
  g.setColorAt(1, c.darker(115));
  t.p.fillPath(star, g);
  // The outline grows with size but never drops below one pixel.
  t.p.strokePath(star, QPen(c.darker(170), std::max(1.0, size / 30.0)));
  return t.Done();
}

QImage Bubble(int w, int h, const QColor& c) {
  TPaint t(w, h);
  // s scales everything from a 20-pixel reference height, so the 40-high variants are exact
  // doubles.
  const double s = h / 20.0;
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, c.lighter(140));
  g.setColorAt(0.5, c);
  g.setColorAt(1, c.darker(130));
  t.p.setBrush(g);
  t.p.setPen(QPen(c.darker(170), 1.0 * s));
  // A corner radius of 0.45 × h makes the ends nearly round, giving a pill shape.
  t.p.drawRoundedRect(QRectF(0.75 * s, 0.75 * s, w - 1.5 * s, h - 1.5 * s), h * 0.45, h * 0.45);
  t.p.setPen(Qt::NoPen);
  t.p.setBrush(QColor(255, 255, 255, 70));
  // A translucent white strip across the upper third acts as a highlight.
  t.p.drawRoundedRect(QRectF(h * 0.4, 2 * s, w - h * 0.8, h * 0.32), h * 0.16, h * 0.16);
  return t.Done();
}

QImage HandPicture(int w, int h, bool up) {
  TPaint t(w, h);
  t.p.save();
  // The downward variant turns 180° about the centre: it moves to the far corner first, then
  // rotates.
  if (!up) {
    t.p.translate(w, h);
    t.p.rotate(180);
  }
  // The hand is drawn in 20 × 30 design units, so the small and large sizes share one drawing.
  t.p.scale(w / 20.0, h / 30.0);
  // A pointing hand: a cuff, the fist and a raised forefinger.
  QPainterPath hand;
  hand.addRoundedRect(QRectF(7.5, 2, 4.5, 14), 2.2, 2.2);
  hand.addRoundedRect(QRectF(4, 12, 13, 10), 3.5, 3.5);
  hand.addRoundedRect(QRectF(12, 9, 4.5, 6), 2, 2);
  hand = hand.simplified();
  t.p.fillPath(hand, Hex(0xFBD9B4));
  t.p.strokePath(hand, QPen(Hex(0x8A5A2B), 0.9));
  t.p.fillRect(QRectF(4.5, 22, 12, 6), Hex(0x2E5EAA));
  t.p.setPen(QPen(Hex(0x1B3A6E), 0.8));
  t.p.drawRect(QRectF(4.5, 22, 12, 6));
  t.p.restore();
  return t.Done();
}

QImage ScoreSheet() {
  TPaint t(200, 200);
  QPainter& p = t.p;
  p.setBrush(QColor(255, 253, 240, 235));
  p.setPen(QPen(Hex(0x6D5A3A), 1.4));
  p.drawRoundedRect(QRectF(1, 1, 198, 198), 6, 6);
  // The lines run between the places where the table writes its figures
  // (whists in the outer band, the pool in the middle one, the mountain
  // inside), so no figure stands on a line.
  p.setPen(QPen(Hex(0x2F5597), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(40, 50, 120, 114));   // whists outside, pool inside
  p.drawRect(QRectF(66, 87, 68, 53));     // mountain inside
  const QPointF c(100, 112);
  // Three rays run from the centre (100, 112) to the top middle and the two bottom corners. A
  // small disc then covers the point where they meet.
  for (const QPointF& q : {QPointF(100, 1), QPointF(1, 199), QPointF(199, 199)}) p.drawLine(c, q);
  p.setBrush(QColor(255, 253, 240));
  p.drawEllipse(c, 3, 3);
  // Faint ruled lines, as on a score pad.
  p.setPen(QPen(QColor(120, 160, 210, 60), 0.8));
  // Short rules appear only in the left margin.
  for (int y = 12; y < 200; y += 12) p.drawLine(QPointF(6, y), QPointF(26, y));
  return t.Done();
}

QImage Scroll(int w, int h) {
  TPaint t(w, h);
  QPainter& p = t.p;
  // `roll` (5% of the height) sets both the roller thickness and how far the paper is inset top
  // and bottom.
  const double roll = h * 0.05;
  QLinearGradient g(0, 0, w, 0);
  g.setColorAt(0, Hex(0xEBD9AE));
  g.setColorAt(0.5, kParchment);
  g.setColorAt(1, Hex(0xEBD9AE));
  p.fillRect(QRectF(w * 0.04, roll, w * 0.92, h - 2 * roll), g);
  for (int i = 0; i < 30; ++i) {
    // Blotch positions come from `Hash01` with a fixed seed, so the scroll is identical on every
    // run.
    const double x = w * (0.05 + 0.9 * Hash01(i, 0, 7)), y = h * (0.1 + 0.8 * Hash01(i, 1, 7));
    QRadialGradient b(QPointF(x, y), w * 0.08);
    b.setColorAt(0, QColor(160, 120, 60, 25));
    b.setColorAt(1, QColor(160, 120, 60, 0));
    p.fillRect(QRectF(0, 0, w, h), b);
  }
  // The rollers are drawn last so they overlap the paper's top and bottom edges.
  for (double y : {roll, h - roll}) {
    QLinearGradient rg(0, y - roll, 0, y + roll);
    rg.setColorAt(0, Hex(0xC9A86A));
    rg.setColorAt(0.5, Hex(0xF6E7C1));
    rg.setColorAt(1, Hex(0xA9824A));
    p.setBrush(rg);
    p.setPen(QPen(Hex(0x7A5A2A), 1.2));
    p.drawRoundedRect(QRectF(0.5, y - roll + 0.5, w - 1, 2 * roll - 1), roll, roll);
  }
  return t.Done();
}

QImage Caption(const QString& text, int w, int h, const QColor& base) {
  TPaint t(w, h);
  FancyText(t.p, text, QRectF(w * 0.04, 0, w * 0.92, h), Font(QStringLiteral("DejaVu Serif"), h * 0.72), GoldGradient(h * 0.15, h * 0.85),
            base, h * 0.035, true);
  return t.Done();
}

QImage Banner(const QString& text, int w, int h, const QColor& c) {
  TPaint t(w, h);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, c.lighter(135));
  g.setColorAt(1, c.darker(120));
  QPainterPath ribbon;
  // Both ends are notched inward by 6% of the width at mid-height.
  ribbon.moveTo(0, h * 0.15);
  ribbon.lineTo(w * 0.06, h * 0.5);
  ribbon.lineTo(0, h * 0.85);
  ribbon.lineTo(w, h * 0.85);
  ribbon.lineTo(w * 0.94, h * 0.5);
  ribbon.lineTo(w, h * 0.15);
  ribbon.closeSubpath();
  t.p.fillPath(ribbon, g);
  t.p.strokePath(ribbon, QPen(kGold, h * 0.04));
  FancyText(t.p, text, QRectF(w * 0.1, h * 0.15, w * 0.8, h * 0.7), Font(QStringLiteral("DejaVu Serif"), h * 0.46),
            QBrush(Hex(0xFFF6D0)), c.darker(200), h * 0.02, false);
  return t.Done();
}

QImage Logo(int size) {
  TPaint t(size, size);
  QPainter& p = t.p;
  // s maps a 64-unit design to the requested size. Example: 48 gives s = 0.75.
  const double s = size / 64.0;
  QRadialGradient g(QPointF(size * 0.4, size * 0.35), size * 0.6);
  g.setColorAt(0, Hex(0x2E8B57));
  g.setColorAt(1, Hex(0x0E4A2A));
  p.setBrush(g);
  p.setPen(QPen(kGold, 2.5 * s));
  p.drawEllipse(QPointF(size / 2.0, size / 2.0), size * 0.46, size * 0.46);
  // Three fanned cards with hearts, spades and diamonds.
  for (int i = 0; i < 3; ++i) {
    p.save();
    // All three cards pivot about a point low in the picture, at −22°, 0° and +22°, so they fan
    // upward.
    p.translate(size / 2.0, size * 0.78);
    p.rotate(-22 + 22 * i);
    const QRectF card(-9 * s, -38 * s, 18 * s, 26 * s);
    p.setBrush(Hex(0xFFFDF6));
    p.setPen(QPen(Hex(0x555555), 0.8 * s));
    p.drawRoundedRect(card, 2.5 * s, 2.5 * s);
    // Maps i to suits: i = 0 hearts, i = 1 spades, i = 2 diamonds.
    const int suit = i == 0 ? 0 : i == 1 ? 3 : 1;
    p.translate(card.center());
    // The scale is applied after moving to the card centre, so the unit suit shape spans 11 × s
    // pixels there.
    p.scale(11 * s, 11 * s);
    p.fillPath(SuitShape(suit, TPipKind::French), suit == 3 ? QColor(20, 20, 24) : QColor(200, 16, 32));
    p.restore();
  }
  return t.Done();
}

// The title screen's two logos flank the version line: the emblem lies in
// the lower part of the picture, clear of the credit line above it.
QImage TitleLogo() {
  TPaint t(44, 64);
  // A 40-pixel emblem in a 44 × 64 picture at (2, 24) leaves 2 pixels at each side, 24 above and
  // none below.
  t.p.drawImage(2, 24, Logo(40));
  return t.Done();
}

QImage TitleMedal(int suit) {
  TPaint t(40, 40);
  QRadialGradient g(QPointF(16, 14), 26);
  g.setColorAt(0, Qt::white);
  g.setColorAt(1, Hex(0xE9E1C8));
  t.p.setBrush(g);
  t.p.setPen(QPen(kGoldDark, 2));
  t.p.drawEllipse(QPointF(20, 20), 18, 18);
  t.p.translate(20, 21);
  t.p.scale(22, 22);
  // Suits 0 and 1 (hearts, diamonds) are red; 2 and 3 are black.
  t.p.fillPath(SuitShape(suit, TPipKind::French), suit < 2 ? QColor(200, 16, 32) : QColor(20, 20, 24));
  return t.Done();
}

QImage Figure(int k) {
  // The small figures of the menu's side animation: the four suits and two
  // card backs, each 20 by 30.
  TPaint t(20, 30);
  // k 0..3 draw a suit; 4 draws a blue back and 5 a red one.
  if (k < 4) {
    t.p.translate(10, 15);
    t.p.scale(17, 17);
    t.p.fillPath(SuitShape(k, TPipKind::French), k < 2 ? QColor(230, 30, 40) : QColor(15, 15, 20));
  } else {
    t.p.setBrush(k == 4 ? Hex(0x1F4E9E) : Hex(0xA8202A));
    t.p.setPen(QPen(Qt::white, 1.5));
    t.p.drawRoundedRect(QRectF(2, 2, 16, 26), 2.5, 2.5);
  }
  return t.Done();
}

QImage FannedCards(bool faces) {
  TPaint t(160, 200);
  const int cards = 5;
  for (int i = 0; i < cards; ++i) {
    t.p.save();
    t.p.translate(80, 175);
    // Five cards are rotated −36° to +36° in 18° steps about (80, 175).
    t.p.rotate(-36 + 18 * i);
    // For faces, i = 0..3 give rank 8 and i = 4 gives rank 7. Suits are i % 4, so 0, 1, 2, 3, 0.
    // For backs, the cards use backs 1..5.
    const QImage card = faces ? DrawFace(0, 8 - (i == 4 ? 1 : 0) - i % 4 * 0, i % 4, 69, 94, false)
                              : DrawBack(0, 1 + i, 69, 94, false);
    // The 69 × 94 card is drawn from 150 to 56 above the pivot, centred on the rotation axis.
    t.p.drawImage(QPointF(-34.5, -150), card);
    t.p.restore();
  }
  return t.Done();
}

QImage Icon(int size, const std::function<void(QPainter&, double)>& draw) {
  TPaint t(size, size);
  // s = size / 48, so every icon drawer below works in 48-unit coordinates.
  draw(t.p, size / 48.0);
  return t.Done();
}

void Disc(QPainter& p, double s, const QColor& c) {
  QRadialGradient g(QPointF(18 * s, 15 * s), 30 * s);
  g.setColorAt(0, c.lighter(150));
  g.setColorAt(1, c.darker(120));
  p.setBrush(g);
  p.setPen(QPen(c.darker(170), 1.5 * s));
  p.drawEllipse(QPointF(24 * s, 24 * s), 22 * s, 22 * s);
}

QImage Lamp(const QColor& c) {
  TPaint t(24, 24);
  QRadialGradient g(QPointF(9, 8), 14);
  g.setColorAt(0, Qt::white);
  g.setColorAt(0.35, c.lighter(130));
  g.setColorAt(1, c.darker(140));
  t.p.setBrush(g);
  t.p.setPen(QPen(QColor(60, 60, 60), 1));
  t.p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
  return t.Done();
}

QImage Flag(int lang, int w, int h) {
  TPaint t(w, h);
  QPainter& p = t.p;
  // Antialiasing is off at widths of 20 or less, so the 16-pixel flags keep hard stripe edges.
  p.setRenderHint(QPainter::Antialiasing, w > 20);
  if (lang == 1) {
    p.fillRect(QRectF(0, 0, w, h / 3.0), Qt::white);
    p.fillRect(QRectF(0, h / 3.0, w, h / 3.0), Hex(0x0039A6));
    // The last band's height is h − 2h/3, so the three bands cover the full height without a gap.
    p.fillRect(QRectF(0, 2 * h / 3.0, w, h - 2 * h / 3.0), Hex(0xD52B1E));
  } else if (lang == 2) {
    p.fillRect(QRectF(0, 0, w, h / 3.0), Qt::black);
    p.fillRect(QRectF(0, h / 3.0, w, h / 3.0), Hex(0xDD0000));
    p.fillRect(QRectF(0, 2 * h / 3.0, w, h - 2 * h / 3.0), Hex(0xFFCE00));
  } else {
    p.fillRect(QRectF(0, 0, w, h), Hex(0x012169));
    const double k = h / 30.0;
    p.setPen(QPen(Qt::white, 6 * k));
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(w, 0), QPointF(0, h));
    p.setPen(QPen(Hex(0xC8102E), 2 * k));
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(w, 0), QPointF(0, h));
    p.fillRect(QRectF(w / 2.0 - 5 * k, 0, 10 * k, h), Qt::white);
    p.fillRect(QRectF(0, h / 2.0 - 5 * k, w, 10 * k), Qt::white);
    p.fillRect(QRectF(w / 2.0 - 3 * k, 0, 6 * k, h), Hex(0xC8102E));
    p.fillRect(QRectF(0, h / 2.0 - 3 * k, w, 6 * k), Hex(0xC8102E));
  }
  p.setPen(QPen(QColor(0, 0, 0, 120), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
  return t.Done();
}

// ---- Animations ---------------------------------------------------------------------------

void SaveGif(const std::string& name, int w, int h, int frames, int delayMs,
             const std::function<void(QPainter&, int frame, int w, int h)>& draw, bool loop = true) {
  // Each frame gets a fresh transparent canvas, so nothing carries over between frames.
  std::vector<QImage> images;
  for (int f = 0; f < frames; ++f) {
    TPaint t(w, h);
    draw(t.p, f, w, h);
    images.push_back(t.Done());
  }
  WriteModuleFile(ProgramModule, QStringLiteral("gif/") + QString::fromStdString(name) + QStringLiteral(".gif"),
                  EncodeGif(images, delayMs, loop));
}

// A card turning over and over: the back narrows, the face widens.
void TurningCard(QPainter& p, int f, int frames, QRectF box, int rank, int suit) {
  // One full turn per `frames`. The face shows while cos is negative, roughly the middle half.
  // With 24 frames, frames 7..17 show the face and frames 0..5 and 19..23 the back.
  const double phase = 2 * M_PI * f / frames;
  const double k = std::cos(phase);
  const bool face = k < 0;
  const int cw = static_cast<int>(box.width()), ch = static_cast<int>(box.height());
  // With f below `frames` the back index is 1. GifMenu2 passes f + 12, so from its frame 12 on, f
  // / frames = 1 and back 2 is used.
  const QImage card = face ? DrawFace(0, rank, suit, cw, ch, false) : DrawBack(0, 1 + (f / frames) % 7, cw, ch, false);
  p.save();
  p.translate(box.center());
  // The width factor is |cos|, kept at 0.04 or more so the card never collapses to nothing.
  p.scale(std::max(0.04, std::abs(k)), 1.0);
  p.drawImage(QPointF(-cw / 2.0, -ch / 2.0), card);
  p.restore();
}

void Sparkles(QPainter& p, int f, int w, int h, int seed, const QColor& c) {
  for (int i = 0; i < 10; ++i) {
    // Each of the 10 sparkles has its own phase offset; `life` advances 0.08 per frame and wraps
    // at 1.
    const double life = std::fmod(f * 0.08 + Hash01(i, 0, seed), 1.0);
    const QPointF q(w * Hash01(i, 1, seed), h * (1.0 - life) * Hash01(i, 2, seed) + h * 0.1);
    // Radius and alpha follow sin(life × π), so each sparkle grows and fades in, then shrinks and
    // fades out, as it rises.
    const double r = 3 + 4 * std::sin(life * M_PI);
    p.fillPath(StarPath(q, r, 0.35, 4), QColor(c.red(), c.green(), c.blue(), static_cast<int>(255 * std::sin(life * M_PI))));
  }
}

void AddAnimations(std::vector<std::function<void()>>& jobs) {
  // Each `push_back` is one job, so the GIFs inside one lambda are written one after another on a
  // single thread.
  jobs.push_back([] {
    SaveGif("GifMenu1", 160, 200, 24, 90, [](QPainter& p, int f, int w, int h) {
      TurningCard(p, f, 24, QRectF(34, 40, 92, 125), 8, 3);
      Sparkles(p, f, w, h, 1, kGold);
    });
    SaveGif("GifMenu2", 160, 200, 24, 90, [](QPainter& p, int f, int w, int h) {
      // The 12-frame offset is half a turn, so the two menu cards show opposite sides at the same
      // moment.
      TurningCard(p, f + 12, 24, QRectF(34, 40, 92, 125), 8, 0);
      Sparkles(p, f, w, h, 2, kGold);
    });
  });
  jobs.push_back([] {
    SaveGif("GPw", 180, 100, 20, 100, [](QPainter& p, int f, int w, int h) {
      // A key that turns.
      p.save();
      p.translate(w / 2.0, h / 2.0);
      // A negative scale mirrors the key, so it appears to spin about its vertical axis.
      p.scale(std::cos(2 * M_PI * f / 20), 1);
      QPainterPath key;
      key.addEllipse(QPointF(-40, 0), 18, 18);
      key.addRect(QRectF(-24, -5, 70, 10));
      key.addRect(QRectF(30, 5, 6, 14));
      key.addRect(QRectF(40, 5, 6, 10));
      QPainterPath hole;
      hole.addEllipse(QPointF(-40, 0), 7, 7);
      // The key's parts are merged first so the hole can be cut through the bow as one shape.
      p.fillPath(key.simplified().subtracted(hole), GoldGradient(-20, 20));
      p.strokePath(key.simplified().subtracted(hole), QPen(kGoldDark, 1.5));
      p.restore();
      Sparkles(p, f, w, h, 3, Hex(0xFFF2A0));
    });
    SaveGif("GOpt", 90, 120, 40, 80, [](QPainter& p, int f, int w, int h) {
      // Two cogs turning together.
      for (int g = 0; g < 2; ++g) {
        p.save();
        p.translate(g ? 56 : 34, g ? 78 : 42);
        // The cogs turn in opposite directions at 9° per frame. 40 frames make 360°, so the loop
        // is seamless; the 15° offset lines up their teeth.
        p.rotate((g ? -1 : 1) * f * 9.0 + g * 15);
        // Ten points with inner ratio 0.78 give shallow teeth, turning the star into a gear
        // outline.
        QPainterPath cog = StarPath(QPointF(0, 0), g ? 24 : 28, 0.78, 10);
        QPainterPath hole;
        hole.addEllipse(QPointF(0, 0), 7, 7);
        p.fillPath(cog.subtracted(hole), g ? Hex(0x8AA0B8) : Hex(0xC0A060));
        p.strokePath(cog.subtracted(hole), QPen(QColor(50, 50, 60), 1.2));
        p.restore();
      }
      (void)w;
      (void)h;
    });
    SaveGif("GGenCount", 100, 90, 20, 90, [](QPainter& p, int f, int w, int h) {
      // Counting bars that rise in turn.
      for (int i = 0; i < 5; ++i) {
        // Each bar swings between 0.3 and 0.9 of the usable height, phase-shifted 0.15 per bar.
        const double level = 0.3 + 0.6 * std::abs(std::sin(M_PI * (f / 20.0 + i * 0.15)));
        const QRectF bar(10 + i * 17, h - 8 - level * (h - 20), 13, level * (h - 20));
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0, Hex(0x7FD36E));
        g.setColorAt(1, Hex(0x2E7D32));
        p.fillRect(bar, g);
      }
      p.setPen(QPen(QColor(60, 60, 60), 1.5));
      p.drawLine(QPointF(5, h - 7), QPointF(w - 5, h - 7));
    });
  });
  jobs.push_back([] {
    const auto trophy = [](QPainter& p, int f, int w, int h, const QColor& metal, int stopAt) {
      // The frame index is frozen at `stopAt`, so the trophy holds still for the last frames of
      // the non-looping GIF.
      const int g = std::min(f, stopAt);
      // The cup rises for 12 frames and then stays up; sparkles start at the same frame.
      const double rise = std::min(1.0, g / 12.0);
      p.save();
      p.translate(w / 2.0, h * 0.95 - rise * h * 0.25);
      QPainterPath cup;
      cup.moveTo(-28, -110);
      cup.cubicTo(-28, -60, -10, -50, -6, -45);
      cup.lineTo(-6, -25);
      cup.lineTo(-20, -18);
      cup.lineTo(20, -18);
      cup.lineTo(6, -25);
      cup.lineTo(6, -45);
      cup.cubicTo(10, -50, 28, -60, 28, -110);
      cup.closeSubpath();
      QLinearGradient mg(-28, 0, 28, 0);
      mg.setColorAt(0, metal.darker(130));
      mg.setColorAt(0.4, metal.lighter(160));
      mg.setColorAt(1, metal.darker(120));
      p.fillPath(cup, mg);
      p.strokePath(cup, QPen(metal.darker(200), 1.2));
      p.setPen(QPen(metal.darker(140), 3));
      p.drawArc(QRectF(-42, -108, 22, 30), 90 * 16, 180 * 16);
      p.drawArc(QRectF(20, -108, 22, 30), 270 * 16, 180 * 16);
      p.restore();
      if (f >= 12) Sparkles(p, f, w, h / 2, 4, Hex(0xFFF2A0));
    };
    // The capture is by reference; `trophy` outlives the calls because `SaveGif` runs
    // synchronously.
    SaveGif("GEndBest", 100, 200, 30, 90, [&](QPainter& p, int f, int w, int h) { trophy(p, f, w, h, kGold, 25); }, false);
    SaveGif("GEndGood", 100, 200, 30, 90, [&](QPainter& p, int f, int w, int h) { trophy(p, f, w, h, Hex(0xC0C8D0), 24); }, false);
    SaveGif("GEndBads", 100, 200, 12, 140, [](QPainter& p, int f, int w, int h) {
      // A rain cloud.
      p.setPen(Qt::NoPen);
      p.setBrush(Hex(0x8A94A6));
      for (const auto& [x, y, r] : {std::tuple{30.0, 60.0, 18.0}, {52.0, 50.0, 24.0}, {74.0, 62.0, 17.0}})
        p.drawEllipse(QPointF(x, y), r, r);
      p.drawRect(QRectF(30, 60, 44, 18));
      p.setPen(QPen(Hex(0x4A7BD0), 2, Qt::SolidLine, Qt::RoundCap));
      for (int i = 0; i < 8; ++i) {
        // Drops fall 9 pixels per frame and wrap through a 100-pixel band starting at y = 85.
        const double y = 85 + std::fmod(f * 9 + i * 23, 100.0);
        const double x = 28 + (i * 37) % 50;
        p.drawLine(QPointF(x, y), QPointF(x - 3, y + 8));
      }
      (void)w;
      (void)h;
    });
    SaveGif("GTopTen", 240, 120, 24, 90, [](QPainter& p, int f, int w, int h) {
      for (int i = 0; i < 3; ++i) {
        // Only the positive half of the sine is used, so each star rests, hops up to 14 pixels and
        // lands, one after another.
        const double hop = std::max(0.0, std::sin(2 * M_PI * (f / 24.0 - i / 3.0))) * 14;
        // (2 − |i − 1|) makes the middle step tallest. Example: heights 48, 66, 48 for i = 0, 1,
        // 2.
        const QRectF step(40 + i * 56, h - 30 - (2 - std::abs(i - 1)) * 18, 52, 30 + (2 - std::abs(i - 1)) * 18);
        p.fillRect(step, i == 1 ? kGold : Hex(0xC0C8D0));
        p.fillPath(StarPath(QPointF(step.center().x(), step.top() - 16 - hop), 13), i == 1 ? Hex(0xFFD54F) : Hex(0xB0BEC5));
      }
      (void)w;
    });
  });
  jobs.push_back([] {
    for (int red = 0; red < 2; ++red)
      SaveGif(red ? "GSirenaR" : "GSirenaB", 30, 33, 8, 90, [red](QPainter& p, int f, int w, int h) {
        const QColor c = red ? Hex(0xE53935) : Hex(0x1E88E5);
        // The light is on in frames 0, 1, 4 and 5 of the 8.
        const bool on = f % 4 < 2;
        p.setBrush(Hex(0x444444));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(5, h - 8, w - 10, 6));
        QRadialGradient g(QPointF(w / 2.0, 14), 14);
        g.setColorAt(0, on ? Qt::white : c.lighter(120));
        g.setColorAt(1, on ? c.lighter(130) : c.darker(140));
        p.setBrush(g);
        // The chord keeps the top half of a 44-high ellipse, forming a dome on the base.
        p.drawChord(QRectF(6, 4, w - 12, 44), 0, 180 * 16);
        if (on) {
          p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
          p.drawLine(QPointF(2, 6), QPointF(6, 10));
          p.drawLine(QPointF(w - 2, 6), QPointF(w - 6, 10));
        }
      });
    SaveGif("GAbout1", 130, 28, 16, 100, [](QPainter& p, int f, int w, int h) {
      for (int i = 0; i < 4; ++i) {
        const double y = h / 2.0 + 6 * std::sin(2 * M_PI * (f / 16.0 + i / 4.0));
        p.save();
        p.translate(20 + i * 30, y);
        p.scale(18, 18);
        p.fillPath(SuitShape(i, TPipKind::French), i < 2 ? QColor(200, 16, 32) : QColor(20, 20, 24));
        p.restore();
      }
      (void)w;
    });
    SaveGif("GAbout2", 35, 35, 12, 100, [](QPainter& p, int f, int w, int h) {
      // An envelope that bobs.
      const double y = 4 + 3 * std::sin(2 * M_PI * f / 12);
      p.setBrush(Qt::white);
      p.setPen(QPen(QColor(80, 80, 80), 1.2));
      p.drawRect(QRectF(4, y + 6, w - 8, h - 18));
      p.drawLine(QPointF(4, y + 6), QPointF(w / 2.0, y + 18));
      p.drawLine(QPointF(w - 4, y + 6), QPointF(w / 2.0, y + 18));
    });
    SaveGif("GHistory", 70, 70, 16, 100, [](QPainter& p, int f, int w, int h) {
      // A book whose pages turn.
      p.setBrush(Hex(0x8D2B2B));
      p.setPen(QPen(Hex(0x4A1010), 1.2));
      p.drawRoundedRect(QRectF(6, 16, w - 12, h - 26), 3, 3);
      p.setBrush(Hex(0xFFF8E6));
      p.drawRect(QRectF(10, 18, w / 2.0 - 10, h - 32));
      p.drawRect(QRectF(w / 2.0, 18, w / 2.0 - 10, h - 32));
      // k runs from 1 toward −1 over 16 frames, so the third page's width goes from a full right
      // page through zero to negative. The page appears to swing across the spine.
      const double k = std::cos(M_PI * (f % 16) / 16.0);
      p.drawRect(QRectF(w / 2.0, 18, (w / 2.0 - 10) * k, h - 32));
    });
    SaveGif("GWait", 100, 39, 12, 90, [](QPainter& p, int f, int w, int h) {
      for (int i = 0; i < 5; ++i) {
        // Two neighbouring dots are lit, the current index and the one before it, so the light
        // moves along the row.
        const bool lit = i == f % 5 || i == (f + 4) % 5;
        p.setBrush(lit ? kGold : Hex(0xB0B0B0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(18 + i * 16, h / 2.0), lit ? 6 : 4.5, lit ? 6 : 4.5);
      }
      (void)w;
    });
  });
}

// ---- Cursors ---------------------------------------------------------------------------------

void SaveCursor(const std::string& name, int frames, int delayMs, QPoint hot,
                const std::function<void(QPainter&, int)>& draw) {
  // Frames sit side by side in one strip, 32 pixels each. The clip keeps each frame's drawing
  // inside its own cell.
  QImage strip = NewPicture(32 * frames, 32);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  for (int f = 0; f < frames; ++f) {
    p.save();
    p.translate(32 * f, 0);
    p.setClipRect(0, 0, 32, 32);
    draw(p, f);
    p.restore();
  }
  p.end();
  QImage out = strip.convertToFormat(QImage::Format_ARGB32);
  // The hot spot, frame count and delay are stored as PNG text entries in the file.
  out.setText(QStringLiteral("HotX"), QString::number(hot.x()));
  out.setText(QStringLiteral("HotY"), QString::number(hot.y()));
  out.setText(QStringLiteral("Frames"), QString::number(frames));
  out.setText(QStringLiteral("DelayMs"), QString::number(delayMs));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  out.save(&buffer, "PNG");
  WriteModuleFile(ProgramModule, QStringLiteral("cursors/") + QString::fromStdString(name) + QStringLiteral(".png"), bytes);
}

void AddCursors(std::vector<std::function<void()>>& jobs) {
  jobs.push_back([] {
    // The hot spot (1, 1) is the arrow's tip.
    SaveCursor("CURARROW", 1, 0, QPoint(1, 1), [](QPainter& p, int) {
      QPolygonF a;
      a << QPointF(1, 1) << QPointF(1, 22) << QPointF(6.5, 17) << QPointF(10.5, 26) << QPointF(14, 24.5)
        << QPointF(10, 16) << QPointF(17, 16);
      p.setBrush(Hex(0xFFF7D6));
      p.setPen(QPen(Hex(0x5A2A00), 1.3));
      p.drawPolygon(a);
      p.fillPath(StarPath(QPointF(5, 12), 2.2), Hex(0xC62828));
    });
    SaveCursor("CURHAND", 6, 110, QPoint(12, 1), [](QPainter& p, int f) {
      p.save();
      p.translate(0, 1.2 * std::sin(2 * M_PI * f / 6));
      p.scale(1.2, 1.05);
      QPainterPath hand;
      hand.addRoundedRect(QRectF(8, 0.5, 4.5, 14), 2.2, 2.2);
      hand.addRoundedRect(QRectF(4, 11, 14, 12), 3.5, 3.5);
      hand.addRoundedRect(QRectF(13, 8, 4.5, 6), 2, 2);
      hand = hand.simplified();
      p.fillPath(hand, Hex(0xFFF2DE));
      p.strokePath(hand, QPen(Hex(0x3A2410), 1.0));
      p.restore();
    });
    // 45° per frame over 8 frames makes one full turn, so the loop is seamless.
    SaveCursor("CURWAIT", 8, 90, QPoint(16, 16), [](QPainter& p, int f) {
      p.translate(16, 16);
      p.rotate(f * 45.0);
      for (int s = 0; s < 4; ++s) {
        p.save();
        p.rotate(90.0 * s);
        p.translate(0, -9);
        p.scale(10, 10);
        p.fillPath(SuitShape(s, TPipKind::French), s < 2 ? QColor(210, 20, 30) : QColor(20, 20, 24));
        p.restore();
      }
    });
    SaveCursor("CUREDIT", 4, 250, QPoint(16, 16), [](QPainter& p, int f) {
      p.setPen(QPen(f < 2 ? Hex(0x1A1A1A) : Hex(0x7A1A1A), 1.6));
      p.drawLine(QPointF(16, 6), QPointF(16, 26));
      p.drawLine(QPointF(12, 6), QPointF(20, 6));
      p.drawLine(QPointF(12, 26), QPointF(20, 26));
    });
  });
}

}  // namespace

void AddDecorJobs(std::vector<std::function<void()>>& jobs) {
  jobs.push_back([] {
    // GFree is a 2 × 2 fully transparent picture.
    QImage blank(2, 2, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    Save("GFree", blank);
    const THeightSB heights[] = {D30, D45, D60};
    const char* const names[] = {"R29", "R44", "R59"};
    for (int i = 0; i < 3; ++i) {
      // Each height gets a left and a right cap: the `false` flag gives _L and the `true` flag
      // gives _R.
      Save(std::string(names[i]) + "_L", ButtonCap(heights[i], false));
      Save(std::string(names[i]) + "_R", ButtonCap(heights[i], true));
    }
    Save("Logo", TitleLogo());
    for (int s = 0; s < 4; ++s) Save("TitleAnim" + std::to_string(s), TitleMedal(s));
    for (int k = 0; k < 6; ++k) Save("Figure" + std::to_string(k), Figure(k));
    Save("Hand_Up", HandPicture(40, 60, true));
    Save("Hand_Down", HandPicture(40, 60, false));
    Save("Hand_UpSm", HandPicture(20, 30, true));
    Save("Hand_DownSm", HandPicture(20, 30, false));
  });
  jobs.push_back([] {
    Save("RamkaBBSm", Panel(120, 150, 1, Hex(0xF3F7FF)));
    Save("RamkaBBBg", Panel(240, 300, 2, Hex(0xF3F7FF)));
    Save("RamkaERSm", Panel(130, 90, 1, Hex(0xFFFBEF)));
    Save("RamkaERBg", Panel(260, 180, 2, Hex(0xFFFBEF)));
    Save("TabloSm", SeatPanel(1));
    Save("TabloBg", SeatPanel(2));
    Save("ZvezdaA", Star(50, Hex(0xB2EBF2), false));
    Save("ZvezdaV", Star(50, Hex(0xE1BEE7), false));
    Save("ZvezdaBSm", Star(25, Hex(0x42A5F5), true));
    Save("ZvezdaRSm", Star(25, Hex(0xE53935), true));
    Save("ZvezdaVSm", Star(25, Hex(0xAB47BC), true));
    Save("ZvezdaYSm", Star(25, Hex(0xFDD835), true));
    const std::pair<const char*, unsigned> bubbles[] = {
        {"SPBlue", 0x1E63C8}, {"SPGreen", 0x2E8B3A}, {"SPRed", 0xC62828}, {"SPYellow", 0xC79A00}, {"SPFiolet", 0x7B3FA8}};
    for (const auto& [name, colour] : bubbles) {
      Save(name, Bubble(160, 20, Hex(colour)));
      Save(std::string(name) + "B", Bubble(320, 40, Hex(colour)));
    }
    Save("GPulka", ScoreSheet());
  });
  jobs.push_back([] {
    Save("GSvitok", Scroll(450, 570));
    const QString title[3] = {QString::fromStdString(ProductTitle[0]), QString::fromStdString(ProductTitle[1]),
                              QString::fromStdString(ProductTitle[2])};
    // The languages run Eng, Rus, Deu, which matches `Flag`: 0 gives the default design, 1 the
    // white-blue-red bands and 2 the black-red-gold bands.
    const char* const suffix[3] = {"Eng", "Rus", "Deu"};
    const char* const club[3] = {"Club of Masters", "Клуб мастеров", "Klub der Meister"};
    const char* const net[3] = {"Network Game", "Игра по сети", "Netzwerkspiel"};
    for (int l = 0; l < 3; ++l) {
      Save(std::string("Cap") + suffix[l], Caption(title[l], 800, 140, Hex(0x4A1C0C)));
      Save(std::string("Elite") + suffix[l], Banner(QString::fromUtf8(club[l]), 700, 80, Hex(0x8E1B1B)));
      Save(std::string("Net__") + suffix[l], Banner(QString::fromUtf8(net[l]), 700, 80, Hex(0x1B4E8E)));
      Save(std::string("FlagO") + suffix[l], Flag(l, 100, 68));
      Save(std::string("Flag16") + suffix[l], Flag(l, 16, 11));
    }
    Save("PngMenu1", FannedCards(true));
    Save("PngMenu2", FannedCards(false));
  });
  jobs.push_back([] {
    const auto bar = [](int w, int h, const QColor& c) {
      TPaint t(w, h);
      QLinearGradient g(0, 0, 0, h);
      g.setColorAt(0, c.lighter(150));
      g.setColorAt(1, c);
      t.p.setBrush(g);
      t.p.setPen(QPen(c.darker(160), 1.5));
      t.p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), h * 0.2, h * 0.2);
      return t.Done();
    };
    Save("AdvBar1", bar(390, 80, Hex(0xF0E2B6)));
    Save("AdvBar2", bar(390, 80, Hex(0xF7D77A)));
    Save("AdvBar3", bar(350, 80, Hex(0xF0E2B6)));
    Save("AdvBar4", bar(180, 70, Hex(0xE8EEF6)));  // the thanks form's account boxes
    const auto reload = [](const QColor& c) {
      return Icon(48, [c](QPainter& p, double s) {
        Disc(p, s, c);
        p.setPen(QPen(Qt::white, 4 * s, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // A 280° arc leaves a gap near the top right, where the arrowhead sits.
        p.drawArc(QRectF(13 * s, 13 * s, 22 * s, 22 * s), 40 * 16, 280 * 16);
        QPolygonF head;
        head << QPointF(33 * s, 8 * s) << QPointF(36 * s, 20 * s) << QPointF(25 * s, 17 * s);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(head);
      });
    };
    Save("AdvButR", reload(Hex(0xC62828)));
    Save("AdvButG", reload(Hex(0x2E7D32)));
    const auto gift = [](const QColor& c) {
      return Icon(48, [c](QPainter& p, double s) {
        p.setPen(QPen(c.darker(160), 1.2 * s));
        p.setBrush(c);
        p.drawRect(QRectF(9 * s, 20 * s, 30 * s, 22 * s));
        p.setBrush(c.lighter(120));
        p.drawRect(QRectF(6 * s, 14 * s, 36 * s, 8 * s));
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        p.drawRect(QRectF(21 * s, 14 * s, 6 * s, 28 * s));
        p.setPen(QPen(kGold, 3 * s));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(13 * s, 6 * s, 11 * s, 9 * s));
        p.drawEllipse(QRectF(24 * s, 6 * s, 11 * s, 9 * s));
      });
    };
    Save("AdvGiftR", gift(Hex(0xD32F2F)));
    Save("AdvGiftG", gift(Hex(0x388E3C)));
    Save("Android", Icon(48, [](QPainter& p, double s) {
      // A phone with a download arrow.
      p.setBrush(Hex(0x37474F));
      p.setPen(QPen(Hex(0x1C262B), 1.2 * s));
      p.drawRoundedRect(QRectF(13 * s, 3 * s, 22 * s, 42 * s), 4 * s, 4 * s);
      p.setBrush(Hex(0xA5D6A7));
      p.drawRect(QRectF(16 * s, 8 * s, 16 * s, 30 * s));
      p.setPen(QPen(Hex(0x1B5E20), 3 * s, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(24 * s, 12 * s), QPointF(24 * s, 29 * s));
      p.drawLine(QPointF(18 * s, 23 * s), QPointF(24 * s, 30 * s));
      p.drawLine(QPointF(30 * s, 23 * s), QPointF(24 * s, 30 * s));
    }));
    Save("GooglePlay", Icon(48, [](QPainter& p, double s) {
      // A shopping bag with a play sign.
      p.setBrush(Hex(0x1976D2));
      p.setPen(QPen(Hex(0x0D3C75), 1.2 * s));
      p.drawRoundedRect(QRectF(8 * s, 15 * s, 32 * s, 29 * s), 3 * s, 3 * s);
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(Hex(0x0D3C75), 2.5 * s));
      p.drawArc(QRectF(16 * s, 6 * s, 16 * s, 18 * s), 0, 180 * 16);
      QPolygonF play;
      play << QPointF(20 * s, 22 * s) << QPointF(32 * s, 29.5 * s) << QPointF(20 * s, 37 * s);
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawPolygon(play);
    }));
    Save("Earth48", Icon(48, [](QPainter& p, double s) {
      Disc(p, s, Hex(0x1E88E5));
      p.setBrush(Hex(0x43A047));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QRectF(11 * s, 12 * s, 14 * s, 10 * s));
      p.drawEllipse(QRectF(24 * s, 22 * s, 12 * s, 15 * s));
      p.drawEllipse(QRectF(14 * s, 30 * s, 8 * s, 6 * s));
      p.setPen(QPen(QColor(255, 255, 255, 110), 1 * s));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(14 * s, 2 * s, 20 * s, 44 * s));
      p.drawLine(QPointF(2 * s, 24 * s), QPointF(46 * s, 24 * s));
    }));
    Save("Stats", Icon(48, [](QPainter& p, double s) {
      p.setBrush(Hex(0xFFF8E1));
      p.setPen(QPen(Hex(0x795548), 1.2 * s));
      p.drawRoundedRect(QRectF(4 * s, 4 * s, 40 * s, 40 * s), 5 * s, 5 * s);
      const double hs[] = {14, 24, 18, 32};
      const unsigned cs[] = {0xE53935, 0xFB8C00, 0x43A047, 0x1E88E5};
      for (int i = 0; i < 4; ++i) p.fillRect(QRectF((9 + i * 8.5) * s, (40 - hs[i]) * s, 6.5 * s, hs[i] * s), Hex(cs[i]));
    }));
    Save("GIcon48", Logo(48));
    const auto chat = [](int size) {
      return Icon(size, [](QPainter& p, double s) {
        p.setBrush(Hex(0xFFFFFF));
        p.setPen(QPen(Hex(0x1565C0), 2 * s));
        p.drawRoundedRect(QRectF(3 * s, 6 * s, 30 * s, 20 * s), 7 * s, 7 * s);
        p.setBrush(Hex(0xFFF59D));
        p.setPen(QPen(Hex(0xF57F17), 2 * s));
        p.drawRoundedRect(QRectF(15 * s, 21 * s, 30 * s, 20 * s), 7 * s, 7 * s);
        p.setPen(Qt::NoPen);
        p.setBrush(Hex(0xF57F17));
        for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF((23 + i * 7) * s, 31 * s), 1.8 * s, 1.8 * s);
      });
    };
    Save("GChat048", chat(48));
    Save("GChat072", chat(72));
    Save("GNews072", Icon(72, [](QPainter& p, double s) {
      p.setBrush(Hex(0xFAFAFA));
      p.setPen(QPen(Hex(0x424242), 1.5 * s));
      p.drawRect(QRectF(6 * s, 8 * s, 36 * s, 32 * s));
      p.fillRect(QRectF(10 * s, 12 * s, 28 * s, 6 * s), Hex(0xC62828));
      for (int i = 0; i < 4; ++i) p.fillRect(QRectF(10 * s, (22 + i * 4.5) * s, 28 * s, 2 * s), Hex(0x9E9E9E));
    }));
    {
      TPaint t(36, 14);
      t.p.setBrush(Hex(0xE53935));
      t.p.setPen(Qt::NoPen);
      t.p.drawRoundedRect(QRectF(0.5, 0.5, 35, 13), 4, 4);
      t.p.setPen(Qt::white);
      t.p.setFont(Font(QStringLiteral("DejaVu Sans"), 10));
      t.p.drawText(QRectF(0, 0, 36, 14), Qt::AlignCenter, QStringLiteral("NEW"));
      Save("GNew", t.Done());
    }
    {
      TPaint t(220, 54);
      QLinearGradient g(0, 0, 0, 54);
      g.setColorAt(0, Hex(0xA1754A));
      g.setColorAt(1, Hex(0x5D3B1E));
      t.p.setBrush(g);
      t.p.setPen(QPen(Hex(0x3E2612), 1.5));
      t.p.drawRoundedRect(QRectF(1, 6, 218, 16), 4, 4);
      t.p.drawRect(QRectF(20, 22, 10, 30));
      t.p.drawRect(QRectF(190, 22, 10, 30));
      Save("GPolkaNw", t.Done());
    }
    {
      TPaint t(145, 90);
      QLinearGradient g(0, 0, 0, 90);
      g.setColorAt(0, Hex(0x8D6E63));
      g.setColorAt(1, Hex(0x4E342E));
      t.p.setBrush(g);
      t.p.setPen(QPen(Hex(0x2E1B14), 2));
      t.p.drawRoundedRect(QRectF(4, 14, 137, 72), 10, 10);
      t.p.setPen(QPen(Hex(0x9E9E9E), 2));
      t.p.drawLine(QPointF(30, 14), QPointF(12, 1));
      t.p.setBrush(Hex(0xD7CCC8));
      t.p.setPen(QPen(Hex(0x3E2723), 1.2));
      t.p.drawEllipse(QPointF(42, 50), 24, 24);
      for (int i = 0; i < 5; ++i) t.p.drawLine(QPointF(26, 38 + i * 6), QPointF(58, 38 + i * 6));
      t.p.setBrush(Hex(0xFFF3C4));
      t.p.drawRoundedRect(QRectF(78, 28, 52, 18), 3, 3);
      Save("GRadioA", t.Done());
      // The overlays are the same size as GRadioA and draw only the lamp, so they can be laid over
      // it in the same place.
      const auto overlay = [](const QColor& c) {
        TPaint o(145, 90);
        QRadialGradient lg(QPointF(100, 64), 10);
        lg.setColorAt(0, Qt::white);
        lg.setColorAt(0.4, c);
        lg.setColorAt(1, c.darker(150));
        o.p.setBrush(lg);
        o.p.setPen(QPen(QColor(30, 30, 30), 1));
        o.p.drawEllipse(QPointF(104, 66), 8, 8);
        return o.Done();
      };
      Save("GRadioB", overlay(Hex(0x9E9E9E)));
      Save("GRadioR", overlay(Hex(0xE53935)));
      Save("GRadioG", overlay(Hex(0x43A047)));
    }
    Save("LampR24", Lamp(Hex(0xE53935)));
    Save("LampY24", Lamp(Hex(0xFDD835)));
    Save("LampG24", Lamp(Hex(0x43A047)));
    for (int woman = 0; woman < 2; ++woman) {
      TPaint t(16, 16);
      t.p.setBrush(woman ? Hex(0xF06292) : Hex(0x42A5F5));
      t.p.setPen(QPen(QColor(40, 40, 40), 1));
      t.p.drawEllipse(QPointF(8, 8), 7, 7);
      t.p.setBrush(Hex(0xFFE0B2));
      t.p.drawEllipse(QPointF(8, 7), 3.5, 3.5);
      if (woman) {
        t.p.setBrush(Hex(0x6D4C41));
        t.p.drawChord(QRectF(4, 2.5, 8, 7), 0, 180 * 16);
      }
      Save(woman ? "FaceWoman16" : "FaceMan16", t.Done());
    }
    {
      TPaint t(104, 150);
      t.p.setBrush(Hex(0x1E5AA8));
      t.p.setPen(Qt::NoPen);
      QPolygonF ribbon;
      ribbon << QPointF(30, 0) << QPointF(52, 0) << QPointF(62, 52) << QPointF(40, 52);
      t.p.drawPolygon(ribbon);
      t.p.setBrush(Hex(0xC62828));
      t.p.drawPolygon(QTransform(-1, 0, 0, 1, 104, 0).map(ribbon));
      QRadialGradient g(QPointF(44, 86), 48);
      g.setColorAt(0, Hex(0xFFF3B0));
      g.setColorAt(1, Hex(0xC8961E));
      t.p.setBrush(g);
      t.p.setPen(QPen(kGoldDark, 3));
      t.p.drawEllipse(QPointF(52, 98), 44, 44);
      t.p.setPen(QPen(kGoldDark, 1.2));
      t.p.setBrush(Qt::NoBrush);
      t.p.drawEllipse(QPointF(52, 98), 36, 36);
      Save("GMedal", t.Done());
    }
    for (int place = 0; place <= 10; ++place) {
      TPaint t(104, 150);
      // Place 0 shows an en dash, places 1..10 their number; files are GPlace00 to GPlace10.
      const QString text = place == 0 ? QStringLiteral("\u2013") : QString::number(place);
      FancyText(t.p, text, QRectF(22, 70, 60, 56), Font(QStringLiteral("DejaVu Serif"), 46), QBrush(Hex(0x7A1A1A)),
                Hex(0xFFF3B0), 1.2, false);
      char name[16];
      std::snprintf(name, sizeof name, "GPlace%02d", place);
      Save(name, t.Done());
    }
    Save("GSpeed", Icon(128, [](QPainter& p, double s) {
      Disc(p, s, Hex(0x37474F));
      p.setPen(QPen(Qt::white, 1.5 * s));
      for (int i = 0; i <= 10; ++i) {
        // 11 ticks span 0.8π to 2.2π, a 252° dial open at the bottom.
        const double a = M_PI * (0.8 + 1.4 * i / 10.0);
        p.drawLine(QPointF((24 + 17 * std::cos(a)) * s, (26 + 17 * std::sin(a)) * s),
                   QPointF((24 + 20 * std::cos(a)) * s, (26 + 20 * std::sin(a)) * s));
      }
      p.setPen(QPen(Hex(0xFF5252), 2.5 * s, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(24 * s, 26 * s), QPointF(36 * s, 14 * s));
      p.setBrush(Hex(0xFFD54F));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(24 * s, 26 * s), 3 * s, 3 * s);
    }));
  });
  jobs.push_back([] {
    // The about box's portrait: the king of hearts of the Royal set in an
    // oval frame.
    TPaint t(170, 210);
    QPainterPath oval;
    oval.addEllipse(QRectF(6, 6, 158, 198));
    t.p.fillPath(oval, Hex(0xFFF6DE));
    t.p.save();
    t.p.setClipPath(oval);
    // Set 14, rank 7 (king), suit 0 (hearts). The clip keeps the card inside the oval before the
    // frame is stroked over it.
    t.p.drawImage(QRectF(12, 6, 146, 198), DrawFace(14, 7, 0, 146, 198, false));
    t.p.restore();
    t.p.strokePath(oval, QPen(kGoldDark, 4));
    t.p.strokePath(oval, QPen(kGold, 1.5));
    Save("GPortrait", t.Done());
    // The glyph of the chat's send button: a paper plane.
    Save("GSend", Icon(24, [](QPainter& p, double s) {
      QPolygonF plane;
      plane << QPointF(4 * s, 24 * s) << QPointF(44 * s, 6 * s) << QPointF(28 * s, 42 * s) << QPointF(22 * s, 28 * s);
      p.setBrush(Hex(0x1E88E5));
      p.setPen(QPen(Hex(0x0D47A1), 2 * s));
      p.drawPolygon(plane);
      p.drawLine(QPointF(22 * s, 28 * s), QPointF(44 * s, 6 * s));
    }));
  });
  // These append their own jobs after the ones above; the order does not matter because `RunJobs`
  // runs jobs in any order.
  AddAnimations(jobs);
  AddCursors(jobs);
}
