// What the end-of-game form shows for each place of the finished cycle.
#include "base/EndGameOutcome.h"

#include <gtest/gtest.h>

namespace {

// The expected form for one place and score: kind, animation and its frames, sound, colour, the
// four lines' texts and heights, and the place picture.
struct TOutcomeCase {
  int Place;
  int32_t Score;
  TEndGameKind Kind;
  const char* Gif;
  int StopFrame;
  int StillFrame;
  const char* Sound;
  TRgb Colour;
  std::array<const char*, 4> Texts;
  std::array<int, 4> Heights;
  const char* Place2;
};

TEST(EndGameOutcome, TableOfOutcomes) {
  // LangIndex is a global that picks the texts' language, and 0 gives English.
  LangIndex = 0;
  const TRgb purple{128, 0, 128}, maroon{128, 0, 0}, navy{0, 0, 128};
  const TOutcomeCase cases[] = {
      {1, 812, TEndGameKind::Best, "GEndBest", 25, 25, "WFiBest", purple,
       {"CONGRATULATIONS!!!", "Your result - the best!", "Result: 812", "You become the chairman of club!"},
       {32, 28, 28, 22}, "GPlace01"},
      {5, 300, TEndGameKind::Good, "GEndGood", 24, 24, "WFiGood", maroon,
       {"CONGRATULATIONS!!!", "Good result!", "Result: 300", "You have hitted in top ten players!"},
       {32, 28, 28, 22}, "GPlace05"},
      {10, 0, TEndGameKind::Good, "GEndGood", 24, 24, "WFiGood", maroon,
       {"CONGRATULATIONS!!!", "Good result!", "Result: 0", "You have hitted in top ten players!"},
       {32, 28, 28, 22}, "GPlace10"},
      {0, -57, TEndGameKind::Bad, "GEndBads", -1, 3, "WFiBads", navy,
       {"Our regrets...", "Your result keeps to wish best", "Result: -57",
        "You have not hitted in ten best players..."},
       {32, 20, 28, 20}, "GPlace00"},
      // No place beyond the ten exists: such a value counts as outside.
      {11, 5, TEndGameKind::Bad, "GEndBads", -1, 3, "WFiBads", navy,
       {"Our regrets...", "Your result keeps to wish best", "Result: 5",
        "You have not hitted in ten best players..."},
       {32, 20, 28, 20}, "GPlace00"},
  };
  for (const TOutcomeCase& c : cases) {
    SCOPED_TRACE(c.Place);
    const TEndGameOutcome o = EndGameOutcome(c.Place, c.Score);
    EXPECT_EQ(o.Kind, c.Kind);
    EXPECT_EQ(o.Gif, c.Gif);
    EXPECT_EQ(o.StopFrame, c.StopFrame);
    EXPECT_EQ(o.StillFrame, c.StillFrame);
    EXPECT_EQ(o.Sound, c.Sound);
    EXPECT_EQ(o.Colour, c.Colour);
    EXPECT_EQ(o.PlacePicture, c.Place2);
    // The four lines stand 75 apart, from y 100 to y 325.
    const int ys[4] = {100, 175, 250, 325};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(o.Lines[i].Text, c.Texts[i]) << i;
      EXPECT_EQ(o.Lines[i].Y, ys[i]) << i;
      EXPECT_EQ(o.Lines[i].Height, c.Heights[i]) << i;
      // The result line is green; the others are in the outcome's colour.
      EXPECT_EQ(o.Lines[i].Colour, (i == 2 ? TRgb{0, 128, 0} : c.Colour)) << i;
    }
  }
}

TEST(EndGameOutcome, TextsFollowTheLanguage) {
  // Index 1 gives Russian texts and 2 German. The value is put back to 0 at the end, because
  // LangIndex is shared by every later test.
  LangIndex = 1;
  const TEndGameOutcome o = EndGameOutcome(3, -4);
  EXPECT_EQ(o.Lines[0].Text, "ПОЗДРАВЛЯЕМ!!!");
  EXPECT_EQ(o.Lines[2].Text, "Результат: -4");
  LangIndex = 2;
  EXPECT_EQ(EndGameOutcome(0, 9).Lines[0].Text, "Schade...");
  LangIndex = 0;
}

}  // namespace
