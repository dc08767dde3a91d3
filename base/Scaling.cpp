/*
 * Turns the chosen window size into the table size, the three scale factors, the card size and the
 * card gap kept in the shared state, and scales design coordinates with those factors.
 * ApplyWindowSize has to run before ApplyCardSize and the Scale functions, which read the factors
 * it sets.
 */
#include "base/Scaling.h"

#include "base/Rounding.h"
#include "base/State.h"

namespace {

struct TWindowSizeRow {
  int32_t Width, Height;
  double Factor;
};

// Index WindowSize; size 2 takes its table from the screen.
constexpr TWindowSizeRow kWindowSizes[6] = {
    {760, 500, 1.0}, {760, 500, 1.0}, {0, 0, 0.0}, {990, 650, 1.3}, {1290, 850, 1.7}, {1520, 1000, 2.0},
};

// Minimum screens for sizes 3, 4 and 5: the table plus room for the frame.
constexpr int kMinScreen[6][2] = {{0, 0}, {0, 0}, {0, 0}, {990, 670}, {1290, 870}, {1520, 1020}};

int32_t ScaleAxis(double axisFactor, int32_t pos, int32_t size) {
  const long double k = axisFactor;
  const long double s = ScaleFactor;
  // The two terms are rounded apart; e.g. axis factor 2.0, uniform 1.8, pos 100, size 71 give 200
  // + round(7.1) = 207, and with equal factors the shift is 0.
  return static_cast<int32_t>(RoundHalfEven(k * pos) + RoundHalfEven((k - s) * size / 2));
}

}  // namespace

void ApplyWindowSize(int32_t fullScreenClientWidth, int32_t fullScreenClientHeight) {
  if (WindowSize == 2) {
    TableWidth = fullScreenClientWidth;
    TableHeight = fullScreenClientHeight;
    ScaleXFactor = static_cast<double>(TableWidth) / 760;
    ScaleYFactor = static_cast<double>(TableHeight) / 500;
    // The smaller factor keeps uniformly scaled things within both axes; e.g. a 1520 by 900 client
    // gives 2.0 and 1.8, so ScaleFactor is 1.8.
    ScaleFactor = ScaleXFactor <= ScaleYFactor ? ScaleXFactor : ScaleYFactor;
    return;
  }
  // Any WindowSize outside 1..5 takes the row of size 1, so row 0 is never read.
  const TWindowSizeRow& row = kWindowSizes[WindowSize >= 1 && WindowSize <= 5 ? WindowSize : 1];
  TableWidth = row.Width;
  TableHeight = row.Height;
  ScaleXFactor = ScaleYFactor = ScaleFactor = row.Factor;
}

double WindowSizeFactor(int windowSize) {
  return kWindowSizes[windowSize >= 1 && windowSize <= 5 ? windowSize : 1].Factor;
}

void ApplyCardSize() {
  const bool narrow = FaceSet >= 28;
  // 1.3L lies just below the double 1.3, so window size 3 counts as 1.3.
  const long double s = ScaleFactor;
  CardWidth = 71;
  CardHeight = 96;
  ClassicCards = 1;
  // E.g. size 4 (1.7) gives Scale(71) = 121 by Scale(96) = 163, and for narrow faces Scale(61) =
  // 104.
  if (s >= 2.0L) {
    CardWidth = narrow ? 126 : 146;
    CardHeight = 198;
    ClassicCards = 2;
  } else if (!ClassicCardsAt(s)) {
    CardWidth = Scale(narrow ? 61 : 71);
    CardHeight = Scale(96);
    ClassicCards = 0;
  }
}

void ApplyCardGap() { CardGapExtra = (FaceSet < 28 || WindowSize == 1) ? 0 : 5; }

bool WindowSizeOffered(int windowSize, int screenWidth, int screenHeight) {
  if (windowSize < 1 || windowSize > 5) return false;
  return screenWidth >= kMinScreen[windowSize][0] && screenHeight >= kMinScreen[windowSize][1];
}

int LargestWindowSizeOffered(int screenWidth, int screenHeight) {
  // Starts at 2, which has no minimum; the last of 3..5 that fits wins.
  int largest = 2;
  for (int size = 3; size <= 5; ++size)
    if (WindowSizeOffered(size, screenWidth, screenHeight)) largest = size;
  return largest;
}

int32_t Scale(int32_t v) {
  return static_cast<int32_t>(RoundHalfEven(static_cast<long double>(ScaleFactor) * v));
}

int32_t ScaleX(int32_t pos, int32_t size) { return ScaleAxis(ScaleXFactor, pos, size); }

int32_t ScaleY(int32_t pos, int32_t size) { return ScaleAxis(ScaleYFactor, pos, size); }
