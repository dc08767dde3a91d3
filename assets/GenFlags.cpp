// The country flags of the passport, 14 by 12 pixels, one strip per
// continent ("ILEuro", "ILAsia", "ILNAme", "ILSAme", "ILOcea", "ILAfri"):
// picture i of a strip, at x = 14 i, is the flag of row i of that
// continent's country table. At this size a flag is its stripes, crosses,
// discs and stars; emblems are left out.
//
// A flag is written as a small recipe, its parts separated by blanks:
//   h:ABC   horizontal stripes of equal height, colours top to bottom
//   v:ABC   vertical stripes of equal width, hoist first
//   x:AB    field A with a Nordic cross B;  x:ABC  cross C bordered by B
//   +:AB    field A with a centred cross B
//   s:AB    field A with a saltire B
//   t:A     a triangle of colour A at the hoist
//   d:A     a disc of colour A in the middle;  D:A  the disc nearer the hoist
//   *:A     a star of colour A in the middle;  c:A  a star in the canton
//   q:A     a canton of colour A (upper hoist quarter)
//   u       the union flag in the canton (British territories); U the whole flag
//   b:A     a band of colour A across the middle third
// Colours: R red, W white, B blue, N navy, L light blue, G green, D dark
// green, Y yellow, O orange, K black, M maroon, P purple.
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <array>

#include "assets/GenCommon.h"
#include "assets/GenDecor.h"

namespace {

QColor Colour(QChar c) {
  switch (c.toLatin1()) {
    case 'R': return QColor(206, 17, 38);
    case 'W': return QColor(255, 255, 255);
    case 'B': return QColor(0, 56, 168);
    case 'N': return QColor(0, 36, 110);
    case 'L': return QColor(90, 160, 225);
    case 'G': return QColor(0, 150, 60);
    case 'D': return QColor(0, 100, 40);
    case 'Y': return QColor(252, 209, 22);
    case 'O': return QColor(255, 130, 0);
    case 'K': return QColor(20, 20, 20);
    case 'M': return QColor(128, 20, 40);
    case 'P': return QColor(110, 40, 140);
  }
  return QColor(160, 160, 160);
}

void Union(QPainter& p, const QRectF& r) {
  p.fillRect(r, Colour('N'));
  p.setPen(QPen(Qt::white, r.height() * 0.22));
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.bottomLeft(), r.topRight());
  p.setPen(QPen(Colour('R'), r.height() * 0.08));
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.bottomLeft(), r.topRight());
  p.fillRect(QRectF(r.center().x() - r.width() * 0.12, r.top(), r.width() * 0.24, r.height()), Qt::white);
  p.fillRect(QRectF(r.left(), r.center().y() - r.height() * 0.14, r.width(), r.height() * 0.28), Qt::white);
  p.fillRect(QRectF(r.center().x() - r.width() * 0.06, r.top(), r.width() * 0.12, r.height()), Colour('R'));
  p.fillRect(QRectF(r.left(), r.center().y() - r.height() * 0.07, r.width(), r.height() * 0.14), Colour('R'));
}

QImage Flag(const QString& recipe, int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(200, 200, 200));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF all(0, 0, w, h);
  for (const QString& part : recipe.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QChar kind = part[0];
    const QString c = part.mid(2);
    switch (kind.toLatin1()) {
      case 'h':
        for (int i = 0; i < c.size(); ++i) p.fillRect(QRectF(0, h * i / double(c.size()), w, h / double(c.size()) + 0.5), Colour(c[i]));
        break;
      case 'v':
        for (int i = 0; i < c.size(); ++i) p.fillRect(QRectF(w * i / double(c.size()), 0, w / double(c.size()) + 0.5, h), Colour(c[i]));
        break;
      case 'x': {
        p.fillRect(all, Colour(c[0]));
        const double cx = w * 0.36, t = c.size() > 2 ? h * 0.36 : h * 0.22;
        p.fillRect(QRectF(cx - t / 2, 0, t, h), Colour(c[1]));
        p.fillRect(QRectF(0, h / 2.0 - t / 2, w, t), Colour(c[1]));
        if (c.size() > 2) {
          const double i = h * 0.18;
          p.fillRect(QRectF(cx - i / 2, 0, i, h), Colour(c[2]));
          p.fillRect(QRectF(0, h / 2.0 - i / 2, w, i), Colour(c[2]));
        }
        break;
      }
      case '+': {
        p.fillRect(all, Colour(c[0]));
        const double t = h * 0.24;
        p.fillRect(QRectF(w / 2.0 - t / 2, h * 0.2, t, h * 0.6), Colour(c[1]));
        p.fillRect(QRectF(w / 2.0 - h * 0.3, h / 2.0 - t / 2, h * 0.6, t), Colour(c[1]));
        break;
      }
      case 's':
        p.fillRect(all, Colour(c[0]));
        p.setPen(QPen(Colour(c[1]), h * 0.2));
        p.drawLine(QPointF(0, 0), QPointF(w, h));
        p.drawLine(QPointF(0, h), QPointF(w, 0));
        break;
      case 't': {
        QPolygonF tri;
        tri << QPointF(0, 0) << QPointF(w * 0.45, h / 2.0) << QPointF(0, h);
        p.setPen(Qt::NoPen);
        p.setBrush(Colour(c[0]));
        p.drawPolygon(tri);
        break;
      }
      case 'd':
      case 'D':
        p.setPen(Qt::NoPen);
        p.setBrush(Colour(c[0]));
        p.drawEllipse(QPointF(kind == 'd' ? w / 2.0 : w * 0.42, h / 2.0), h * 0.3, h * 0.3);
        break;
      case '*':
        p.fillPath(StarPath(QPointF(w / 2.0, h / 2.0 + 0.3), h * 0.34), Colour(c[0]));
        break;
      case 'c':
        p.fillPath(StarPath(QPointF(w * 0.2, h * 0.25), h * 0.2), Colour(c[0]));
        break;
      case 'q':
        p.fillRect(QRectF(0, 0, w * 0.45, h * 0.54), Colour(c[0]));
        break;
      case 'u':
        Union(p, QRectF(0, 0, w * 0.5, h * 0.5));
        break;
      case 'U':
        Union(p, all);
        break;
      case 'b':
        p.fillRect(QRectF(0, h / 3.0, w, h / 3.0), Colour(c[0]));
        break;
    }
  }
  p.setPen(QPen(QColor(0, 0, 0, 90), 1));
  p.setBrush(Qt::NoBrush);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.drawRect(QRectF(0, 0, w - 1, h - 1));
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

// Row 0 of every continent: a grey flag with a question of no country.
const char* const kUnknown = "h:W *:L";

const std::array<const char*, 49> kEurope = {
    kUnknown,        "h:WBR",          "h:R *:K",      "v:BYR",        "h:RWR",       "h:RRG",
    "v:KYR",         "h:B t:Y",        "h:WGR",        "h:RWB",        "h:WR t:B",    "x:RW",
    "h:BKW",         "x:WLR",          "x:WB",         "v:BWR",        "h:KRY",       "h:WR",
    "h:BWBWB q:B",   "+:WR",           "h:RWG",        "x:BWR",        "v:GWO",       "h:R d:W",
    "v:GWR",         "s:WR",           "h:MWM",        "h:BR c:Y",     "h:YGR",       "h:RWL",
    "h:R d:Y",       "v:WR",           "v:BYR",        "h:RW",         "h:RWB",       "x:RWB",
    "h:WR",          "v:GR D:Y",       "v:BYR",        "h:WL",         "h:RBW",       "h:WBR",
    "h:WBR",         "h:RYR",          "x:BY",         "+:RW",         "h:BY",        "v:YW",
    "U"};

const std::array<const char*, 52> kAsia = {
    kUnknown,      "v:KRG",        "h:ROY",       "h:LRG",       "v:WR",         "h:G d:R",     "s:YO",
    "h:WLWLW u",   "h:YWK",        "h:BRB",       "h:R c:Y",     "h:W d:O",      "h:R t:K",     "+:WR",
    "h:R d:W",     "h:OWG",        "h:RW",        "h:GWR",       "h:RWK",        "h:WBW *:B",   "h:W d:R",
    "h:KWG t:R",   "h:L d:Y",      "h:GWR t:K",   "h:R d:Y",     "h:RBR d:W",    "h:RWR",       "h:G d:W",
    "h:RWRW q:B",  "h:R b:G",      "v:RBR",       "h:YGR *:W",   "h:R t:B",      "h:BRB *:W",   "h:WRG",
    "v:WG *:W",    "h:BR t:W",     "v:WM",        "h:G",         "h:RW",         "h:W d:R",     "v:YM",
    "h:RWK",       "h:R q:B",      "h:RWG",       "h:RWBWR",     "h:R *:W",      "v:GG",        "h:GWK t:R",
    "h:LWG",       "h:R *:Y",      "h:RWK"};

const std::array<const char*, 36> kNorthAmerica = {
    kUnknown,     "h:BB u",      "h:KLW t:R",   "h:LLY",        "h:LYL t:K",   "v:BYB",       "h:RBR",
    "h:RR u",     "h:BB u",      "v:RWR",       "h:BB u",       "h:BWRWB",     "h:BWBWB t:R", "h:G +:Y",
    "+:BW",       "h:BWB",       "h:WR d:R",    "h:R d:Y",      "v:LWL",       "h:BR",        "h:BWB",
    "s:GY",       "h:BB",        "v:GWR",       "h:BB u",       "h:BWB",       "h:WR q:W",    "h:RWRWR t:B",
    "s:GK",       "h:L *:Y",     "h:BB u",      "v:BYG",        "s:RK",        "h:BB u",      "h:RWRWRWR q:N",
    "h:W *:Y"};

const std::array<const char*, 15> kSouthAmerica = {
    kUnknown, "h:LWL *:Y", "h:RYG",  "h:G d:B", "h:WR q:B", "h:YYBR", "h:YYBR", "h:BB u",
    "h:G t:Y", "h:RWB",    "v:RWR",  "h:BB u",  "h:GRG *:Y", "h:WLWLW q:W", "h:YBR"};

const std::array<const char*, 24> kOceania = {
    kUnknown,  "h:N t:W",   "h:NN u",   "h:BB u",   "h:LL u",   "h:RWR",     "h:N b:R",  "h:RL",
    "h:BB s:W", "h:L c:W",  "h:N b:Y",  "h:NN u",   "h:YY u",   "v:GWG",     "h:B d:W",  "h:L D:Y",
    "s:RK",    "h:BB u",    "h:R q:N",  "s:BG",     "h:R q:W",  "h:LL u",    "h:RG t:K", "h:R u"};

const std::array<const char*, 55> kAfrica = {
    kUnknown,   "v:GW *:R",  "h:RK *:Y",   "v:GYR",     "h:LWKWL",  "h:RG *:Y",  "s:RW",     "v:GRY",
    "h:B b:W",  "v:BWGY",    "v:BYR",      "h:YWRB t:G", "s:GR",     "h:L s:R",   "h:LG t:W", "h:RWK",
    "h:GWR t:B", "h:GB t:R", "h:GYR d:B",  "h:GYB",     "h:RBG",    "h:RYG *:K", "v:RYG",    "h:YG t:R",
    "v:OWG",    "h:KRG",     "h:BWG",      "h:RWRWR q:B", "h:RKG",  "v:WR b:G",  "h:KRG",    "v:GYR",
    "h:G *:Y",  "h:RBYG",    "h:R *:G",    "h:GKY t:R", "s:BG",     "h:OWG",     "v:GWG",    "h:LYG",
    "h:BB u",   "h:GYG t:R", "v:GYR",      "h:BYRWG",   "h:GWB",    "h:L *:W",   "h:RWB t:G", "h:RWK t:G",
    "h:BRB",    "s:GB",      "h:GYGYG q:R", "h:R d:W",  "h:KYRKYR", "h:G q:O",   "h:GYRKRYG"};

}  // namespace

void AddFlagJobs(std::vector<std::function<void()>>& jobs) {
  jobs.push_back([] {
    const auto strip = [](const char* name, const auto& recipes) {
      QImage out(14 * static_cast<int>(recipes.size()), 12, QImage::Format_ARGB32);
      out.fill(Qt::transparent);
      QPainter p(&out);
      for (size_t i = 0; i < recipes.size(); ++i)
        p.drawImage(14 * static_cast<int>(i), 0, Flag(QString::fromLatin1(recipes[i]), 14, 12));
      p.end();
      SavePng(ProgramModule, name, out);
    };
    strip("ILEuro", kEurope);
    strip("ILAsia", kAsia);
    strip("ILNAme", kNorthAmerica);
    strip("ILSAme", kSouthAmerica);
    strip("ILOcea", kOceania);
    strip("ILAfri", kAfrica);
  });
}
