// Table backgrounds, computed pixel by pixel at the large size and scaled
// down for the small window, so both sizes show the same picture.
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "assets/GenBackgrounds.h"
#include "assets/GenCommon.h"
#include "ui/CardNames.h"

namespace {

// Table tones by colour variant: green, red, orange-brown, olive-yellow, teal,
// navy, violet.
const QColor kTone[BackgroundColorCount] = {QColor(0x1F, 0x6E, 0x36), QColor(0x7E, 0x1E, 0x26),
                                            QColor(0x8C, 0x4C, 0x1C), QColor(0x76, 0x72, 0x1E),
                                            QColor(0x1A, 0x6C, 0x7C), QColor(0x1E, 0x30, 0x72),
                                            QColor(0x5C, 0x26, 0x74)};

// Rounds to the nearest integer within 0..255: -3 gives 0 and 127.6 gives 128.
inline int Clamp255(double v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v + 0.5); }

// Brightness factor of a pixel for each picture (1 = the tone itself) and an
// optional mix toward gold.
struct TShade {
  // Multiplies each channel of the tone, so values above 1 brighten it and can clip at 255.
  double light = 1.0;
  // 0 keeps the shaded tone; 1 replaces it entirely with gold.
  double gold = 0.0;
};

TShade ShadeAt(int picture, double x, double y, double w, double h, int seed) {
  // Offsets from the centre run from -0.5 to 0.5, so r reaches about 0.707 in the corners, where
  // the vignette drops to 0.725.
  const double nx = x / w - 0.5, ny = y / h - 0.5;
  const double r = std::sqrt(nx * nx + ny * ny);
  const double vignette = 1.0 - 0.55 * r * r;
  // Per-pixel grain within ±0.025, scaled differently by each picture.
  const double grain = (Hash01(static_cast<int>(x), static_cast<int>(y), seed) - 0.5) * 0.05;
  TShade s;
  switch (picture) {
    case 1: {  // Sun
      const double a = std::atan2(ny, nx);
      // cos(18a) gives 18 rays that fade toward the edge. Brightness is 1.35 at the centre and
      // about 0.71 in the corners.
      s.light = 1.35 - 0.9 * r + 0.05 * std::cos(18 * a) * (1 - r) + grain * 0.5;
      break;
    }
    case 2:  // Felt
      s.light = vignette * (1.0 + 0.06 * (SmoothNoise(x / 60, y / 60, seed) - 0.5)) + grain * 1.4;
      break;
    case 3:  // Gradient
      s.light = 1.25 - 0.6 * (x / w * 0.6 + y / h * 0.4) + 0.15 * std::exp(-r * r * 6);
      break;
    case 4: {  // Cloth: a weave of threads
      const int cx = static_cast<int>(x / 4), cy = static_cast<int>(y / 4);
      // 4-pixel cells grouped into 2×2 checker blocks; each block shows either the horizontal or
      // the vertical thread shading.
      const bool over = ((cx / 2) + (cy / 2)) % 2 == 0;
      const double t = over ? std::sin(std::fmod(x, 8.0) / 8.0 * M_PI) : std::sin(std::fmod(y, 8.0) / 8.0 * M_PI);
      s.light = vignette * (0.93 + 0.1 * t) + grain;
      break;
    }
    case 5: {  // Carpet: medallions on a field, within a border
      // Medallions repeat every 160 pixels. Because distances are in pixels, the small window gets
      // the same pattern only through scaling down the large image.
      const double tx = std::fmod(x, 160.0) - 80, ty = std::fmod(y, 160.0) - 80;
      const double d = std::abs(tx) + std::abs(ty);
      const double ring = std::cos(d / 10.0) * std::exp(-d / 90.0);
      // Distance to the nearest edge. Within 60 pixels the border replaces the field, with a gold
      // stripe from 20 to 26 pixels in.
      const double border = std::min(std::min(x, w - x), std::min(y, h - y));
      s.light = 0.95 + 0.13 * ring + grain;
      if (border < 60) {
        s.light = 0.8 + 0.12 * std::cos(border / 6.0);
        s.gold = border > 20 && border < 26 ? 0.6 : 0.0;
      }
      break;
    }
    case 6: {  // Tree: wood grain
      const double warp = SmoothNoise(x / 300, y / 80, seed) * 9 + SmoothNoise(x / 60, y / 30, seed + 1) * 0.8;
      const double ring = std::sin((y / 23.0 + warp) * M_PI);
      s.light = 0.95 + 0.12 * ring + 0.06 * (SmoothNoise(x / 8, y / 200, seed + 2) - 0.5) + grain * 0.6;
      s.gold = 0.12 + 0.08 * ring;
      break;
    }
    case 7: {  // Casino: a lit oval table with a gold rail
      const double ex = nx / 0.44, ey = ny / 0.4;
      const double e = std::sqrt(ex * ex + ey * ey);
      // e < 1 is inside the oval. The gold rail covers 1 to 1.025, a dark band follows out to
      // 1.09, and everything beyond is 0.6.
      s.light = (e < 1 ? 1.2 - 0.35 * e * e : 0.6) + grain;
      if (e > 1.0 && e < 1.025) s.gold = 0.85;
      if (e >= 1.025 && e < 1.09) s.light = 0.45;
      break;
    }
    case 8: {  // Pattern: a quiet damask
      const double k = 2 * M_PI / 90;
      const double f = std::sin(x * k) * std::sin(y * k) + 0.6 * std::sin((x + y) * k * 0.5) * std::cos((x - y) * k * 0.5);
      s.light = vignette * (0.97 + (f > 0.55 ? 0.1 : 0) - (f < -0.9 ? 0.05 : 0)) + grain;
      break;
    }
    case 9: {  // Silk: flowing sheen
      const double wave = std::sin(x / 130.0 + 2.5 * std::sin(y / 210.0) + 1.5 * SmoothNoise(x / 400, y / 400, seed));
      s.light = 0.95 + 0.22 * wave * wave * wave + grain * 0.4;
      break;
    }
    default: {  // Ornament: a meander border and rosettes
      const double border = std::min(std::min(x, w - x), std::min(y, h - y));
      const double tx = std::fmod(x, 120.0) - 60, ty = std::fmod(y, 120.0) - 60;
      const double rr = std::sqrt(tx * tx + ty * ty);
      const double a = std::atan2(ty, tx);
      const bool rosette = rr < 22 + 8 * std::cos(8 * a) && rr > 6;
      s.light = vignette * (rosette ? 1.1 : 0.96) + grain;
      if (border < 70) {
        // The column index runs along the nearest edge (x for the top and bottom edges, y for the
        // sides) and the row index inward, in 10-pixel cells. Each cell looks up the 8-by-7 kKey
        // mask.
        const int mx = static_cast<int>((border < std::min(x, w - x) ? x : y) / 10) % 8;
        const int my = static_cast<int>(border / 10) % 7;
        static const char* const kKey[7] = {"........", ".######.", ".#....#.", ".#.##.#.", ".#..#.#.",
                                             ".####.#.", "......#."};
        const bool line = kKey[my][mx] == '#';
        s.light = line ? 1.15 : 0.72;
        s.gold = line ? 0.55 : 0.0;
      }
      break;
    }
  }
  return s;
}

}  // namespace

// Color must be in 0..BackgroundColorCount-1 to index kTone. The seed picture*11 + color gives
// each pair its own grain; picture 2, colour 0 uses seed 22.
QImage DrawBackground(int picture, int color, int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  const QColor tone = kTone[color];
  const QColor gold(226, 186, 92);
  const int seed = picture * 11 + color;
  for (int y = 0; y < h; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const TShade s = ShadeAt(picture, x, y, w, h, seed);
      const double r = tone.red() * s.light, g = tone.green() * s.light, b = tone.blue() * s.light;
      // Shading is applied first, then each channel is mixed linearly toward gold by s.gold.
      line[x] = qRgb(Clamp255(r + (gold.red() - r) * s.gold), Clamp255(g + (gold.green() - g) * s.gold),
                     Clamp255(b + (gold.blue() - b) * s.gold));
    }
  }
  return image;
}

void AddBackgroundJobs(std::vector<std::function<void()>>& jobs) {
  // One job per picture and colour. The small image is scaled from the large one rather than drawn
  // again.
  for (int picture = 1; picture <= BackgroundCount; ++picture)
    for (int color = 0; color < BackgroundColorCount; ++color)
      jobs.push_back([picture, color] {
        const QImage large = DrawBackground(picture, color, LargeBackgroundWidth, LargeBackgroundHeight);
        const QImage small = large.scaled(SmallBackgroundWidth, SmallBackgroundHeight, Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
        // BackgroundBuiltIn decides which pairs go into the program's own module; the rest go into
        // the background library.
        const QString module = BackgroundBuiltIn(picture, color) ? ProgramModule : QString::fromLatin1(BackgroundLibrary);
        SaveJpeg(module, BackgroundResourceName(picture, color, true), large, 86);
        SaveJpeg(module, BackgroundResourceName(picture, color, false), small, 88);
      });
}
