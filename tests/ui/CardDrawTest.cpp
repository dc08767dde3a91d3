/*
 * Checks how cards are drawn on a green table image at window sizes that pick classic bitmap cards
 * or scaled PNG cards. Each window size change rederives the window and card sizes and then
 * reloads the deck. Tests cover the special codes, where faces and backs land, PNG corners, the
 * cubic resampler and its reuse per size, and highlighting a card twice to get the hand back
 * unchanged.
 */
#include "ui/CardDraw.h"

#include <gtest/gtest.h>

#include <set>

#include "base/Scaling.h"
#include "platform/ImageControl.h"
#include "support/GeneratedAssets.h"
#include "ui/CardDeck.h"
#include "ui/Pictures.h"

namespace {

// Background of every test image; pixels that must stay uncovered are compared with it.
const QRgb kTable = qRgb(0, 128, 0);

class CardDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseGeneratedResources());
    SetDefaultOptions();
    UseWindowSize(1);
  }
  void TearDown() override { SetDefaultOptions(); }
  void UseWindowSize(int size) {
    WindowSize = static_cast<Byte>(size);
    ApplyWindowSize(0, 0);
    ApplyCardSize();
    ASSERT_TRUE(LoadCardDeck());
  }
  // A hand image of w by h on the table colour.
  void NewImage(int w, int h) {
    image.SetPictureSize(w, h);
    image.Picture.fill(kTable);
  }
  TImageControl image;
};

// Builds a code from two raw characters, so codes that no card parses to can still be drawn.
TStr2 Code(char a, char b) { return TStr2(a, b); }
TStr2 CardOf(const char* ascii) { return CardsFromAscii(ascii)[0]; }

// EmptyCard leaves the image as it was; each other code draws a black 71 by 96 outline at (5, 2),
// with the top-left corner pixels left open and the middle left table green.
TEST_F(CardDraw, SpecialCodesInClassicMode) {
  NewImage(100, 100);
  const QImage before = image.Picture.copy();
  DrawCard(5, 2, EmptyCard, image);
  EXPECT_EQ(image.Picture, before);

  for (TStr2 code : {Code('-', '-'), Code('\0', '\0'), Code('N', 'o')}) {
    NewImage(100, 100);
    DrawCard(5, 2, code, image);
    const QImage& p = image.Picture;
    EXPECT_EQ(p.pixel(5 + 2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(p.pixel(5 + 68, 2 + 95), qRgb(0, 0, 0));
    EXPECT_EQ(p.pixel(5, 2 + 2), qRgb(0, 0, 0));
    EXPECT_EQ(p.pixel(5 + 70, 2 + 93), qRgb(0, 0, 0));
    EXPECT_EQ(p.pixel(5, 2), kTable);            // open corner
    EXPECT_EQ(p.pixel(5 + 1, 2), kTable);
    EXPECT_EQ(p.pixel(5 + 35, 2 + 48), kTable);  // no face
    // Only the "No" code adds the inner corner dots at (1, 1) and (69, 94) from the card's corner.
    const bool dots = code == Code('N', 'o');
    EXPECT_EQ(p.pixel(5 + 1, 2 + 1) == qRgb(0, 0, 0), dots);
    EXPECT_EQ(p.pixel(5 + 69, 2 + 94) == qRgb(0, 0, 0), dots);
  }
}

// The 69 by 94 face sits one pixel inside the frame, so face pixel (68, 93) lands at (3 + 1 + 68,
// 1 + 1 + 93) = (72, 95); the back chosen by CardBackIndex uses the same offset.
TEST_F(CardDraw, ClassicFaceFillsTheFrame) {
  NewImage(100, 100);
  DrawCard(3, 1, CardOf("Qd"), image);
  const QImage& face = CardBitmap(CardOf("Qd"));
  ASSERT_EQ(face.size(), QSize(69, 94));
  for (const QPoint q : {QPoint(0, 0), QPoint(68, 93), QPoint(34, 47), QPoint(10, 80)})
    EXPECT_EQ(image.Picture.pixel(3 + 1 + q.x(), 1 + 1 + q.y()), face.pixel(q)) << q.x() << "," << q.y();
  NewImage(100, 100);
  CardBackIndex = 4;
  DrawCardBack(3, 1, image);
  EXPECT_EQ(image.Picture.pixel(3 + 35, 1 + 48), CardBackBmp[4].pixel(34, 47));
}

// At window size 3 neither the empty nor the "No" code paints (11, 11); the ace then shows the
// table through its corner and just past its right edge.
TEST_F(CardDraw, PngModesRoundTheCornersAndKeepTheTable) {
  UseWindowSize(3);
  NewImage(200, 200);
  DrawCard(10, 10, EmptyCard, image);
  DrawCard(10, 10, Code('N', 'o'), image);
  EXPECT_EQ(image.Picture.pixel(11, 11), kTable);
  DrawCard(10, 10, CardOf("Ac"), image);
  EXPECT_EQ(image.Picture.pixel(10, 10), kTable);  // the corner shows the table
  EXPECT_NE(image.Picture.pixel(10 + CardWidth / 2, 10 + CardHeight / 2), kTable);
  EXPECT_EQ(image.Picture.pixel(10 + CardWidth + 1, 10 + 5), kTable);
  // A white inside, without any dark fringe along the top edge.
  EXPECT_GT(QColor(image.Picture.pixel(10 + CardWidth / 2, 10 + 2)).lightness(), 150);
}

// At window size 5 the PNG already has the card size, so drawn pixels match it one for one.
TEST_F(CardDraw, ExactSizeIsDrawnUnchanged) {
  UseWindowSize(5);
  NewImage(300, 300);
  DrawCard(0, 0, CardOf("Kh"), image);
  const QImage& png = CardPng(CardOf("Kh"));
  ASSERT_EQ(png.size(), QSize(CardWidth, CardHeight));
  EXPECT_EQ(image.Picture.pixel(70, 100), png.pixel(70, 100));
  EXPECT_EQ(image.Picture.pixel(0, 0), kTable);  // its own transparent corner
}

// A flat colour must survive shrinking and enlarging exactly; results are converted to ARGB32
// before reading, as their format is not fixed here.
TEST(ResampleCubic, KeepsFlatColoursAndSizes) {
  QImage flat(146, 198, QImage::Format_ARGB32);
  flat.fill(qRgb(200, 40, 90));
  const QImage small = ResampleCubic(flat, 92, 125);
  ASSERT_EQ(small.size(), QSize(92, 125));
  for (const QPoint q : {QPoint(0, 0), QPoint(91, 124), QPoint(45, 60)})
    EXPECT_EQ(small.convertToFormat(QImage::Format_ARGB32).pixel(q), qRgb(200, 40, 90));
  const QImage big = ResampleCubic(flat, 300, 400);
  EXPECT_EQ(big.convertToFormat(QImage::Format_ARGB32).pixel(150, 200), qRgb(200, 40, 90));
}

// The hand and the table draw the same cards over and over: a picture is
// resampled once per size and corners, and what comes back is always what
// the picture as it is now gives at that size, with the corners of the
// window size now (a copy of the picture is one never resampled before).
TEST_F(CardDraw, ScaledPicturesFollowThePictureAndTheWindowSize) {
  QImage picture(146, 198, QImage::Format_ARGB32);
  picture.fill(qRgb(200, 40, 90));
  const QImage first = ScaledPicture(picture, 92, 125, true);
  EXPECT_EQ(first, ScaledPicture(picture.copy(), 92, 125, true));
  EXPECT_EQ(ScaledPicture(picture, 92, 125, true), first);
  EXPECT_EQ(ScaledPicture(picture, 92, 125, false), ResampleCubic(picture, 92, 125));
  EXPECT_EQ(ScaledPicture(picture, 100, 130, true).size(), QSize(100, 130));
  // The same picture changed in place.
  picture.fill(qRgb(10, 200, 30));
  EXPECT_EQ(ScaledPicture(picture, 92, 125, true), ScaledPicture(picture.copy(), 92, 125, true));
  // After the same picture is filled in place, the result for its old content must not come back.
  EXPECT_NE(ScaledPicture(picture, 92, 125, true), first);
  // Larger corners in a larger window.
  const QImage small = ScaledPicture(picture, 92, 125, true);
  UseWindowSize(5);
  const QImage large = ScaledPicture(picture, 92, 125, true);
  EXPECT_EQ(large, ScaledPicture(picture.copy(), 92, 125, true));
  EXPECT_NE(large, small);
}

// A hand of count cards laid out like the hand display does: overlapping
// when they do not fit.
void LayHand(TImageControl& image, int count, int width) {
  const int cardW = ClassicCards == 1 ? 71 : CardWidth;
  const int step = count * cardW > image.Picture.width() ? (image.Picture.width() - cardW) / (count - 1) : cardW;
  const char* cards[] = {"7h", "8h", "9d", "Td", "Jc", "Qc", "Ks", "As", "Ah", "Kd"};
  for (int i = 1; i <= count; ++i) {
    HandCardX[3][i] = (i - 1) * step;
    DrawCard(HandCardX[3][i], 0, CardsFromAscii(cards[(i - 1) % 10])[0], image);
  }
  // The slot after the last card records where the last card ends.
  HandCardX[3][count + 1] = HandCardX[3][count] + cardW;
  (void)width;
}

// Highlighting card 4 turns each channel into 255 minus itself, leaves the overlapping card 5 as
// it was, and a second highlight restores the whole image.
TEST_F(CardDraw, HighlightTwiceRestoresAClassicHand) {
  NewImage(460, 96);
  LayHand(image, 10, 460);
  const QImage before = image.Picture.copy();
  HighlightCard(3, 4, image, 10);
  EXPECT_NE(image.Picture, before);
  EXPECT_EQ(image.Picture.pixel(HandCardX[3][4] + 5, 50),
            qRgb(255 - qRed(before.pixel(HandCardX[3][4] + 5, 50)), 255 - qGreen(before.pixel(HandCardX[3][4] + 5, 50)),
                 255 - qBlue(before.pixel(HandCardX[3][4] + 5, 50))));
  // The next card is left alone.
  EXPECT_EQ(image.Picture.pixel(HandCardX[3][5] + 10, 50), before.pixel(HandCardX[3][5] + 10, 50));
  HighlightCard(3, 4, image, 10);
  EXPECT_EQ(image.Picture, before);
}

// For the last card, at 387, six pixels at its right-hand corners need only be table green after
// two highlights; all other pixels must equal the original, and ASSERT stops the scan at the first
// mismatch.
TEST_F(CardDraw, HighlightTwiceOnTheLastCardLeavesGreenCorners) {
  NewImage(460, 96);
  LayHand(image, 10, 460);
  const QImage before = image.Picture.copy();
  HighlightCard(3, 10, image, 10);
  HighlightCard(3, 10, image, 10);
  const int x = HandCardX[3][10];
  const std::set<std::pair<int, int>> corners = {{x + 69, 0}, {x + 70, 0}, {x + 70, 1}, {x + 69, 95}, {x + 70, 95}, {x + 70, 94}};
  for (int py = 0; py < 96; ++py)
    for (int px = 0; px < 460; ++px) {
      if (corners.count({px, py})) EXPECT_EQ(image.Picture.pixel(px, py), kTable);
      else ASSERT_EQ(image.Picture.pixel(px, py), before.pixel(px, py)) << px << "," << py;
    }
}

// At window sizes 3 and 5, with 12 cards on a scaled width, a middle card and the last card must
// each be restored exactly by a second highlight.
TEST_F(CardDraw, HighlightTwiceRestoresAPngHand) {
  for (int size : {3, 5}) {
    UseWindowSize(size);
    const int width = Scale(460);
    NewImage(width, CardHeight);
    LayHand(image, 12, width);
    const QImage before = image.Picture.copy();
    for (int index : {5, 12}) {
      HighlightCard(3, index, image, 12);
      EXPECT_NE(image.Picture, before);
      HighlightCard(3, index, image, 12);
      EXPECT_EQ(image.Picture, before) << size << " " << index;
    }
  }
}

}  // namespace
