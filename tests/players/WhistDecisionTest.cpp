#include "players/WhistDecision.h"

#include <gtest/gtest.h>

#include "tests/support/CardText.h"

namespace {

// Hands by their count of defensive tricks, without trumps: an ace with low
// cards is one, ace and king two.
const char* const HandOfTricks[] = {
    "7h 8h 9h Th 7d 8d 9d 7c 8c 7s",  // 0
    "7h 8h 9h Th 7d 8d 9d 7c 8c As",  // 1
    "7h 8h 9h Th 7d 8d 9d 7c Ac As",  // 2
    "7h 8h 9h Th 7d 8d Ad 7c Ac As",  // 3
    "7h 8h 9h Ah 7d 8d Ad 7c Ac As",  // 4
    "Ah Kh 7h 8h Ad 7d 8d Ac 7c As",  // 5
};

TEST(DecideWhist, ThresholdByLevelWithoutTrumps) {
  struct Level {
    TBidCode noTrump;
    int threshold;
  };
  // Nine no trump is left out: against a computer it never whists.
  const Level levels[] = {{5, 5}, {10, 4}, {15, 3}, {26, 1}};
  for (const Level& l : levels) {
    for (int w = 0; w <= 5; ++w) {
      const TCardList hand = CardListFromAscii(HandOfTricks[w]);
      EXPECT_EQ(DecideWhist(0, 0, l.noTrump, hand, SuitNone, false), w >= l.threshold)
          << "contract " << int(l.noTrump) << ", tricks " << w;
      EXPECT_EQ(DecideWhist(0, 0, l.noTrump, hand, SuitNone, true), w >= l.threshold);
    }
  }
}

TEST(DecideWhist, TrumpsCountTwice) {
  const TCardList hand = CardListFromAscii("As Ks Ah 7h 8h 7d 8d 9d 7c 8c");
  EXPECT_TRUE(DecideWhist(0, 0, BidCode(6, StrainSpades), hand, SuitSpades, false));  // 2+2+1
  EXPECT_FALSE(DecideWhist(0, 0, BidCode(6, StrainNoTrump), hand, SuitNone, false));  // 3
  // Hearts trumps: 2 + 1 + 1 = 4.
  EXPECT_FALSE(DecideWhist(0, 0, BidCode(6, StrainHearts), hand, SuitHearts, false));
  EXPECT_TRUE(DecideWhist(0, 0, BidCode(7, StrainHearts), hand, SuitHearts, false));
}

TEST(DecideWhist, NineOfAComputerNeedsTrumpControl) {
  const TBidCode nineSpades = BidCode(9, StrainSpades);
  struct Case {
    const char* hand;
    bool whist;
  };
  const Case cases[] = {
      {"As 7h 8h 9h 7d 8d 9d 7c 8c 9c", true},   // the ace of trumps alone
      {"Ks 7h 8h 9h 7d 8d 9d 7c 8c 9c", false},  // a lone king
      {"Ks 7s 8h 9h 7d 8d 9d 7c 8c 9c", true},   // the king and one more trump
      {"Qs Js Ah Kh Ad Kd Ac Kc Qc Jc", false},  // rich side suits, no control
  };
  for (const Case& c : cases) {
    const TCardList hand = CardListFromAscii(c.hand);
    EXPECT_EQ(DecideWhist(0, 0, nineSpades, hand, SuitSpades, false), c.whist) << c.hand;
  }
  // Against nine no trump of a computer there is no trump card to hold.
  for (const char* hand : HandOfTricks)
    EXPECT_FALSE(DecideWhist(0, 0, BidCode(9, StrainNoTrump), CardListFromAscii(hand), SuitNone,
                             false));
  // Against the human declarer the count decides, with threshold 2.
  const TCardList side = CardListFromAscii("Qs Js Ah Kh Ad Kd Ac Kc Qc Jc");
  EXPECT_TRUE(DecideWhist(0, 0, nineSpades, side, SuitSpades, true));
  const TCardList lone = CardListFromAscii("Ks 7h 8h 9h 7d 8d 9d 7c 8c 9c");
  EXPECT_FALSE(DecideWhist(0, 0, nineSpades, lone, SuitSpades, true));  // 0 + 0
  EXPECT_TRUE(DecideWhist(0, 0, BidCode(9, StrainNoTrump), CardListFromAscii(HandOfTricks[2]),
                          SuitNone, true));
}

TEST(DecideWhist, OneWhisterIsEnough) {
  const TCardList strong = CardListFromAscii(HandOfTricks[5]);
  EXPECT_FALSE(DecideWhist(1, 1, BidCode(10, StrainSpades), strong, SuitSpades, false));
  EXPECT_TRUE(DecideWhist(0, 1, BidCode(10, StrainSpades), strong, SuitSpades, false));
  EXPECT_TRUE(DecideWhist(0, 0, BidCode(10, StrainSpades), strong, SuitSpades, false));
}

TEST(DecideWhist, OnlyForLevelContracts) {
  const TCardList strong = CardListFromAscii(HandOfTricks[5]);
  for (TBidCode code : {TBidCode(0), BidMisere, TBidCode(27)})
    EXPECT_FALSE(DecideWhist(0, 0, code, strong, SuitNone, false)) << int(code);
}

}  // namespace
