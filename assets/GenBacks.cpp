// Card backs: the built-in set and the twelve library sets, seven backs (one
// per weekday) or ten, in the classic, large and narrow sizes. Each set has
// its own pattern; each back of a set its own colour and, in the picture
// sets, its own motif.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "assets/GenCards.h"
#include "assets/GenCommon.h"
#include "ui/CardNames.h"

namespace {

// Splits 0xRRGGBB into red, green and blue.
QColor Hex(unsigned v) { return QColor((v >> 16) & 255, (v >> 8) & 255, v & 255); }

// Indexed by back - 1, so back must be 1 to 10.
const QColor kBackColor[10] = {Hex(0x1F4E9E), Hex(0xA8202A), Hex(0x1E7A46), Hex(0x5B2A86), Hex(0xC8641E),
                               Hex(0x147A7A), Hex(0x7A1A3A), Hex(0x233060), Hex(0x5E6E1A), Hex(0x6A3E1E)};
const QColor kGold = Hex(0xE3C065);

// ---- Motifs of the picture sets, drawn in a unit box centred on (0, 0) ----------

QPainterPath Animal(int k) {
  // Coordinates fit roughly inside -0.5..0.5; DrawMotif scales them to size.
  QPainterPath p;
  switch (k) {
    case 0:  // fish
      p.addEllipse(QPointF(-0.08, 0), 0.3, 0.17);
      p.moveTo(0.18, 0); p.lineTo(0.42, -0.17); p.lineTo(0.42, 0.17); p.closeSubpath();
      break;
    case 1:  // bird
      p.addEllipse(QPointF(0, 0.05), 0.26, 0.17);
      p.addEllipse(QPointF(-0.24, -0.12), 0.11, 0.11);
      p.moveTo(-0.34, -0.14); p.lineTo(-0.46, -0.1); p.lineTo(-0.34, -0.08); p.closeSubpath();
      p.moveTo(0.2, 0.0); p.lineTo(0.44, -0.1); p.lineTo(0.4, 0.1); p.closeSubpath();
      break;
    case 2:  // cat
      p.addEllipse(QPointF(0, 0.16), 0.24, 0.26);
      p.addEllipse(QPointF(0, -0.2), 0.17, 0.15);
      p.moveTo(-0.16, -0.26); p.lineTo(-0.13, -0.44); p.lineTo(-0.03, -0.32); p.closeSubpath();
      p.moveTo(0.16, -0.26); p.lineTo(0.13, -0.44); p.lineTo(0.03, -0.32); p.closeSubpath();
      p.addEllipse(QPointF(0.28, 0.32), 0.14, 0.05);
      break;
    case 3:  // owl
      p.addEllipse(QPointF(0, 0.06), 0.25, 0.34);
      p.moveTo(-0.2, -0.2); p.lineTo(-0.22, -0.4); p.lineTo(-0.06, -0.26); p.closeSubpath();
      p.moveTo(0.2, -0.2); p.lineTo(0.22, -0.4); p.lineTo(0.06, -0.26); p.closeSubpath();
      break;
    case 4:  // rabbit
      p.addEllipse(QPointF(0.04, 0.18), 0.26, 0.22);
      p.addEllipse(QPointF(-0.18, -0.06), 0.13, 0.12);
      p.addEllipse(QPointF(-0.22, -0.3), 0.045, 0.16);
      p.addEllipse(QPointF(-0.12, -0.32), 0.045, 0.16);
      break;
    case 5:  // turtle
      p.moveTo(-0.3, 0.1); p.cubicTo(-0.3, -0.25, 0.3, -0.25, 0.3, 0.1); p.closeSubpath();
      p.addEllipse(QPointF(0.38, 0.02), 0.09, 0.07);
      p.addEllipse(QPointF(-0.2, 0.16), 0.07, 0.06);
      p.addEllipse(QPointF(0.2, 0.16), 0.07, 0.06);
      break;
    case 6:  // butterfly
      p.addEllipse(QPointF(-0.2, -0.12), 0.19, 0.16);
      p.addEllipse(QPointF(0.2, -0.12), 0.19, 0.16);
      p.addEllipse(QPointF(-0.15, 0.15), 0.13, 0.12);
      p.addEllipse(QPointF(0.15, 0.15), 0.13, 0.12);
      p.addEllipse(QPointF(0, 0), 0.035, 0.25);
      break;
    case 7:  // snail
      p.addEllipse(QPointF(0.02, -0.04), 0.22, 0.22);
      p.addRoundedRect(QRectF(-0.4, 0.12, 0.72, 0.1), 0.05, 0.05);
      p.addEllipse(QPointF(-0.36, 0.04), 0.02, 0.12);
      break;
    case 8: {  // swan
      p.addEllipse(QPointF(0.08, 0.2), 0.3, 0.14);
      QPainterPath neck;
      neck.moveTo(-0.14, 0.16);
      neck.cubicTo(-0.3, -0.1, -0.05, -0.35, -0.2, -0.38);
      neck.lineTo(-0.14, -0.42);
      neck.cubicTo(0.02, -0.35, -0.2, -0.1, -0.04, 0.14);
      neck.closeSubpath();
      p.addPath(neck);
      p.moveTo(-0.2, -0.4); p.lineTo(-0.32, -0.36); p.lineTo(-0.2, -0.35); p.closeSubpath();
      break;
    }
    default:  // elephant
      p.addEllipse(QPointF(0.06, 0.02), 0.3, 0.2);
      p.addEllipse(QPointF(-0.26, -0.06), 0.14, 0.14);
      p.addRect(QRectF(-0.16, 0.1, 0.09, 0.24));
      p.addRect(QRectF(0.18, 0.1, 0.09, 0.24));
      p.moveTo(-0.36, -0.02); p.quadTo(-0.46, 0.2, -0.38, 0.32); p.lineTo(-0.33, 0.3);
      p.quadTo(-0.38, 0.18, -0.3, 0.02); p.closeSubpath();
      break;
  }
  // simplified() merges the overlapping sub-shapes into one outline, so overlapping parts fill as
  // a single shape.
  return p.simplified();
}

QPainterPath Place(int k) {
  QPainterPath p;
  switch (k) {
    case 0:  // lattice tower
      p.moveTo(-0.28, 0.42); p.quadTo(-0.05, 0.0, -0.03, -0.42); p.lineTo(0.03, -0.42);
      p.quadTo(0.05, 0.0, 0.28, 0.42); p.lineTo(0.14, 0.42); p.quadTo(0, 0.22, -0.14, 0.42); p.closeSubpath();
      p.addRect(QRectF(-0.16, 0.08, 0.32, 0.04));
      break;
    case 1:  // onion domes
      p.addRect(QRectF(-0.3, 0.05, 0.6, 0.37));
      for (double x : {-0.2, 0.0, 0.2}) {
        // The middle dome is 1.3 times the size of the side ones.
        const double s = x == 0.0 ? 1.3 : 1.0;
        p.moveTo(x - 0.09 * s, 0.05); p.cubicTo(x - 0.12 * s, -0.1 * s, x, -0.12 * s, x, -0.26 * s);
        p.cubicTo(x, -0.12 * s, x + 0.12 * s, -0.1 * s, x + 0.09 * s, 0.05); p.closeSubpath();
      }
      break;
    case 2:  // pyramids
      p.moveTo(-0.45, 0.35); p.lineTo(-0.1, -0.15); p.lineTo(0.25, 0.35); p.closeSubpath();
      p.moveTo(0.05, 0.35); p.lineTo(0.28, 0.02); p.lineTo(0.5, 0.35); p.closeSubpath();
      break;
    case 3:  // clock tower
      p.addRect(QRectF(-0.1, -0.22, 0.2, 0.64));
      p.moveTo(-0.1, -0.22); p.lineTo(0, -0.45); p.lineTo(0.1, -0.22); p.closeSubpath();
      p.addRect(QRectF(-0.2, 0.25, 0.4, 0.17));
      break;
    case 4:  // lighthouse
      p.moveTo(-0.12, 0.42); p.lineTo(-0.07, -0.2); p.lineTo(0.07, -0.2); p.lineTo(0.12, 0.42); p.closeSubpath();
      p.addRect(QRectF(-0.09, -0.32, 0.18, 0.1));
      p.moveTo(-0.1, -0.32); p.lineTo(0, -0.42); p.lineTo(0.1, -0.32); p.closeSubpath();
      break;
    case 5:  // windmill
      p.moveTo(-0.12, 0.42); p.lineTo(-0.08, -0.05); p.lineTo(0.08, -0.05); p.lineTo(0.12, 0.42); p.closeSubpath();
      for (int i = 0; i < 4; ++i) {
        QPainterPath blade;
        blade.addRect(QRectF(0.02, -0.035, 0.36, 0.07));
        // Each blade is rotated about the origin and then moved to the hub at (0, -0.08), giving
        // arms at 45°, 135°, 225° and 315°.
        p.addPath(QTransform().translate(0, -0.08).rotate(45 + 90 * i).map(blade));
      }
      break;
    case 6:  // pagoda
      for (int i = 0; i < 3; ++i) {
        // Three tiers, each 0.22 higher and 0.09 narrower than the one below.
        const double y = 0.3 - i * 0.22, w = 0.4 - i * 0.09;
        p.addRect(QRectF(-w * 0.6, y - 0.1, w * 1.2, 0.12));
        p.moveTo(-w, y - 0.1); p.lineTo(0, y - 0.2); p.lineTo(w, y - 0.1); p.closeSubpath();
      }
      p.addRect(QRectF(-0.015, -0.45, 0.03, 0.15));
      break;
    case 7: {  // bridge
      p.addRect(QRectF(-0.48, -0.06, 0.96, 0.06));
      QPainterPath arch;
      arch.addRect(QRectF(-0.48, 0, 0.96, 0.3));
      QPainterPath hole;
      hole.addEllipse(QPointF(-0.24, 0.3), 0.2, 0.22);
      hole.addEllipse(QPointF(0.24, 0.3), 0.2, 0.22);
      // Subtracting the two ellipses cuts the arch openings out of the deck block.
      p.addPath(arch.subtracted(hole));
      p.addRect(QRectF(-0.46, -0.3, 0.04, 0.24));
      p.addRect(QRectF(0.42, -0.3, 0.04, 0.24));
      break;
    }
    case 8:  // castle
      p.addRect(QRectF(-0.35, -0.05, 0.7, 0.45));
      p.addRect(QRectF(-0.42, -0.25, 0.18, 0.65));
      p.addRect(QRectF(0.24, -0.25, 0.18, 0.65));
      for (double x : {-0.42, -0.33, 0.24, 0.33}) p.addRect(QRectF(x, -0.32, 0.06, 0.07));
      break;
    default:  // skyline
      p.addRect(QRectF(-0.45, 0.0, 0.16, 0.42));
      p.addRect(QRectF(-0.27, -0.3, 0.16, 0.72));
      p.addRect(QRectF(-0.08, -0.12, 0.14, 0.54));
      p.addRect(QRectF(0.09, -0.42, 0.14, 0.84));
      p.addRect(QRectF(0.26, -0.05, 0.2, 0.47));
      break;
  }
  return p.simplified();
}

QPainterPath Other(int k) {
  QPainterPath p;
  switch (k) {
    case 0:  // sun
      p.addEllipse(QPointF(0, 0), 0.2, 0.2);
      p.addPath(StarPath(QPointF(0, 0), 0.42, 0.55, 12));
      break;
    case 1: {  // moon and stars
      QPainterPath moon;
      moon.addEllipse(QPointF(0, 0), 0.3, 0.3);
      QPainterPath bite;
      bite.addEllipse(QPointF(0.14, -0.08), 0.26, 0.26);
      p.addPath(moon.subtracted(bite));
      p.addPath(StarPath(QPointF(0.25, 0.2), 0.09));
      p.addPath(StarPath(QPointF(0.3, -0.3), 0.06));
      break;
    }
    case 2:  // anchor
      p.addEllipse(QPointF(0, -0.34), 0.07, 0.07);
      p.addRect(QRectF(-0.03, -0.28, 0.06, 0.62));
      p.addRect(QRectF(-0.18, -0.2, 0.36, 0.05));
      p.moveTo(-0.3, 0.12); p.quadTo(-0.25, 0.4, 0, 0.38); p.quadTo(0.25, 0.4, 0.3, 0.12);
      p.lineTo(0.24, 0.14); p.quadTo(0.2, 0.32, 0, 0.31); p.quadTo(-0.2, 0.32, -0.24, 0.14); p.closeSubpath();
      break;
    case 3:  // compass rose
      p.addPath(StarPath(QPointF(0, 0), 0.45, 0.22, 4));
      p.addPath(StarPath(QPointF(0, 0), 0.28, 0.3, 4, M_PI / 4));
      break;
    case 4:  // snowflake
      for (int i = 0; i < 6; ++i) {
        QPainterPath arm;
        arm.addRect(QRectF(-0.025, -0.42, 0.05, 0.42));
        arm.addRect(QRectF(-0.12, -0.3, 0.24, 0.04));
        // Six copies of one arm, 60° apart.
        p.addPath(QTransform().rotate(60 * i).map(arm));
      }
      break;
    case 5:  // sailboat
      p.moveTo(-0.02, -0.42); p.lineTo(-0.02, 0.18); p.lineTo(-0.32, 0.18); p.closeSubpath();
      p.moveTo(0.03, -0.3); p.lineTo(0.3, 0.18); p.lineTo(0.03, 0.18); p.closeSubpath();
      p.moveTo(-0.4, 0.24); p.lineTo(0.4, 0.24); p.lineTo(0.28, 0.38); p.lineTo(-0.28, 0.38); p.closeSubpath();
      break;
    case 6: {  // key
      QPainterPath bow;
      bow.addEllipse(QPointF(-0.25, 0), 0.16, 0.16);
      QPainterPath holeP;
      holeP.addEllipse(QPointF(-0.25, 0), 0.07, 0.07);
      // Subtracting the inner circle leaves a ring for the key's bow.
      p.addPath(bow.subtracted(holeP));
      p.addRect(QRectF(-0.1, -0.035, 0.52, 0.07));
      p.addRect(QRectF(0.26, 0.03, 0.05, 0.12));
      p.addRect(QRectF(0.36, 0.03, 0.05, 0.09));
      break;
    }
    case 7:  // crown
      p.moveTo(-0.34, 0.22); p.lineTo(-0.38, -0.2); p.lineTo(-0.18, 0.0); p.lineTo(0, -0.3);
      p.lineTo(0.18, 0.0); p.lineTo(0.38, -0.2); p.lineTo(0.34, 0.22); p.closeSubpath();
      p.addRect(QRectF(-0.34, 0.26, 0.68, 0.08));
      break;
    case 8:  // music note
      p.addEllipse(QPointF(-0.16, 0.26), 0.13, 0.1);
      p.addRect(QRectF(-0.05, -0.38, 0.05, 0.64));
      p.moveTo(-0.05, -0.38); p.quadTo(0.25, -0.3, 0.22, -0.05); p.quadTo(0.18, -0.22, 0, -0.24); p.closeSubpath();
      break;
    default:  // hourglass
      p.moveTo(-0.25, -0.4); p.lineTo(0.25, -0.4); p.lineTo(0.04, 0); p.lineTo(0.25, 0.4); p.lineTo(-0.25, 0.4);
      p.lineTo(-0.04, 0); p.closeSubpath();
      break;
  }
  return p.simplified();
}

// ---- Patterns --------------------------------------------------------------------------

void Lattice(QPainter& p, const QRectF& r, double step, const QColor& c, double width) {
  // Diagonal lines at 45° in both directions, step apart along x. Starting at -height lets lines
  // entering from the left still cover the corners.
  p.setPen(QPen(c, width));
  for (double d = -r.height(); d < r.width() + r.height(); d += step) {
    p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d - r.height(), r.bottom()));
    p.drawLine(QPointF(r.left() + d - r.height(), r.top()), QPointF(r.left() + d, r.bottom()));
  }
}

// Pen widths scale with u but stay at least 1 and 0.6 pixels so the rings remain visible on small
// cards. The gradient is lighter at the centre, and the inner ring sits at 88% and 90% of the
// radii.
void Medallion(QPainter& p, QPointF c, double rx, double ry, const QColor& fill, const QColor& ring, double u) {
  p.setPen(QPen(ring, std::max(1.0, 0.9 * u)));
  QRadialGradient g(c, std::max(rx, ry));
  g.setColorAt(0, fill.lighter(125));
  g.setColorAt(1, fill);
  p.setBrush(g);
  p.drawEllipse(c, rx, ry);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ring, std::max(0.6, 0.4 * u)));
  p.drawEllipse(c, rx * 0.88, ry * 0.9);
}

// save and restore keep the caller's transform; the motif's unit coordinates are multiplied by
// size around c.
void DrawMotif(QPainter& p, const QPainterPath& motif, QPointF c, double size, const QColor& col) {
  p.save();
  p.translate(c);
  p.scale(size, size);
  p.fillPath(motif, col);
  p.restore();
}

// Set selects the pattern (0–12) and back picks the colour from a 1-based index. The gradient fill
// comes first, and the caller's clip keeps everything inside r.
void PatternOf(QPainter& p, int set, int back, const QRectF& r, double u, int w, int h) {
  const QColor base = kBackColor[back - 1];
  const QColor light = Mix(base, Qt::white, 0.35), dark = base.darker(140);
  const QPointF c = r.center();
  const double mw = r.width(), mh = r.height();
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, base.lighter(112));
  g.setColorAt(1, base.darker(112));
  p.fillRect(r, g);
  switch (set) {
    case 0: {
      Lattice(p, r, 5.0 * u, QColor(255, 255, 255, 70), std::max(0.6, 0.45 * u));
      Medallion(p, c, mw * 0.3, mh * 0.24, base, kGold, u);
      for (int s = 0; s < 4; ++s) {
        // Angles start at -90°; with y pointing down, s = 0 is above the centre, then right, below
        // and left.
        const double a = s * M_PI / 2 - M_PI / 2;
        p.save();
        p.translate(c.x() + mw * 0.13 * std::cos(a), c.y() + mh * 0.11 * std::sin(a));
        p.scale(mw * 0.12, mw * 0.12);
        // The first two shapes get a pink-tinted white, the others a blue-tinted white.
        p.fillPath(SuitShape(s, TPipKind::French), s < 2 ? QColor(255, 236, 236) : QColor(250, 250, 255));
        p.restore();
      }
      break;
    }
    case 1:
      Lattice(p, r, 3.0 * u, QColor(255, 255, 255, 60), std::max(0.5, 0.35 * u));
      p.setPen(QPen(QColor(255, 255, 255, 170), std::max(1.0, 0.6 * u)));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r.adjusted(3 * u, 3 * u, -3 * u, -3 * u));
      break;
    case 2: {
      p.setPen(QPen(light, std::max(0.6, 0.45 * u)));
      p.setBrush(Qt::NoBrush);
      const double step = 7 * u;
      // Rows are 0.866 step apart (√3/2). Every other row is shifted by half a step; fmod(...) >=
      // 1 marks the odd rows. The circles overlap at radius 0.55 step.
      for (double y = r.top(); y < r.bottom() + step; y += step * 0.866)
        for (double x = r.left() + (std::fmod((y - r.top()) / (step * 0.866), 2.0) >= 1 ? step / 2 : 0);
             x < r.right() + step; x += step)
          p.drawEllipse(QPointF(x, y), step * 0.55, step * 0.55);
      Medallion(p, c, mw * 0.22, mw * 0.22, base, light, u);
      break;
    }
    case 3: {
      // Seven nested frames, each inset by 6% of the width. Even frames mix the base 45% toward
      // gold; odd ones use the plain base.
      for (int i = 0; i < 7; ++i) {
        const double inset = i * mw * 0.06;
        p.setPen(Qt::NoPen);
        p.setBrush(i % 2 ? base : Mix(base, Hex(0xD9A441), 0.45));
        p.drawRect(r.adjusted(inset, inset, -inset, -inset));
      }
      QPolygonF d;
      d << QPointF(c.x(), c.y() - mh * 0.18) << QPointF(c.x() + mw * 0.2, c.y()) << QPointF(c.x(), c.y() + mh * 0.18)
        << QPointF(c.x() - mw * 0.2, c.y());
      p.setBrush(Hex(0xF2E3B3));
      p.drawPolygon(d);
      p.setBrush(dark);
      // Draws the inner diamond at half size about the centre: move the centre to the origin,
      // scale, move it back.
      p.drawPolygon(QTransform().translate(c.x(), c.y()).scale(0.5, 0.5).translate(-c.x(), -c.y()).map(d));
      break;
    }
    case 4: {
      const double step = 8 * u;
      int row = 0;
      // Plus-shaped crosses on rows offset by half a step, like brickwork.
      for (double y = r.top(); y < r.bottom() + step; y += step, ++row)
        for (double x = r.left() + (row % 2) * step / 2; x < r.right() + step; x += step) {
          p.fillRect(QRectF(x - step * 0.28, y - step * 0.08, step * 0.56, step * 0.16), light);
          p.fillRect(QRectF(x - step * 0.08, y - step * 0.28, step * 0.16, step * 0.56), light);
        }
      break;
    }
    case 5: {
      // Eight squares across; rows continue until the height is covered.
      const double sq = mw / 8;
      for (int y = 0; y * sq < mh + sq; ++y)
        for (int x = 0; x < 8; ++x)
          if ((x + y) % 2) p.fillRect(QRectF(r.left() + x * sq, r.top() + y * sq, sq, sq), dark);
      Medallion(p, c, mw * 0.26, mw * 0.26, base, kGold, u);
      // A king of chess: cross, head, body, base.
      p.save();
      p.translate(c);
      p.scale(mw * 0.32, mw * 0.32);
      QPainterPath k;
      k.addRect(QRectF(-0.04, -0.5, 0.08, 0.2));
      k.addRect(QRectF(-0.1, -0.44, 0.2, 0.07));
      k.addEllipse(QPointF(0, -0.22), 0.16, 0.1);
      k.moveTo(-0.14, -0.16); k.lineTo(0.14, -0.16); k.lineTo(0.22, 0.3); k.lineTo(-0.22, 0.3); k.closeSubpath();
      k.addRoundedRect(QRectF(-0.3, 0.3, 0.6, 0.12), 0.04, 0.04);
      p.fillPath(k.simplified(), QColor(250, 246, 230));
      p.restore();
      break;
    }
    case 6: {
      const double sw = 8 * u, sh = 11 * u;
      // Tiles start one tile outside r so the edges are covered. Each tile gets a light left
      // triangle and a dark right triangle that meet at its centre.
      for (double y = r.top() - sh; y < r.bottom() + sh; y += sh)
        for (double x = r.left() - sw; x < r.right() + sw; x += sw) {
          QPolygonF a, b;
          a << QPointF(x, y) << QPointF(x + sw / 2, y + sh / 2) << QPointF(x, y + sh);
          b << QPointF(x + sw, y) << QPointF(x + sw / 2, y + sh / 2) << QPointF(x + sw, y + sh);
          p.setPen(Qt::NoPen);
          p.setBrush(QColor(255, 255, 255, 40));
          p.drawPolygon(a);
          p.setBrush(QColor(0, 0, 0, 40));
          p.drawPolygon(b);
        }
      QPolygonF gem;
      gem << QPointF(c.x(), c.y() - mh * 0.2) << QPointF(c.x() + mw * 0.24, c.y()) << QPointF(c.x(), c.y() + mh * 0.2)
          << QPointF(c.x() - mw * 0.24, c.y());
      QLinearGradient gg(gem.boundingRect().topLeft(), gem.boundingRect().bottomRight());
      gg.setColorAt(0, QColor(240, 250, 255));
      gg.setColorAt(1, Mix(base, Qt::white, 0.5));
      p.setBrush(gg);
      p.setPen(QPen(Qt::white, std::max(0.8, 0.5 * u)));
      p.drawPolygon(gem);
      // Facet lines join opposite corners of the gem.
      p.drawLine(gem[0], gem[2]);
      p.drawLine(gem[1], gem[3]);
      break;
    }
    case 7: {
      Lattice(p, r, 6 * u, QColor(0, 0, 0, 50), std::max(0.6, 0.5 * u));
      QPainterPath shield;
      const double sw = mw * 0.5, sh = mh * 0.42;
      shield.moveTo(c.x() - sw / 2, c.y() - sh / 2);
      shield.lineTo(c.x() + sw / 2, c.y() - sh / 2);
      shield.lineTo(c.x() + sw / 2, c.y());
      shield.quadTo(c.x() + sw / 2, c.y() + sh * 0.4, c.x(), c.y() + sh / 2);
      shield.quadTo(c.x() - sw / 2, c.y() + sh * 0.4, c.x() - sw / 2, c.y());
      shield.closeSubpath();
      p.fillPath(shield, kGold);
      p.save();
      // The clip keeps the chevron inside the shield; restore removes it before the outline is
      // drawn.
      p.setClipPath(shield);
      QPolygonF chevron;
      chevron << QPointF(c.x() - sw / 2, c.y() + sh * 0.15) << QPointF(c.x(), c.y() - sh * 0.15)
              << QPointF(c.x() + sw / 2, c.y() + sh * 0.15) << QPointF(c.x() + sw / 2, c.y() + sh * 0.32)
              << QPointF(c.x(), c.y()) << QPointF(c.x() - sw / 2, c.y() + sh * 0.32);
      p.setPen(Qt::NoPen);
      p.setBrush(base);
      p.drawPolygon(chevron);
      p.restore();
      p.setPen(QPen(dark, std::max(1.0, 0.7 * u)));
      p.setBrush(Qt::NoBrush);
      p.drawPath(shield);
      break;
    }
    case 8: case 9: case 10: case 11: {
      // Dotted field and the back's own motif in a medallion.
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 255, 45));
      const double step = 5 * u;
      int row = 0;
      for (double y = r.top(); y < r.bottom() + step; y += step, ++row)
        for (double x = r.left() + (row % 2) * step / 2; x < r.right() + step; x += step)
          p.drawEllipse(QPointF(x, y), 0.7 * u, 0.7 * u);
      const double rr = mw * 0.36;
      // Sets 8 to 11 share the dotted field and pick their motif by back - 1, so backs 1 to 10 map
      // to cases 0 to 9. Set 10 draws places on a sky gradient, set 9 flowers, set 8 animals, and
      // set 11 the other motifs.
      if (set == 10) {
        QLinearGradient sky(c.x(), c.y() - rr, c.x(), c.y() + rr);
        sky.setColorAt(0, Hex(0xFCE3B0));
        sky.setColorAt(1, Hex(0xF59E6A));
        p.setBrush(sky);
        p.setPen(QPen(kGold, std::max(1.0, 0.9 * u)));
        p.drawEllipse(c, rr, rr * 1.2);
        DrawMotif(p, Place(back - 1), QPointF(c.x(), c.y() + rr * 0.1), rr * 1.7, QColor(40, 30, 50));
      } else if (set == 9) {
        Medallion(p, c, rr, rr * 1.2, Mix(base, Qt::white, 0.75), kGold, u);
        // 4 + back % 5 petals: back 1 has 5, back 5 has 4, back 9 has 8.
        const int petals = 4 + back % 5;
        static const QColor kPetal[10] = {Hex(0xE53950), Hex(0xF5A623), Hex(0xA050D0), Hex(0xF06090), Hex(0xF2D027),
                                          Hex(0x4A90E2), Hex(0xFF7043), Hex(0xEC407A), Hex(0x7E57C2), Hex(0xFFCA28)};
        for (int i = 0; i < petals; ++i) {
          p.save();
          p.translate(c);
          p.rotate(360.0 * i / petals);
          QPainterPath petal;
          petal.addEllipse(QPointF(0, -rr * 0.42), rr * 0.2, rr * 0.4);
          p.fillPath(petal, kPetal[back - 1]);
          p.restore();
        }
        p.setBrush(Hex(0xFFE082));
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, rr * 0.2, rr * 0.2);
      } else {
        Medallion(p, c, rr, rr * 1.2, Mix(base, Qt::white, 0.8), kGold, u);
        DrawMotif(p, set == 8 ? Animal(back - 1) : Other(back - 1), c, rr * 1.55, dark.darker(120));
      }
      break;
    }
    case 12: {
      // Red and gold leaves and berries on black.
      p.fillRect(r, QColor(22, 16, 14));
      p.setPen(QPen(kGold, std::max(0.8, 0.6 * u)));
      p.setBrush(Qt::NoBrush);
      QPainterPath vine;
      vine.moveTo(c.x(), r.bottom());
      // An S-shaped vine from the bottom centre to the top centre.
      vine.cubicTo(r.left(), c.y() + mh * 0.2, r.right(), c.y() - mh * 0.2, c.x(), r.top());
      p.drawPath(vine);
      // Nine leaves at 10% to 90% along the vine, alternating sides through rotations of 40° and
      // -140°. Leaves 3, 6 and 9 take the back's colour; the rest are gold.
      for (int i = 1; i < 10; ++i) {
        const double t = i / 10.0;
        const QPointF q = vine.pointAtPercent(t);
        p.save();
        p.translate(q);
        p.rotate(i % 2 ? 40 : -140);
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        leaf.quadTo(mw * 0.12, -mw * 0.06, mw * 0.22, 0);
        leaf.quadTo(mw * 0.12, mw * 0.06, 0, 0);
        p.fillPath(leaf, i % 3 ? kGold : Mix(kBackColor[back - 1], Qt::white, 0.2));
        p.restore();
      }
      p.setPen(Qt::NoPen);
      p.setBrush(Hex(0xD32F2F));
      // Five berries in a zigzag row across the centre.
      for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(c.x() + (i - 2) * mw * 0.06, c.y() + ((i % 2) ? 1 : -1) * mh * 0.03), mw * 0.045,
                      mw * 0.045);
      break;
    }
  }
  (void)w;
  (void)h;
}

}  // namespace

QImage DrawBack(int backSet, int back, int w, int h, bool classic) {
  // Classic backs have square corners and a 3-pixel margin; the others have rounded corners and a
  // 4u margin. The result is converted to ARGB32.
  QImage image = NewPicture(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // u is the card's scale relative to 69×94: a 138×188 card gives u = 2. Taking the smaller ratio
  // lets the narrow cards scale by width.
  const double u = std::min(w / 69.0, h / 94.0);
  QPainterPath shape;
  if (classic) shape.addRect(0, 0, w, h);
  else shape = RoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), w * 0.075);
  p.fillPath(shape, QColor(252, 252, 250));
  const double m = classic ? 3.0 : 4.0 * u;
  const QRectF inner(m, m, w - 2 * m, h - 2 * m);
  p.save();
  // The pattern is clipped to the rounded inner rectangle; the clip is lifted again before the
  // frame line is drawn over its edge.
  p.setClipPath(RoundedRect(inner, 2.5 * u));
  PatternOf(p, backSet, back, inner, u, w, h);
  p.restore();
  p.setPen(QPen(kBackColor[back - 1].darker(130), std::max(1.0, 0.5 * u)));
  p.setBrush(Qt::NoBrush);
  p.drawPath(RoundedRect(inner, 2.5 * u));
  // Only rounded backs get the dark outline.
  if (!classic) {
    p.setPen(QPen(QColor(70, 70, 70), 1.0));
    p.drawPath(shape);
  }
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

void AddBackJobs(std::vector<std::function<void()>>& jobs) {
  for (int set = 0; set < BackSetCount; ++set) {
    // One job per set, writing every back of that set in the classic, large and narrow sizes.
    jobs.push_back([set] {
      const QString library = QString::fromLatin1(FaceLibraryB);
      for (int back = 1; back <= BackCount(set); ++back) {
        // In set 0 the classic and large backs go into the program module and the narrow one into
        // the library. Every other set goes entirely into the library.
        if (set == 0) {
          SavePng(ProgramModule, BackResourceName(0, back, '\0'),
                  DrawBack(0, back, ClassicFaceWidth, ClassicFaceHeight, true));
          SavePng(ProgramModule, BackResourceName(0, back, 'B'),
                  DrawBack(0, back, LargeFaceWidth, LargeFaceHeight, false));
          SavePng(library, BackResourceName(0, back, 'U'), DrawBack(0, back, NarrowFaceWidth, LargeFaceHeight, false));
          continue;
        }
        SavePng(library, BackResourceName(set, back, '\0'),
                DrawBack(set, back, ClassicFaceWidth, ClassicFaceHeight, true));
        SavePng(library, BackResourceName(set, back, 'B'), DrawBack(set, back, LargeFaceWidth, LargeFaceHeight, false));
        SavePng(library, BackResourceName(set, back, 'U'), DrawBack(set, back, NarrowFaceWidth, LargeFaceHeight, false));
      }
    });
  }
}
