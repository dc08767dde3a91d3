/*
 * Checks the pixel recolouring by mode and kind, then the whole-picture pass built on it.
 */
#include "ui/RecolorPng.h"

#include <gtest/gtest.h>

namespace {

// All cases start from (200, 100, 50); kind 8 gives the same grey 124 in every case listed,
// including mode 0, and mode 4 kind 1 leaves the pixel unchanged.
TEST(RecolorPng, RecolorPngTable) {
  const QRgb p = qRgb(200, 100, 50);
  struct Case { int mode, kind; QRgb expected; };
  const Case cases[] = {
      {1, 1, qRgb(200, 100, 50)},  {1, 2, qRgb(200, 101, 35)},  {1, 3, qRgb(200, 200, 50)},
      {1, 4, qRgb(100, 200, 50)},  {1, 5, qRgb(50, 200, 200)},  {1, 6, qRgb(50, 100, 200)},
      {1, 7, qRgb(200, 100, 200)}, {1, 8, qRgb(124, 124, 124)}, {2, 1, qRgb(100, 200, 50)},
      {2, 2, qRgb(200, 100, 50)},  {2, 3, qRgb(100, 100, 50)},  {2, 4, qRgb(200, 100, 50)},
      {2, 5, qRgb(200, 100, 100)}, {2, 6, qRgb(200, 50, 100)},  {2, 7, qRgb(100, 50, 100)},
      {2, 8, qRgb(124, 124, 124)}, {3, 1, qRgb(50, 100, 200)},  {3, 2, qRgb(200, 100, 50)},
      {3, 3, qRgb(50, 50, 100)},   {3, 4, qRgb(200, 50, 100)},  {3, 5, qRgb(200, 50, 50)},
      {3, 6, qRgb(200, 100, 50)},  {3, 7, qRgb(50, 100, 50)},   {0, 8, qRgb(124, 124, 124)},
      {4, 1, qRgb(200, 100, 50)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RecolorPngPixel(p, c.mode, c.kind), c.expected) << c.mode << "/" << c.kind;
}

// Mode 1 kind 2 changes only pixels whose red is strictly the largest. Blue becomes 0.7 times the
// smaller of green and blue: for (250, 40, 90) that is 0.7 x 40 = 28.
TEST(RecolorPng, RecolorKindTwoOnlyWhereRedLeads) {
  EXPECT_EQ(RecolorPngPixel(qRgb(100, 200, 50), 1, 2), qRgb(100, 200, 50));
  EXPECT_EQ(RecolorPngPixel(qRgb(200, 200, 50), 1, 2), qRgb(200, 200, 50));  // not strictly larger
  EXPECT_EQ(RecolorPngPixel(qRgb(200, 50, 200), 1, 2), qRgb(200, 50, 200));
  // The smaller of blue and green is taken; 0.7 x 145 lies just below 101.5.
  EXPECT_EQ(RecolorPngPixel(qRgb(255, 145, 145), 1, 2), qRgb(255, 163, 101));
  EXPECT_EQ(RecolorPngPixel(qRgb(250, 40, 90), 1, 2), qRgb(250, 117, 28));
}

// All six pixels of a 3 by 2 picture are recoloured with alpha 77 kept, and an RGB888 picture
// without alpha is handled too.
TEST(RecolorPng, RecolorPngKeepsAlphaAndVisitsEveryPixel) {
  QImage image(3, 2, QImage::Format_ARGB32);
  image.fill(qRgba(200, 100, 50, 77));
  RecolorPng(image, 1, 6);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixel(x, y), qRgba(50, 100, 200, 77));
  QImage rgb(2, 2, QImage::Format_RGB888);
  rgb.fill(qRgb(200, 100, 50));
  RecolorPng(rgb, 1, 3);
  EXPECT_EQ(rgb.pixel(1, 1), qRgb(200, 200, 50));
}

}  // namespace
