/*
 * Carries out the canvas's drawing calls on the attached QImage. One-pixel lines and rectangles go
 * through Plot, which clips each point to the picture and writes 32-bit pixels straight into the
 * scan line. Wider pens, rounded rectangles, text and pictures go through a QPainter made for each
 * call. Every call reads Pen, Brush and Font as they stand, and LineTo moves PenPos, so MoveTo
 * sets where the next line starts.
 */
#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/Fonts.h"

QFont TFont::ToQFont() const { return MakeFont(Name, Height, Bold, Italic, Underline); }

QFont TFont::ToQFontFor(const QString& text) const { return FontWithLettersOf(ToQFont(), {text}); }

namespace {

// These three layouts hold one QRgb per pixel, so Plot may write the scan line's word directly.
bool DirectFormat(QImage::Format f) {
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// Lets a rectangle given by any two opposite corners cover the same pixels.
void Order(int& a, int& b) {
  if (b < a) std::swap(a, b);
}

}  // namespace

void TCanvas::Plot(int x, int y, QRgb rgb) {
  // Points off the picture, or with no picture attached, are dropped, so the line and fill loops
  // may run past the edges.
  if (!image_ || x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return;
  // Opaque colours read the same in all three 32-bit layouts.
  if (DirectFormat(image_->format()))
    reinterpret_cast<QRgb*>(image_->scanLine(y))[x] = rgb;
  else
    image_->setPixel(x, y, rgb);
}

void TCanvas::HLine(int x1, int x2, int y, QRgb rgb) {
  for (int x = x1; x <= x2; ++x) Plot(x, y, rgb);
}

void TCanvas::FillBox(int x1, int y1, int x2, int y2, QRgb rgb) {
  if (!image_) return;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  // A box wholly outside the picture is left with x1 > x2 or y1 > y2, and the loops then draw
  // nothing.
  x2 = std::min(x2, image_->width() - 1);
  y2 = std::min(y2, image_->height() - 1);
  for (int y = y1; y <= y2; ++y) HLine(x1, x2, y, rgb);
}

void TCanvas::LineTo(int x, int y) {
  const QPoint from = PenPos;
  PenPos = QPoint(x, y);
  // PenPos moves even when nothing is drawn, so a clear pen still sets the next line's start.
  if (!image_ || Pen.Style == TPenStyle::Clear) return;
  if (!ThinPen()) {
    QPainter p(image_);
    QPen pen(Pen.Color, Pen.Width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(pen);
    p.drawLine(from, PenPos);
    return;
  }
  // Bresenham from the start point, stopping before the end point.
  const QRgb rgb = Pen.Color.rgb();
  int x0 = from.x(), y0 = from.y();
  const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  // From (0,0) to (3,1): dx=3, dy=-1, err=2; the loop plots (0,0), (1,0) and (2,1), then stops on
  // reaching (3,1) without plotting it.
  int err = dx + dy;
  // A line whose start is its end plots nothing.
  while (x0 != x || y0 != y) {
    Plot(x0, y0, rgb);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Order(x1, x2);
  Order(y1, y2);
  // After ordering, zero width or height draws nothing.
  if (!image_ || x2 == x1 || y2 == y1) return;
  if (Pen.Style == TPenStyle::Clear) {
    // Without an outline the rectangle is one pixel smaller each way.
    if (Brush.Style == TBrushStyle::Solid) FillBox(x1, y1, x2 - 2, y2 - 2, Brush.Color.rgb());
    return;
  }
  if (!ThinPen()) {
    QPainter p(image_);
    p.setPen(QPen(Pen.Color, Pen.Width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Brush.Style == TBrushStyle::Solid ? QBrush(Brush.Color) : QBrush(Qt::NoBrush));
    // The size is one less than the exclusive span, as in RoundRect, so the outline runs along
    // x2-1 and y2-1.
    p.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    return;
  }
  // The fill stays inside the outline: for (0,0,4,3) it covers x 1..2 at y 1, and the outline then
  // takes columns 0 and 3 and rows 0 and 2.
  if (Brush.Style == TBrushStyle::Solid) FillBox(x1 + 1, y1 + 1, x2 - 2, y2 - 2, Brush.Color.rgb());
  const QRgb pen = Pen.Color.rgb();
  HLine(x1, x2 - 1, y1, pen);
  HLine(x1, x2 - 1, y2 - 1, pen);
  for (int y = y1; y < y2; ++y) {
    Plot(x1, y, pen);
    Plot(x2 - 1, y, pen);
  }
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2) {
  Order(x1, x2);
  Order(y1, y2);
  // The pen plays no part here, and a canvas with no picture is caught in FillBox.
  if (Brush.Style == TBrushStyle::Solid) FillBox(x1, y1, x2 - 1, y2 - 1, Brush.Color.rgb());
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) {
  Order(x1, x2);
  Order(y1, y2);
  if (!image_ || x2 == x1 || y2 == y1) return;
  QPainter p(image_);
  // A pen width of zero or less is drawn one pixel wide.
  p.setPen(Pen.Style == TPenStyle::Clear ? QPen(Qt::NoPen) : QPen(Pen.Color, std::max(Pen.Width, 1)));
  p.setBrush(Brush.Style == TBrushStyle::Solid ? QBrush(Brush.Color) : QBrush(Qt::NoBrush));
  // An aliased outline of QRect(x, y, w, h) covers x..x+w: one less than
  // the exclusive corner.
  p.drawRoundedRect(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1), ellipseWidth / 2.0, ellipseHeight / 2.0);
}

QColor TCanvas::Pixel(int x, int y) const {
  if (!image_ || x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return QColor();
  return image_->pixelColor(x, y);
}

void TCanvas::SetPixel(int x, int y, const QColor& color) {
  if (!image_ || x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return;
  image_->setPixelColor(x, y, color);
}

int TCanvas::TextWidth(const QString& text) const {
  // When set, the override replaces the font metrics for every text measured, including the cell
  // filled and reported by TextOut.
  if (TextWidthOverride) return TextWidthOverride(text);
  return QFontMetrics(Font.ToQFontFor(text)).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString& text) const { return QFontMetrics(Font.ToQFontFor(text)).height(); }

void TCanvas::TextOut(int x, int y, const QString& text) {
  if (!image_ || text.isEmpty()) return;
  const QFont font = Font.ToQFontFor(text);
  const QFontMetrics metrics(font);
  QPainter p(image_);
  if (Brush.Style == TBrushStyle::Solid)
    p.fillRect(QRect(x, y, TextWidth(text), metrics.height()), Brush.Color);
  // Told before the letters are drawn: the picture then shows what they
  // stand on (their ground, where the brush gives one).
  if (CanvasTextObserver) {
    // The painter is ended so the brush fill is on the picture when the observer gets it, then
    // begun again for the letters.
    p.end();
    CanvasTextObserver(image_, QRect(x, y, TextWidth(text), metrics.height()), text, font);
    p.begin(image_);
  }
  p.setFont(font);
  p.setPen(Font.Color);
  // drawText takes the baseline, so adding the ascent puts the top of the text cell at y.
  p.drawText(x, y + metrics.ascent(), text);
}

void TCanvas::Draw(int x, int y, const QImage& picture) {
  if (!image_ || picture.isNull()) return;
  QPainter p(image_);
  p.drawImage(x, y, picture);
}

void TCanvas::StretchDraw(const QRect& dest, const QImage& picture) {
  if (!image_ || picture.isNull() || dest.isEmpty()) return;
  QPainter p(image_);
  p.drawImage(dest, picture);
}

void TCanvas::CopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect) {
  if (!image_ || source.isNull() || dest.isEmpty()) return;
  // Copying within one picture reads from a copy: a painter may not read the
  // picture it paints on.
  const QImage from = (&source == image_) ? source.copy(sourceRect) : source;
  // Reading from the copy means its rectangle starts at the origin.
  const QRect fromRect = (&source == image_) ? QRect(QPoint(0, 0), sourceRect.size()) : sourceRect;
  QPainter p(image_);
  // Source mode replaces the destination pixels, alpha included, where Draw blends.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(dest, from, fromRect);
}
