/*
 * Drives the window and card scaling globals through a fixture: each case sets WindowSize and
 * FaceSet, recomputes the table size, factors and card metrics, then reads the resulting globals
 * and the Scale, ScaleX and ScaleY helpers. Because all of this is shared global state, the
 * fixture restores default options and a 760 × 500 table after each test so later tests start from
 * the default layout.
 */
#include "base/Scaling.h"

#include <gtest/gtest.h>

#include "base/State.h"

namespace {

class Scaling : public ::testing::Test {
 protected:
  void SetUp() override { SetDefaultOptions(); }
  void TearDown() override {
    SetDefaultOptions();
    ApplyWindowSize(760, 500);
    ApplyCardSize();
    ApplyCardGap();
  }
  // Zero full-screen dimensions are passed for the fixed sizes; cards and gap are recomputed after
  // the window because their values follow the factors it sets, as the card cases below show.
  static void Size(int windowSize, int face = 0, int fullW = 0, int fullH = 0) {
    WindowSize = static_cast<Byte>(windowSize);
    FaceSet = static_cast<Byte>(face);
    ApplyWindowSize(fullW, fullH);
    ApplyCardSize();
    ApplyCardGap();
  }
};

TEST_F(Scaling, SmallWindowChangesNothing) {
  Size(1);
  EXPECT_EQ(TableWidth, 760);
  EXPECT_EQ(TableHeight, 500);
  for (int v : {0, 1, 5, 15, 71, 96, 759, -3}) {
    EXPECT_EQ(Scale(v), v);
    EXPECT_EQ(ScaleX(v, 71), v);
    EXPECT_EQ(ScaleY(v, 96), v);
  }
  EXPECT_EQ(CardWidth, 71);
  EXPECT_EQ(CardHeight, 96);
  EXPECT_EQ(ClassicCards, 1);
}

// The stored 1.3 lies above 1.3 and the stored 1.7 below 1.7: ties at odd
// multiples of 5 go up at the one and down at the other.
TEST_F(Scaling, TiesFollowTheStoredFactors) {
  struct Case { int size; int v; int expected; };
  const Case cases[] = {
      {3, 5, 7},   {3, 15, 20}, {3, 71, 92},  {3, 96, 125}, {3, 61, 79},
      {4, 5, 8},   {4, 15, 25}, {4, 71, 121}, {4, 96, 163}, {4, 61, 104},
      {5, 71, 142}, {5, 96, 192}, {5, 5, 10},
  };
  for (const Case& c : cases) {
    Size(c.size);
    EXPECT_EQ(Scale(c.v), c.expected) << "size " << c.size << " v " << c.v;
    // Equal factors: the centring term vanishes.
    EXPECT_EQ(ScaleX(c.v, 71), c.expected);
    EXPECT_EQ(ScaleY(c.v, 33), c.expected);
  }
}

// Sizes 1, 3, 4 and 5 give 760 × 500 tables times 1, 1.3, 1.7 and 2. Faces 28, 30 and 39 swap the
// scaled 71-wide card for a narrower one with 5 of extra gap, except at size 1, where classic 71 ×
// 96 cards stay; size 5 uses the large-card mode 2 with its own 146 × 198 and 126 widths.
TEST_F(Scaling, TableSizesAndCards) {
  struct Case { int size; int face; int w, h, cw, ch, mode, gap; };
  const Case cases[] = {
      {1, 5, 760, 500, 71, 96, 1, 0},     {1, 30, 760, 500, 71, 96, 1, 0},
      {3, 5, 990, 650, 92, 125, 0, 0},    {3, 30, 990, 650, 79, 125, 0, 5},
      {4, 27, 1290, 850, 121, 163, 0, 0}, {4, 28, 1290, 850, 104, 163, 0, 5},
      {5, 0, 1520, 1000, 146, 198, 2, 0}, {5, 39, 1520, 1000, 126, 198, 2, 5},
  };
  for (const Case& c : cases) {
    Size(c.size, c.face);
    EXPECT_EQ(TableWidth, c.w);
    EXPECT_EQ(TableHeight, c.h);
    EXPECT_EQ(CardWidth, c.cw) << c.size << "/" << c.face;
    EXPECT_EQ(CardHeight, c.ch);
    EXPECT_EQ(ClassicCards, c.mode);
    EXPECT_EQ(CardGapExtra, c.gap);
  }
}

// Size 2 on a 1366 × 740 screen gives 1366 / 760 across and 740 / 500 = 1.48 down; the uniform
// factor takes the smaller, so cards are 71 × 1.48 ≈ 105 by 96 × 1.48 ≈ 142.
TEST_F(Scaling, FullScreenExample) {
  Size(2, 0, 1366, 740);
  EXPECT_EQ(TableWidth, 1366);
  EXPECT_EQ(TableHeight, 740);
  EXPECT_NEAR(ScaleXFactor, 1.7973684, 1e-6);
  EXPECT_DOUBLE_EQ(ScaleYFactor, 1.48);
  EXPECT_DOUBLE_EQ(ScaleFactor, 1.48);
  EXPECT_EQ(CardWidth, 105);
  EXPECT_EQ(CardHeight, 142);
  EXPECT_EQ(ClassicCards, 0);
  EXPECT_EQ(ScaleX(100, 71), 191);  // 180 + rnd(0.317... x 35.5) = 180 + 11
  EXPECT_EQ(ScaleY(100, 71), 148);  // the vertical factor is the uniform one
}

TEST_F(Scaling, FullScreenTakesTheSmallerFactor) {
  Size(2, 0, 1000, 1000);  // 1.315... across, 2.0 down
  EXPECT_DOUBLE_EQ(ScaleFactor, ScaleXFactor);
  EXPECT_EQ(ClassicCards, 0);
  Size(2, 0, 1520, 1000);  // exactly 2 both ways: large cards, not Scale(71)
  EXPECT_DOUBLE_EQ(ScaleFactor, 2.0);
  EXPECT_EQ(CardWidth, 146);
  EXPECT_EQ(CardHeight, 198);
  EXPECT_EQ(ClassicCards, 2);
  // 900 / 760 ≈ 1.18 and 600 / 500 = 1.2, and at a factor of about 1.18 the classic cards are
  // kept.
  Size(2, 0, 900, 600);  // 1.18...: classic cards
  EXPECT_EQ(ClassicCards, 1);
  EXPECT_EQ(CardWidth, 71);
}

// In these cases a size is offered when the screen is at least as wide as its table and 20 taller:
// 1290 × 870 offers size 4 (1290 × 850), 1519 wide misses size 5, and 1024 × 600 offers only sizes
// 1 and 2.
TEST_F(Scaling, ScreensOfferTheSizesThatFit) {
  struct Case { int w, h; bool s3, s4, s5; int largest; };
  const Case cases[] = {
      {1280, 1024, true, false, false, 3},
      {1366, 768, true, false, false, 3},
      {1290, 870, true, true, false, 4},
      {1520, 1020, true, true, true, 5},
      {1519, 1020, true, true, false, 4},
      {1024, 600, false, false, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    EXPECT_EQ(LargestWindowSizeOffered(c.w, c.h), c.largest);
    EXPECT_TRUE(WindowSizeOffered(1, c.w, c.h));
    EXPECT_TRUE(WindowSizeOffered(2, c.w, c.h));
    EXPECT_EQ(WindowSizeOffered(3, c.w, c.h), c.s3);
    EXPECT_EQ(WindowSizeOffered(4, c.w, c.h), c.s4);
    EXPECT_EQ(WindowSizeOffered(5, c.w, c.h), c.s5);
  }
  EXPECT_FALSE(WindowSizeOffered(6, 5000, 5000));
}

}  // namespace
