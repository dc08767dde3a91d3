#include "tests/ui/ResizePngBilinear.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "base/Rounding.h"

namespace {

// Which kinds count as "RGB" and "RGB with alpha": three colour channels,
// with or without alpha; palettes, greys and the rest do not.
bool RgbKind(QImage::Format f, bool& alpha) {
  switch (f) {
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBX64:
      alpha = false;
      return true;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
      alpha = true;
      return true;
    default:
      return false;
  }
}

int RoundChannel(float sum) {
  const int64_t v = RoundHalfEven(static_cast<long double>(sum));
  return static_cast<int>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

void ResizePngBilinear(QImage& png, int newWidth, int newHeight) {
  bool alpha = false;
  if (!RgbKind(png.format(), alpha))
    throw std::runtime_error("Only COLOR_RGBALPHA and COLOR_RGB formats are supported");
  if (newWidth < 1 || newHeight < 1) {
    png = QImage();
    return;
  }
  const QImage s = png.convertToFormat(QImage::Format_ARGB32);  // 8-bit channels, not premultiplied
  const int w = s.width(), h = s.height();
  QImage t(newWidth, newHeight, QImage::Format_ARGB32);
  // A source of one column or row (the callers never pass one) has an
  // infinite factor: every sample then falls on its first pixel, and the
  // neighbour index is held inside the picture.
  const float kx = static_cast<float>(newWidth) / static_cast<float>(w - 1);
  const float ky = static_cast<float>(newHeight) / static_cast<float>(h - 1);
  for (int y = 0; y < newHeight; ++y) {
    const float sy = static_cast<float>(y) / ky;
    const int iy = static_cast<int>(sy);
    const float fy = sy - static_cast<float>(iy);
    QRgb* out = reinterpret_cast<QRgb*>(t.scanLine(y));
    for (int x = 0; x < newWidth; ++x) {
      const float sx = static_cast<float>(x) / kx;
      const int ix = static_cast<int>(sx);
      const float fx = sx - static_cast<float>(ix);
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j <= 1; ++j) {
        const int py = std::min(iy + j, h - 1);
        const QRgb* row = reinterpret_cast<const QRgb*>(s.constScanLine(py));
        for (int i = 0; i <= 1; ++i) {
          const QRgb p = row[std::min(ix + i, w - 1)];
          const float weight = (i == 0 ? 1.0f - fx : fx) * (j == 0 ? 1.0f - fy : fy);
          r += weight * static_cast<float>(qRed(p));
          g += weight * static_cast<float>(qGreen(p));
          b += weight * static_cast<float>(qBlue(p));
          a += weight * static_cast<float>(qAlpha(p));
        }
      }
      out[x] = qRgba(RoundChannel(r), RoundChannel(g), RoundChannel(b), alpha ? RoundChannel(a) : 255);
    }
  }
  png = t;
}
