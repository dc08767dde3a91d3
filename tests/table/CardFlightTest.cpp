/*
 * Tests how a card flies across the table: FlightPath gives the pixels of the move and
 * FlightSchedule turns them into frames with pauses chosen by speed. AnimateCardMove then draws
 * those frames on the form's FlyLayer and cleans up after them. The pure path and schedule are
 * checked first, then the drawing through a TableTest fixture whose FlySleep hook counts the
 * pauses instead of sleeping. A shared phase byte is passed by reference to FlightSchedule so that
 * slow pacing continues across flights.
 */
#include "table/CardFlight.h"

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "ui/CardDeck.h"
#include "ui/CardDraw.h"
#include "ui/Pictures.h"

namespace {

// Builds the expected point lists compactly; the paths compared against them exclude the start
// point and end at the target.
std::vector<QPoint> Points(std::initializer_list<std::pair<int, int>> list) {
  std::vector<QPoint> out;
  for (const auto& [x, y] : list) out.emplace_back(x, y);
  return out;
}

TEST(FlightPath, StraightLinesOnePixelAlongTheLongerAxis) {
  EXPECT_EQ(FlightPath(0, 0, 4, 0), Points({{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
  EXPECT_EQ(FlightPath(5, 9, 5, 6), Points({{5, 8}, {5, 7}, {5, 6}}));
  EXPECT_EQ(FlightPath(0, 0, 3, -3), Points({{1, -1}, {2, -2}, {3, -3}}));
  // Up and to the left; y = 10 - 0.7 k, and 6.5 rounds to the even 6.
  EXPECT_EQ(FlightPath(10, 10, 0, 3), Points({{9, 9}, {8, 9}, {7, 8}, {6, 7}, {5, 6}, {4, 6}, {3, 5}, {2, 4}, {1, 4},
                                              {0, 3}}));
  // Steeper than 45 degrees: y steps, x follows.
  EXPECT_EQ(FlightPath(0, 0, 1, 4), Points({{0, 1}, {0, 2}, {1, 3}, {1, 4}}));
}

TEST(FlightPath, AFlightThatGoesNowhereLandsAtOnce) {
  // A zero-length move yields its target as its only point, so the schedule still has one frame to
  // land on.
  EXPECT_EQ(FlightPath(7, 8, 7, 8), Points({{7, 8}}));
  uint8_t phase = 0;
  const auto frames = FlightSchedule(7, 8, 7, 8, 6, phase);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].At, QPoint(7, 8));
}

TEST(FlightSchedule, PausesBySpeed) {
  struct TCase {
    int Speed;
    int Frames, Sleeps, SleptMs;
  };
  for (const TCase& c : {TCase{1, 30, 30, 60}, {2, 30, 30, 30}, {3, 30, 15, 15}, {4, 30, 10, 10}, {5, 30, 0, 0},
                         {6, 29, 0, 0}}) {
    uint8_t phase = 0;
    // The move is 30 pixels along x and 10 along y, so the path has 30 points. Speed 1 pauses 2 ms
    // at every frame (60 ms in all), speed 2 pauses 1 ms at every frame, speed 3 at every second
    // frame and speed 4 at every third. Speed 5 never pauses, and speed 6 also drops the first
    // frame, leaving 29.
    const auto frames = FlightSchedule(100, 50, 130, 60, c.Speed, phase);
    int sleeps = 0, slept = 0;
    for (const TFlightFrame& f : frames) {
      sleeps += f.PauseMs > 0;
      slept += f.PauseMs;
    }
    EXPECT_EQ(static_cast<int>(frames.size()), c.Frames) << c.Speed;
    EXPECT_EQ(sleeps, c.Sleeps) << c.Speed;
    EXPECT_EQ(slept, c.SleptMs) << c.Speed;
    EXPECT_EQ(frames.back().At, QPoint(130, 60));
  }
}

TEST(FlightSchedule, SpeedSixSkipsTheFirstStepOnly) {
  uint8_t phase = 0;
  const auto frames = FlightSchedule(0, 0, 10, 3, 6, phase);
  const auto path = FlightPath(0, 0, 10, 3);
  // The two-pixel bound holds for this path, whose first step, to path[1], is within 2 pixels of
  // the start on both axes.
  ASSERT_EQ(frames.size(), path.size() - 1);
  EXPECT_EQ(frames.front().At, path[1]);
  // Still inside the rectangle the move to the start showed (2 pixels).
  EXPECT_LE(std::abs(frames.front().At.x()), 2);
  EXPECT_LE(std::abs(frames.front().At.y()), 2);
  // A one-pixel flight still lands.
  EXPECT_EQ(FlightSchedule(0, 0, 1, 0, 6, phase).size(), 1u);
}

TEST(FlightSchedule, SlowPacingCarriesItsPhaseIntoTheNextFlight) {
  uint8_t phase = 0;
  // The phase is left at 1 after three frames, so the next speed 3 flight pauses on its very first
  // frame.
  auto first = FlightSchedule(0, 0, 3, 0, 3, phase);  // no, sleep, no
  EXPECT_EQ(first[1].PauseMs, 1);
  EXPECT_EQ(phase, 1);
  auto second = FlightSchedule(0, 0, 2, 0, 3, phase);  // sleep, no
  EXPECT_EQ(second[0].PauseMs, 1);
  EXPECT_EQ(second[1].PauseMs, 0);
  phase = 0;
  // Starting from phase 0, speed 4 pauses on the third and sixth frames, indices 2 and 5.
  auto fourth = FlightSchedule(0, 0, 6, 0, 4, phase);
  EXPECT_EQ(fourth[2].PauseMs, 1);
  EXPECT_EQ(fourth[5].PauseMs, 1);
  EXPECT_EQ(fourth[0].PauseMs + fourth[1].PauseMs + fourth[3].PauseMs + fourth[4].PauseMs, 0);
}

class CardFlight : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // Replaces the real sleep, so the tests run without delay and can act at a chosen pause
    // through onPause.
    FlySleep = [this](int ms) {
      slept += ms;
      if (onPause) onPause();
    };
  }
  void TearDown() override {
    FlySleep = nullptr;
    TableTest::TearDown();
  }
  QImage Window() {
    ShowTableImages();
    QImage img(TableWidth, TableHeight, QImage::Format_RGB32);
    form->render(&img);
    return img;
  }
  int slept = 0;
  std::function<void()> onPause;
};

TEST_F(CardFlight, WithoutFlushTheLastFrameStays) {
  UseWindowSize(1);
  CardSpeed = 1;
  const QImage before = Window();
  const TStr2 card = CardsFromAscii("Qh")[0];
  AnimateCardMove(300, 200, 340, 180, card, false);
  // The card moves 40 pixels along x at speed 1, so 40 frames at 2 ms each give 80 ms.
  EXPECT_EQ(slept, 80);
  const QImage& shown = form->FlyLayer->Picture;
  // The card's face inside its frame, the frame black, the corner the table.
  EXPECT_EQ(shown.pixel(340 + 10, 180 + 10), CardBitmap(card).pixel(9, 9));
  EXPECT_EQ(shown.pixel(340, 180 + 10), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(340, 180), before.pixel(340, 180));
  // Nothing of the card is left where it started.
  EXPECT_EQ(shown.copy(300, 200, 30, 96), before.copy(300, 200, 30, 96));
  EXPECT_FALSE(FlyBufferOn);
  EXPECT_FALSE(FlySprite);
  EXPECT_TRUE(FlyBackground.isNull());
  EXPECT_FALSE(form->FlyLayer->isVisibleTo(form.get()));
}

TEST_F(CardFlight, WithFlushTheTableShowsWithoutTheCard) {
  UseWindowSize(1);
  CardSpeed = 5;
  const QImage before = Window();
  AnimateCardMove(50, 300, 20, 260, CardsFromAscii("As")[0], true);
  EXPECT_EQ(slept, 0);
  EXPECT_EQ(form->FlyLayer->Picture.copy(0, 0, 200, 450), before.copy(0, 0, 200, 450));
}

TEST_F(CardFlight, RepaintDuringAFlightShowsTheSavedTable) {
  UseWindowSize(1);
  CardSpeed = 2;
  const QImage before = Window();
  int checks = 0;
  onPause = [&] {
    // Checks at the fourth pause; speed 2 pauses at each of the 20 frames, so that pause is always
    // reached, as the final check confirms.
    if (checks++ != 3) return;
    EXPECT_TRUE(FlyBufferOn);
    // The window's own painting (without its controls) is the saved table.
    QImage own(TableWidth, TableHeight, QImage::Format_RGB32);
    form->render(&own, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    EXPECT_EQ(own, FlyBackground);
    EXPECT_EQ(FlyBackground, before);
  };
  // TStr2('0', '0') is drawn as the card back, as the sprite test below shows.
  AnimateCardMove(400, 100, 420, 100, TStr2('0', '0'), true);
  EXPECT_GT(checks, 3);
}

TEST_F(CardFlight, PictureCardsBlendOverTheTable) {
  UseWindowSize(3);
  CardSpeed = 6;
  const TStr2 card = CardsFromAscii("Kd")[0];
  AnimateCardMove(500, 300, 520, 320, card, false);
  // At size 3 the cards come from scaled pictures; the middle pixel is compared because a pixel
  // there lies on the face itself, away from the rounded corners that blend with the table.
  const QImage face = ScaledPicture(CardPng(card), CardWidth, CardHeight, true);
  const QImage& shown = form->FlyLayer->Picture;
  const QPoint mid(CardWidth / 2, CardHeight / 2);
  EXPECT_EQ(shown.pixel(QPoint(520, 320) + mid), face.pixel(mid));
  EXPECT_EQ(slept, 0);
}

TEST_F(CardFlight, SpriteMasksOfClassicCards) {
  UseWindowSize(1);
  TSprite sprite(0, 0, 71, 96, CardsFromAscii("7c")[0]);
  EXPECT_EQ(sprite.Width(), 71);
  EXPECT_EQ(sprite.Height(), 96);
  // Outside the rounded corner the table shows; the card is opaque inside.
  EXPECT_EQ(sprite.FAndImage.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(sprite.FAndImage.pixel(35, 48), qRgb(0, 0, 0));
  EXPECT_EQ(sprite.FOrImage.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(sprite.FOrImage.pixel(70, 95), qRgb(0, 0, 0));
  EXPECT_EQ(sprite.FOrImage.pixel(20, 30), CardBitmap(CardsFromAscii("7c")[0]).pixel(19, 29));
  TSprite back(0, 0, 71, 96, TStr2('0', '0'));
  EXPECT_EQ(back.FOrImage.pixel(20, 30), CardBackBmp[CardBackIndex].pixel(19, 29));
}

}  // namespace
