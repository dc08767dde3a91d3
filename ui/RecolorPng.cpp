/*
 * Recolours pictures channel by channel: RecolorPngPixel maps one pixel by mode and kind, and
 * RecolorPng brings a picture to 32-bit RGB or ARGB and maps every pixel in place.
 */
#include "ui/RecolorPng.h"

#include <algorithm>
#include <cstdlib>

#include "base/Rounding.h"

namespace {

// Products of a double constant and a channel, taken with a 64-bit
// significand and rounded halves to even, like every other scaling.

}  // namespace

QRgb RecolorPngPixel(QRgb pixel, uint8_t mode, uint8_t kind) {
  int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
  const int a = qAlpha(pixel);
  // Kind 8 turns the pixel into a weighted grey whatever the mode; for example (200, 100, 0) gives
  // 60 + 59 + 0 = 119.
  if (kind == 8) {
    const int grey = RoundToInt(static_cast<long double>(0.3) * r + static_cast<long double>(0.59) * g +
                         static_cast<long double>(0.11) * b);
    return qRgba(grey, grey, grey, a);
  }
  // The originals are kept apart so each case reads unchanged values after its own assignments;
  // case 14 thereby swaps red and green.
  const int R = r, G = g, B = b;
  // Combinations not listed, 11 among them, leave the pixel as it is.
  switch (mode * 10 + kind) {
    case 12:
      // Only pixels whose red dominates change; (200, 100, 50) gives b = 35 and g = 35 + round(0.4
      // × 165) = 101.
      if (R > G && R > B) {
        b = RoundToInt(static_cast<long double>(0.7) * std::min(B, G));
        g = b + RoundToInt(static_cast<long double>(0.4) * std::abs(R - b));
      }
      break;
    case 13: g = R; break;
    case 14: r = G; g = R; break;
    case 15: r = B; g = R; b = R; break;
    case 16: r = B; b = R; break;
    case 17: b = R; break;
    case 21: r = G; g = R; break;
    case 23: r = G; break;
    case 25: b = G; break;
    case 26: g = B; b = G; break;
    case 27: g = B; r = G; b = G; break;
    case 31: r = B; b = R; break;
    case 33: b = G; r = B; g = B; break;
    case 34: g = B; b = G; break;
    case 35: g = B; break;
    case 37: r = B; break;
    default: break;
  }
  return qRgba(r, g, b, a);
}

void RecolorPng(QImage& picture, uint8_t mode, uint8_t kind) {
  if (picture.isNull()) return;
  // Other formats are converted so that each scanline holds one QRgb per pixel, with alpha kept
  // where present.
  if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
    picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = picture.height() - 1; y >= 0; --y) {
    QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) line[x] = RecolorPngPixel(line[x], mode, kind);
  }
}
