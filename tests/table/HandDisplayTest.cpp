/*
 * Tests of hand layout and drawing. SpreadCards fills a 1-based table of left edges for n cards
 * across a span and leaves the other slots as they were. CardAtX turns an x back into a card
 * number, or 0 for a gap. DrawHand moves a seat's cards into display order by trump, carries each
 * card's value and mark along, and paints faces or backs. CardAtX reads the edges that SpreadCards
 * wrote into HandCardX, so the spread must come first.
 */
#include "table/HandDisplay.h"

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "ui/Pictures.h"
#include "tests/support/CardText.h"

namespace {

// Starts from a zeroed table, so any slot the spread does not touch reads 0.
THandXList Spread(int x1, int x2, int n) {
  THandXList p{};
  SpreadCards(x1, x2, n, p);
  return p;
}

TEST(SpreadCards, CentredWhenTheyFitOverlappingWhenNot) {
  SetDefaultOptions();
  CardWidth = 71;
  struct TCase {
    int Span, Count;
    std::vector<int> Positions;
  };
  // When the cards fit, each takes 74 pixels and the block is centred. For 4 cards in 460 that is
  // 4×74 = 296, so the first edge is (460 − 296) / 2 = 82.
  const TCase cases[] = {
      {460, 10, {0, 42, 84, 126, 168, 210, 252, 294, 336, 378}},
      {460, 12, {0, 35, 70, 105, 140, 175, 210, 245, 280, 315, 350, 385}},
      {460, 4, {82, 156, 230, 304}},
      {290, 10, {0, 24, 48, 72, 96, 120, 144, 168, 192, 216}},
      {460, 1, {193}},
      {290, 1, {108}},
      {460, 6, {8, 82, 156, 230, 304, 378}},
      // The middle of 291 is 145.5, rounded to the even 146.
      {291, 3, {35, 109, 183}},
  };
  for (const TCase& c : cases) {
    const THandXList p = Spread(0, c.Span, c.Count);
    for (int i = 1; i <= c.Count; ++i) EXPECT_EQ(p[i], c.Positions[i - 1]) << c.Span << "/" << c.Count << " #" << i;
    for (int i = c.Count + 1; i <= 36; ++i) EXPECT_EQ(p[i], 0);
    // The last card ends inside the span.
    EXPECT_LE(p[c.Count] + CardWidth, c.Span);
  }
}

TEST(SpreadCards, NoCardsLeavesThePositions) {
  THandXList p{};
  p[1] = 77;
  p[5] = 9;
  SpreadCards(0, 460, 0, p);
  EXPECT_EQ(p[1], 77);
  EXPECT_EQ(p[5], 9);
}

TEST(SpreadCards, OneCardWiderThanItsSpanStartsAtTheLeft) {
  SetDefaultOptions();
  CardWidth = 71;
  EXPECT_EQ(Spread(10, 60, 1)[1], 10);
  const THandXList two = Spread(10, 60, 2);
  EXPECT_EQ(two[1], 10);
  // Two cards need 148 pixels in a 50-pixel span, so the step is 50 − 74 = −24 and the second card
  // lies left of the first.
  EXPECT_EQ(two[2], 10 + (50 - 74));
}

class HandDisplay : public TableTest {
 protected:
  // Each mark holds the card's dealt index, or 99 for an empty slot. This lets the drawing test
  // find each card's source after sorting.
  void Deal(int seat, const char* cards) {
    GameState().Hands[seat] = CardListFromAscii(cards);
    GameState().HandValues[seat] = ValuesOf(GameState().Hands[seat]);
    for (int i = 1; i <= 12; ++i)
      GameState().HandMarks[seat][i] = GameState().Hands[seat][i].IsEmpty() ? 99 : i;
  }
};

TEST_F(HandDisplay, CardAtXFindsTheStripOrTheGap) {
  UseWindowSize(1, false);
  GameState().Hands[3] = CardListFromAscii("7h 8h 9h Th");
  GameState().CardsLeft[3] = 4;
  SpreadCards(0, 460, 4, HandCardX[3]);  // 82, 156, 230, 304
  struct TCase {
    int X;
    int Card;
  };
  // A card owns x from its own left edge up to the next card's edge, including the 3-pixel gap
  // (155 → card 1). The last card owns only its 71-pixel width (304 + 71 = 375 → 0).
  for (const TCase& c : {TCase{81, 0}, {82, 1}, {152, 1}, {155, 1}, {156, 2}, {374, 4}, {375, 0}, {1000, 0}})
    EXPECT_EQ(CardAtX(3, c.X), c.Card) << c.X;

  GameState().Hands[3] = CardListFromAscii("7h 8h 9h Th Jh Qh Kh Ah 7s 8s");
  GameState().CardsLeft[3] = 10;
  SpreadCards(0, 460, 10, HandCardX[3]);
  EXPECT_EQ(CardAtX(3, 0), 1);
  EXPECT_EQ(CardAtX(3, 41), 1);
  EXPECT_EQ(CardAtX(3, 42), 2);
  EXPECT_EQ(CardAtX(3, 378 + 70), 10);
  EXPECT_EQ(CardAtX(3, 378 + 71), 0);
}

TEST_F(HandDisplay, CardAtXOnAnEmptyHand) {
  UseWindowSize(1, false);
  GameState().CardsLeft[2] = 0;
  HandCardX[2][1] = 0;
  EXPECT_EQ(CardAtX(2, 0), 0);
  EXPECT_EQ(CardAtX(2, 30), 0);
}

TEST_F(HandDisplay, DrawingPutsTheHandInDisplayOrderByTrump) {
  UseWindowSize(1);
  struct TCase {
    char Trump;
    const char* Order;
  };
  // The "##" slots are empty. After drawing, the ten cards are packed in front and the two empties
  // go to the end.
  const char* dealt = "As 7d Kh 8c ## 9s Td 7h Qc Jh ## 8s";
  const TCase cases[] = {
      {SuitNone, "7h Jh Kh 8c Qc 7d Td 8s 9s As"},
      {SuitSpades, "7h Jh Kh 8c Qc 7d Td 8s 9s As"},
      {SuitClubs, "7h Jh Kh 8s 9s As 7d Td 8c Qc"},
      {SuitDiamonds, "8c Qc 7h Jh Kh 8s 9s As 7d Td"},
      {SuitHearts, "8c Qc 7d Td 8s 9s As 7h Jh Kh"},
  };
  // Suits are grouped by rank, with the trump suit last. With no trump or spades the order is
  // hearts, clubs, diamonds, spades.
  for (const TCase& c : cases) {
    Deal(3, dealt);
    GameState().TrumpSuit = c.Trump;
    DrawHand(3, true);
    EXPECT_EQ(CardListToAscii(GameState().Hands[3]), std::string(c.Order) + " ## ##") << c.Trump;
    EXPECT_EQ(GameState().CardsLeft[3], 10);
    // Values and marks moved with their cards.
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(GameState().HandValues[3][i], CardValue(GameState().Hands[3][i]));
      const TCardList original = CardListFromAscii(dealt);
      EXPECT_EQ(original[GameState().HandMarks[3][i]], GameState().Hands[3][i]);
    }
    EXPECT_EQ(GameState().HandValues[3][11], 99);
    EXPECT_EQ(GameState().HandMarks[3][12], 99);
  }
}

TEST_F(HandDisplay, FacesForThePlayerBacksForTheOthersUnlessRevealed) {
  UseWindowSize(1);
  Deal(1, "7h 8h 9h Th Jh Qh Kh Ah 7s 8s");
  Deal(3, "7h 8h 9h Th Jh Qh Kh Ah 7s 8s");
  DrawHand(1, false);
  DrawHand(3, false);
  // The visible strip of the first card, inside its frame.
  const QRect strip(2, 2, 22, 92);
  const QImage back = form->ImageCards1->Picture.copy(strip);
  const QImage face = form->ImageCards3->Picture.copy(strip);
  EXPECT_NE(back, face);
  // The back picture sits inside its frame.
  EXPECT_EQ(form->ImageCards1->Picture.pixel(10, 10), CardBackBmp[CardBackIndex].pixel(9, 9));
  HandsRevealed = 1;
  DrawHand(1, false);
  EXPECT_EQ(form->ImageCards1->Picture.copy(strip), face);
  // Slot 11 stays 0 because only the ten cards get an edge.
  EXPECT_EQ(HandCardX[1][10], 216);
  EXPECT_EQ(HandCardX[1][11], 0);
}

TEST_F(HandDisplay, AnEmptyHandShowsTheBareTable) {
  UseWindowSize(1);
  Deal(2, "## ## ## ## ## ## ## ## ## ##");
  HandCardX[2][1] = 55;
  DrawHand(2, false);
  EXPECT_EQ(GameState().CardsLeft[2], 0);
  // With no cards left, the spread is skipped, so the old edge 55 survives. The image shows the
  // table background at the same window point.
  EXPECT_EQ(HandCardX[2][1], 55);
  TImageControl& image = *form->ImageCards2;
  EXPECT_EQ(image.Picture.pixel(100, 50), BackgroundJpeg.pixel(image.x() + 100, image.y() + 50));
}

}  // namespace
