#include "ui/CardDraw.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "base/Scaling.h"
#include "base/State.h"
#include "platform/ImageControl.h"
#include "ui/CanvasRoutines.h"
#include "ui/CardDeck.h"
#include "ui/Pictures.h"

bool NoFace(TStr2 code) {
  return IsCode(code, 'N', 'o') || code.IsEmpty() || IsCode(code, '-', '-') || IsCode(code, '\0', '\0');
}

namespace {

void ClassicFrame(int x, int y, TCanvas& canvas) {
  canvas.Pen.Color = Qt::black;
  canvas.Pen.Style = TPenStyle::Solid;
  canvas.Pen.Width = 1;
  DrawLine(x + 2, y, x + 68, y, canvas);
  DrawLine(x + 2, y + 95, x + 68, y + 95, canvas);
  DrawLine(x, y + 2, x, y + 93, canvas);
  DrawLine(x + 70, y + 2, x + 70, y + 93, canvas);
}

// Keys' cubic convolution (a = -0.5): the interpolating cubic spline.
double Cubic(double t) {
  t = std::abs(t);
  if (t < 1) return (1.5 * t - 2.5) * t * t + 1;
  if (t < 2) return ((-0.5 * t + 2.5) * t - 4) * t + 2;
  return 0;
}

struct TTap {
  int first;
  std::vector<double> w;
};

// Filter taps of every target position along one axis.
std::vector<TTap> Taps(int from, int to) {
  std::vector<TTap> taps(static_cast<size_t>(to));
  const double scale = static_cast<double>(to) / from;
  const double widen = scale < 1 ? 1 / scale : 1;  // a shrink averages over more source pixels
  const double radius = 2 * widen;
  for (int i = 0; i < to; ++i) {
    const double centre = (i + 0.5) / scale - 0.5;
    const int a = static_cast<int>(std::floor(centre - radius)) + 1, b = static_cast<int>(std::floor(centre + radius));
    TTap& t = taps[static_cast<size_t>(i)];
    t.first = a;
    double sum = 0;
    for (int j = a; j <= b; ++j) {
      const double w = Cubic((j - centre) / widen);
      t.w.push_back(w);
      sum += w;
    }
    for (double& w : t.w) w /= sum;
  }
  return taps;
}

}  // namespace

QImage ResampleCubic(const QImage& picture, int width, int height) {
  if (picture.isNull() || width < 1 || height < 1) return QImage();
  const QImage src = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int sw = src.width(), sh = src.height();
  const std::vector<TTap> tx = Taps(sw, width), ty = Taps(sh, height);
  // Horizontal pass into floats, then the vertical pass.
  std::vector<double> mid(static_cast<size_t>(width) * sh * 4);
  for (int y = 0; y < sh; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const TTap& t = tx[static_cast<size_t>(x)];
      double c[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < t.w.size(); ++k) {
        const QRgb p = line[std::clamp(t.first + static_cast<int>(k), 0, sw - 1)];
        c[0] += t.w[k] * qRed(p);
        c[1] += t.w[k] * qGreen(p);
        c[2] += t.w[k] * qBlue(p);
        c[3] += t.w[k] * qAlpha(p);
      }
      std::copy(c, c + 4, mid.begin() + (static_cast<size_t>(y) * width + x) * 4);
    }
  }
  QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    const TTap& t = ty[static_cast<size_t>(y)];
    QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < width; ++x) {
      double c[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < t.w.size(); ++k) {
        const int sy = std::clamp(t.first + static_cast<int>(k), 0, sh - 1);
        const double* m = &mid[(static_cast<size_t>(sy) * width + x) * 4];
        for (int i = 0; i < 4; ++i) c[i] += t.w[k] * m[i];
      }
      const int a = std::clamp(static_cast<int>(std::lround(c[3])), 0, 255);
      const auto ch = [a](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, a); };
      line[x] = qRgba(ch(c[0]), ch(c[1]), ch(c[2]), a);
    }
  }
  return out;
}

void DrawPngScaled(int x, int y, const QImage& picture, TImageControl& image, int width, int height, bool rounded) {
  if (picture.isNull() || width < 1 || height < 1) return;
  image.Canvas.Draw(x, y, ScaledPicture(picture, width, height, rounded));
}

namespace {

// The picture resampled, with its corners cut when rounded.
QImage ScaledUncached(const QImage& picture, int width, int height, bool rounded) {
  QImage scaled = ResampleCubic(picture, width, height);
  if (rounded) {
    // The corners are cut through the alpha channel, so whatever lies below
    // shows there; no colour of the card can punch a hole.
    QImage mask(width, height, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter mp(&mask);
    mp.setRenderHint(QPainter::Antialiasing);
    const double r = Scale(8) / 2.0;
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width, height), r, r);
    mp.fillPath(path, Qt::black);
    mp.end();
    QPainter sp(&scaled);
    sp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    sp.drawImage(0, 0, mask);
  }
  return scaled;
}

}  // namespace

QImage ScaledPicture(const QImage& picture, int width, int height, bool rounded) {
  if (picture.isNull() || width < 1 || height < 1) return QImage();
  if (picture.width() == width && picture.height() == height) return picture;
  // The hand and the table draw the same few cards over and over, each by
  // the same resampling: it is done once per picture, size and corners. A
  // picture's key changes with its contents, so a changed or another card
  // set is resampled anew; the few pictures of sets no longer shown go when
  // the store is full.
  using TKey = std::tuple<qint64, int, int, bool, int32_t>;
  thread_local std::map<TKey, QImage> done;
  const TKey key{picture.cacheKey(), width, height, rounded, rounded ? Scale(8) : 0};
  if (const auto found = done.find(key); found != done.end()) return found->second;
  if (done.size() >= 256) done.clear();
  return done[key] = ScaledUncached(picture, width, height, rounded);
}

void DrawCard(int x, int y, TStr2 code, TImageControl& image) {
  if (ClassicCards == 1) {
    if (code.IsEmpty()) return;
    ClassicFrame(x, y, image.Canvas);
    if (IsCode(code, 'N', 'o')) {
      for (const auto& [dx, dy] : {std::pair{1, 1}, {69, 1}, {1, 94}, {69, 94}})
        image.Canvas.SetPixel(x + dx, y + dy, Qt::black);
      return;
    }
    if (!NoFace(code)) image.Canvas.Draw(x + 1, y + 1, CardBitmap(code));
    return;
  }
  if (NoFace(code)) return;
  DrawPngScaled(x, y, CardPng(code), image, CardWidth, CardHeight, true);
}

void DrawCardBack(int x, int y, TImageControl& image) {
  const int i = CardBackIndex >= 1 && CardBackIndex <= 10 ? CardBackIndex : 1;
  if (ClassicCards == 1) {
    ClassicFrame(x, y, image.Canvas);
    image.Canvas.Draw(x + 1, y + 1, CardBackBmp[i]);
    return;
  }
  DrawPngScaled(x, y, CardBackPng[i], image, CardWidth, CardHeight, true);
}

namespace {

void Invert(QImage& picture, int x, int y) {
  if (!picture.valid(x, y)) return;
  const QRgb p = picture.pixel(x, y);
  picture.setPixel(x, y, qRgba(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p), qAlpha(p)));
}

void InvertColumn(QImage& picture, int x, int y1, int y2) {
  for (int y = y1; y <= y2; ++y) Invert(picture, x, y);
}

// Whether a pixel lies inside a rounded rectangle from (l, t) to (r, b)
// (right and bottom exclusive) with corner ellipses of e by e.
bool InRounded(int px, int py, int l, int t, int r, int b, int e) {
  if (px < l || px >= r || py < t || py >= b) return false;
  const double rx = e / 2.0, ry = e / 2.0;
  const double cx = px + 0.5, cy = py + 0.5;
  const double ex = cx < l + rx ? l + rx : cx > r - rx ? r - rx : cx;
  const double ey = cy < t + ry ? t + ry : cy > b - ry ? b - ry : cy;
  if (rx <= 0 || ry <= 0) return true;
  const double dx = (cx - ex) / rx, dy = (cy - ey) / ry;
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace

void HighlightCard(int seat, int index, TImageControl& image, int count) {
  if (seat < 1 || seat > 4 || index < 1 || index > 36) return;
  QImage& pic = image.Picture;
  const int x = HandCardX[seat][index];
  const int nx = index < 36 ? HandCardX[seat][index + 1] : x;
  const bool classic = ClassicCards == 1;
  const int cardW = classic ? 71 : CardWidth;
  const bool overlaps = count * cardW > pic.width();
  const bool covered = index != count && overlaps;
  if (classic) {
    InvertColumn(pic, x, 2, 93);
    InvertColumn(pic, x + 1, 1, 94);
    if (covered) {
      for (int c = x + 2; c <= nx - 1; ++c) InvertColumn(pic, c, 0, 95);
      for (const auto& [px, py] : {std::pair{nx, 0}, {nx, 1}, {nx, 94}, {nx, 95}, {nx + 1, 0}, {nx + 1, 95}})
        Invert(pic, px, py);
    } else {
      for (int c = x + 2; c <= x + 70; ++c) InvertColumn(pic, c, 0, 95);
      for (const auto& [px, py] : {std::pair{x + 69, 0}, {x + 70, 0}, {x + 70, 1}, {x + 69, 95}, {x + 70, 95}, {x + 70, 94}})
        if (pic.valid(px, py)) pic.setPixel(px, py, qRgb(0, 128, 0));
    }
    image.Refresh();
    return;
  }
  const int r = ClassicCards == 2 ? 16 : Scale(8);
  // Every pixel of the card rectangle that lies inside the card's rounded
  // shape and is not covered by the next card is inverted once.
  for (int py = 0; py < CardHeight; ++py)
    for (int px = x; px < x + CardWidth; ++px) {
      const bool inCard = InRounded(px, py, x, 0, x + CardWidth + 1, CardHeight + 1, r);
      const bool underNext = covered && InRounded(px, py, nx, 0, nx + CardWidth + 1, CardHeight + 1, r);
      if (inCard && !underNext) Invert(pic, px, py);
    }
  image.Refresh();
}
