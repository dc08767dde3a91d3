#include "search/SearchRules.h"

#include <gtest/gtest.h>

#include "SearchRestrictions.h"
#include "SearchTestSupport.h"
#include "tests/support/CardText.h"

namespace {

TTableCards Table(const char* cards, const char* talon = nullptr) {
  TTableCards t;
  const std::vector<TStr2> list = CardsFromAscii(cards);
  for (std::size_t i = 0; i < list.size(); ++i) t[i + 1] = list[i];
  if (talon != nullptr) t[4] = *CardFromAscii(talon);
  return t;
}

TCardList List12(const char* cards) { return CardListFromAscii(cards); }

// ---- Finders ---------------------------------------------------------------------

struct TFinderCase {
  const char* hand;
  const char* table;
  char trump;
  const char* winning;  // "##" when none
  const char* losing;
};

class FinderTest : public ::testing::TestWithParam<TFinderCase> {};

TEST_P(FinderTest, FindsTheCheapestWinnerAndTheDearestLoser) {
  const TFinderCase& c = GetParam();
  const TCardList10 hand = Hand10(c.hand);
  const TValueList10 values = ValuesOf(hand);
  const TTableCards table = Table(c.table);
  const TTableValues tableValues = ValuesOf(table);
  TStr2 w, h;
  EXPECT_EQ(LowestWinningCard10(hand, values, table, c.trump, w, tableValues),
            std::string(c.winning) != "##");
  EXPECT_EQ(CardToAscii(w), c.winning);
  EXPECT_EQ(HighestLosingCard10(hand, values, table, h, tableValues), std::string(c.losing) != "##");
  EXPECT_EQ(CardToAscii(h), c.losing);
  // The 12-place forms agree on a hand list.
  const TCardList list = List12(c.hand);
  TStr2 w12, h12;
  LowestWinningCard12(list, ValuesOf(list), table, c.trump, w12, tableValues);
  HighestLosingCard12(list, ValuesOf(list), table, h12, tableValues);
  EXPECT_EQ(w12, w);
  EXPECT_EQ(h12, h);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinderTest,
    ::testing::Values(
        // No trump on the table: the cheapest card of the suit above the top.
        TFinderCase{"7h 9h Kh As", "8h", SuitSpades, "9h", "7h"},
        TFinderCase{"7h 9h Kh As", "8h Jh", SuitSpades, "Kh", "9h"},
        // Void in the suit: the lowest trump; a trump second: only a higher one.
        TFinderCase{"7d 8s Ks", "8h", SuitSpades, "8s", "##"},
        TFinderCase{"7d 8s Ks", "8h 9s", SuitSpades, "Ks", "##"},
        TFinderCase{"7d 8s 9d", "8h Ts", SuitSpades, "##", "##"},
        // Following while the trick is trumped: nothing wins.
        TFinderCase{"Ah 7h", "8h 7s", SuitSpades, "##", "7h"},
        // No trump: a void hand never wins.
        TFinderCase{"7d As", "8h", SuitNone, "##", "##"},
        // Every card of the suit above the top: nothing stays under.
        TFinderCase{"Qh Kh", "Jh", SuitNone, "Qh", "##"}));

TEST(FinderTest, TurnedTalonCardGovernsTheSuit) {
  // The talon's diamond sets the suit: the ace of hearts led does not count,
  // the jack of diamonds is the top; the talon card itself never counts.
  const TCardList10 hand = Hand10("7d Qd 9h");
  const TTableCards table = Table("Ah Jd", "8d");
  TStr2 w, h;
  EXPECT_TRUE(LowestWinningCard10(hand, ValuesOf(hand), table, SuitNone, w, ValuesOf(table)));
  EXPECT_EQ(CardToAscii(w), "Qd");
  EXPECT_TRUE(HighestLosingCard10(hand, ValuesOf(hand), table, h, ValuesOf(table)));
  EXPECT_EQ(CardToAscii(h), "7d");
  const TTableCards alone = Table("Ah", "8d");
  EXPECT_TRUE(LowestWinningCard10(hand, ValuesOf(hand), alone, SuitNone, w, ValuesOf(alone)));
  EXPECT_EQ(CardToAscii(w), "7d");
  EXPECT_FALSE(HighestLosingCard10(hand, ValuesOf(hand), alone, h, ValuesOf(alone)));
}

TEST(PartialTrickWinnerPosTest, TrumpElseHighestOfTheLedSuit) {
  const TTableCards t = Table("9h Ah 7s");
  EXPECT_EQ(PartialTrickWinnerPos(t, ValuesOf(t), SuitSpades, 1), 0);
  EXPECT_EQ(PartialTrickWinnerPos(t, ValuesOf(t), SuitSpades, 2), 1);
  EXPECT_EQ(PartialTrickWinnerPos(t, ValuesOf(t), SuitSpades, 3), 2);
  EXPECT_EQ(PartialTrickWinnerPos(t, ValuesOf(t), SuitSpades, 4), 3);
  EXPECT_EQ(PartialTrickWinnerPos(t, ValuesOf(t), SuitNone, 4), 2);
}

// ---- Restrictions ------------------------------------------------------------------

struct TRestrictCase {
  const char* name;
  const char* hand;
  const char* next;
  const char* third;
  const char* table;
  char trump;
  TBidCode contract;
  Byte declarerPos;
  uint16_t allowed;  // bits of places 1..10
};

class RestrictionTest : public ::testing::TestWithParam<TRestrictCase> {};

TEST_P(RestrictionTest, LeavesThePlacesOrdinaryDefenceWouldPlay) {
  const TRestrictCase& c = GetParam();
  const TCardList10 hand = Hand10(c.hand), next = Hand10(c.next), third = Hand10(c.third);
  const TTableCards table = Table(c.table);
  const Byte trickPos = static_cast<Byte>(CardsFromAscii(c.table).size() + 1);
  const TPlaceSet allowed =
      SearchRestrictions(hand, ValuesOf(hand), next, ValuesOf(next), third, table,
                         ValuesOf(table), c.trump, c.contract, trickPos, c.declarerPos);
  EXPECT_EQ(allowed.Bits & 0x7FE, c.allowed) << c.name;
}

constexpr uint16_t All = 0x7FE;
constexpr uint16_t P(int p) { return static_cast<uint16_t>(1u << p); }
const TBidCode SixOfSpades = BidCode(6, StrainSpades);

INSTANTIATE_TEST_SUITE_P(
    Cases, RestrictionTest,
    ::testing::Values(
        // Misère lead: only suits the declarer holds.
        TRestrictCase{"misère lead", "7h 8h 7d", "9h Ts Js", "Tc Jc Qc", "", SuitNone, BidMisere, 2,
                      All & ~P(3)},
        TRestrictCase{"misère lead, declarer third", "7h 8h 7c", "9h Ts Js", "Tc Jc Qc", "",
                      SuitNone, BidMisere, 3, All & ~(P(1) | P(2))},
        TRestrictCase{"misère, no shared suit", "7h 8h 7d", "Tc Jc Qc", "9s Ts Js", "", SuitNone,
                      BidMisere, 2, All},
        TRestrictCase{"misère declarer", "7h 8h 7d", "9h Ts Js", "Tc Jc Qc", "", SuitNone,
                      BidMisere, 1, All},
        TRestrictCase{"misère follow", "7h 8h", "9h Ts", "Jc", "Tc", SuitNone, BidMisere, 2, All},
        // Second hand after the declarer's lead, partner unable to beat it.
        TRestrictCase{"2.1 partner lower", "7h 9h 7d", "8h 7c 8c", "", "Jh", SuitSpades, SixOfSpades,
                      3, P(1)},
        TRestrictCase{"2.1 partner void, no trump", "7h 9h 7d", "7c 8c 9c", "", "Jh", SuitSpades,
                      SixOfSpades, 3, P(1)},
        TRestrictCase{"2.1 partner can ruff", "7h 9h 7d", "7c 8c 9s", "", "Jh", SuitSpades,
                      SixOfSpades, 3, All},
        TRestrictCase{"2.1 partner above", "7h 9h 7d", "Ah 8c 9c", "", "Jh", SuitSpades, SixOfSpades,
                      3, All},
        TRestrictCase{"2.1 mover above", "7h Qh 7d", "8h 8c 9c", "", "Jh", SuitSpades, SixOfSpades,
                      3, All},
        // Third hand after the declarer's lead.
        TRestrictCase{"2.2 partner under", "7h 9h 7d", "", "", "Jh 8h", SuitSpades, SixOfSpades, 2,
                      P(1)},
        TRestrictCase{"2.2 partner discarded", "7h 9h 7d", "", "", "Jh 8c", SuitSpades, SixOfSpades,
                      2, P(1)},
        TRestrictCase{"2.2 partner ruffed", "7h 9h 7d", "", "", "Jh 8s", SuitSpades, SixOfSpades, 2,
                      All},
        // Third hand after the declarer played second and wins.
        TRestrictCase{"2.3 declarer above", "7h 9h 7d", "", "", "8h Jh", SuitSpades, SixOfSpades, 3,
                      P(1)},
        TRestrictCase{"2.3 declarer ruffed", "7h 9h 7d", "", "", "Th 7s", SuitSpades, SixOfSpades, 3,
                      P(1)},
        TRestrictCase{"2.3 ruffed, mover above the lead", "7h 9h 7d", "", "", "8h 7s", SuitSpades,
                      SixOfSpades, 3, All},
        TRestrictCase{"2.3 declarer under", "7h 9h 7d", "", "", "Jh 8h", SuitSpades, SixOfSpades, 3,
                      All},
        // Discards: only the first card of each suit, a gap counting as none.
        TRestrictCase{"2.4 discard", "7d 8d 7c 9c Tc", "", "", "Jh 8h", SuitSpades, SixOfSpades, 3,
                      All & ~(P(2) | P(4) | P(5))},
        TRestrictCase{"2.4 discard after a gap", "7d ## 8d 7c", "", "", "Jh 8h", SuitSpades,
                      SixOfSpades, 3, All},
        TRestrictCase{"declarer free", "7h 9h 7d", "", "", "Jh 8h", SuitSpades, SixOfSpades, 1,
                      All}));

// ---- Root choice --------------------------------------------------------------------

TEST(RootChoiceTest, KindsPickAcrossSuitsByValue) {
  // Best set: the seven of hearts (place 1) and the king of spades (place 2).
  const TCardList10 hand = Hand10("7h Ks 9d");
  const TValueList10 values = ValuesOf(hand);
  const TPlaceSet best{(1 << 1) | (1 << 2)};
  // On lead in a contract: the highest.
  EXPECT_EQ(ChooseAmongBest(best, {hand, values}, Table(""), ValuesOf(Table("")), SuitNone,
                            BidCode(6, StrainNoTrump), 1, 1),
            2);
  // On lead in a misère: the lowest.
  EXPECT_EQ(ChooseAmongBest(best, {hand, values}, Table(""), ValuesOf(Table("")), SuitNone,
                            BidMisere, 1, 1),
            1);
  // Third hand, the declarer winning with the jack of diamonds: a queen would
  // be the cheapest winner; no member has its value, so the king (the lowest
  // at or above it) is played.
  const TCardList10 spades = Hand10("7h Ks Qd");
  const TTableCards t = Table("7d Jd");
  EXPECT_EQ(ChooseAmongBest(best, {spades, ValuesOf(spades)}, t, ValuesOf(t), SuitNone,
                            BidCode(6, StrainNoTrump), 3, 3),
            2);
  // Misère declarer third with the queen under the king of the trick: the
  // highest at or below the queen, the seven.
  const TTableCards k = Table("Kd 8d");
  EXPECT_EQ(ChooseAmongBest(best, {spades, ValuesOf(spades)}, k, ValuesOf(k), SuitNone,
                            BidMisere, 3, 1),
            1);
  // The same trick with the queen of diamonds to win it, but only the two
  // hearts best: no member at or above the queen, so the first place.
  const TCardList10 hearts = Hand10("7h 8h Qd");
  EXPECT_EQ(ChooseAmongBest(best, {hearts, ValuesOf(hearts)}, t, ValuesOf(t), SuitNone,
                            BidCode(6, StrainNoTrump), 3, 3),
            1);
  EXPECT_EQ(ChooseAmongBest(TPlaceSet{1 << 2}, {hearts, ValuesOf(hearts)}, t, ValuesOf(t),
                            SuitNone, BidCode(6, StrainNoTrump), 3, 3),
            2);
}

}  // namespace
