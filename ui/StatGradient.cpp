/*
 * Works out each pixel row's colour of a vertical ramp by per-channel linear interpolation, then
 * fills the rectangle one row at a time.
 */
#include "ui/StatGradient.h"

#include "base/Rounding.h"
#include "ui/CanvasRoutines.h"

namespace {

int GradientChannel(int from, int to, int n, int i) {
  // A one-row ramp gives n = 0 and returns from, avoiding a division by zero.
  if (n <= 0) return from;
  // For example, red from 200 to 100 with h = 5 (n = 4) gives row 2 as 200 − 100 / 4 × 2 = 150.
  const long double c = static_cast<long double>(from) - static_cast<long double>(from - to) / n * i;
  return RoundToInt(c);
}

}  // namespace

QColor StatGradientColour(const QColor& from, const QColor& to, int h, int i) {
  const int n = h - 1;
  return QColor(GradientChannel(from.red(), to.red(), n, i), GradientChannel(from.green(), to.green(), n, i),
                GradientChannel(from.blue(), to.blue(), n, i));
}

void StatGradientRect(const QColor& from, const QColor& to, int left, int top, int right, int bottom,
                      TCanvas& canvas) {
  const int h = bottom - top;
  if (h <= 0) return;
  // The brush is saved so that the caller's brush is unchanged afterwards.
  const TBrush saved = canvas.Brush;
  canvas.Brush.Style = TBrushStyle::Solid;
  for (int i = 0; i < h; ++i) {
    canvas.Brush.Color = StatGradientColour(from, to, h, i);
    canvas.FillRect(left, top + i, right, top + i + 1);
  }
  canvas.Brush = saved;
}

void StatTextCentered(const QString& text, int x1, int x2, int y, TCanvas& canvas) {
  DrawTextCentered(text, x1, x2, y, canvas);
}
