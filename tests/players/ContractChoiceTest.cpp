/*
 * Checks what the declarer does after taking the talon. DiscardPair numbers the 66 two-card
 * discards from twelve places. ChooseContract picks strain and level against the winning bid, and
 * ChooseDiscard tries discards and keeps the best. Values are tricks in thousandths, and contracts
 * are bid codes compared as numbers; by the case names, 9 is seven hearts, 25 ten hearts and 26
 * ten no trump.
 */
#include "players/ContractChoice.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "tests/support/CardText.h"

namespace {

// Pairs are numbered in rising lexicographic order. k from 1 to 11 pairs place 1 with 2 to 12, and
// k 12 starts place 2 with 3, so k 21 is (2, 12), k 22 is (3, 4) and k 66 is (11, 12). k 0 writes
// (0, 0).
TEST(DiscardPair, NumbersEveryPairOnce) {
  struct Case {
    Byte k, first, second;
  };
  const Case cases[] = {{0, 0, 0},  {1, 1, 2},  {2, 1, 3},   {11, 1, 12},
                        {12, 2, 3}, {21, 2, 12}, {22, 3, 4}, {66, 11, 12}};
  for (const Case& c : cases) {
    Byte first = 77;
    Byte second = 77;
    DiscardPair(c.k, first, second);
    EXPECT_EQ(first, c.first) << int(c.k);
    EXPECT_EQ(second, c.second) << int(c.k);
  }
  // Walking all 66 numbers shows each gives a valid, strictly rising and distinct pair. Together
  // they cover every way to choose two of twelve places.
  std::set<std::pair<int, int>> seen;
  std::pair<int, int> last{0, 0};
  for (Byte k = 1; k <= 66; ++k) {
    Byte first = 0;
    Byte second = 0;
    DiscardPair(k, first, second);
    ASSERT_GE(first, 1);
    ASSERT_LT(first, second);
    ASSERT_LE(second, 12);
    EXPECT_LT(last, std::make_pair(int(first), int(second)));  // rising pair order
    last = {first, second};
    seen.insert(last);
  }
  EXPECT_EQ(seen.size(), 66u);
  // Numbers above 66 leave both outputs exactly as they were.
  for (Byte k : {Byte(67), Byte(200), Byte(255)}) {
    Byte first = 5;
    Byte second = 9;
    DiscardPair(k, first, second);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 9);
  }
}

// value is the trick estimate ChooseContract returns for the contract it picks, in thousandths.
struct ContractCase {
  const char* why;
  const char* hand;
  bool declarerLeads;
  TBidCode minBid;
  TBidCode contract;
  TTrickMilli value;
};

TEST(ChooseContract, TrumpLevelSwitchAndRaise) {
  const ContractCase cases[] = {
      // The trump among the longest suits.
      {"a strictly longest heart suit beats the bid's spades", "Ah Kh Qh Jh 7h As Ad Kc 8c 7c",
       true, 1, 9, 7200},
      {"above the bid stays: eight hearts", "Ah Kh Qh Jh 7h As Ks Ad Qd 7c", false, 1, 14, 8050},
      {"two five-card suits, equal values: hearts before diamonds",
       "Ah Kh Qh Jh Th Ad Kd Qd Jd Td", false, 1, 25, 10000},
      {"two five-card suits, equal values: diamonds before clubs",
       "Ad Kd Qd Jd Td Ac Kc Qc Jc Tc", false, 1, 24, 10000},
      {"two five-card suits, equal values: clubs before spades",
       "Ac Kc Qc Jc Tc As Ks Qs Js Ts", false, 1, 23, 10000},
      {"two five-card suits: the greater value sum", "7h 8h 9h Th Jh Ad Kd Qd Jd Td", false, 1,
       8, 7600},
      {"three three-card suits, tied values: the later", "Ah 8h 7h Kd 8d 7d Ac 8c 7c 9s", false,
       1, 2, 2402},
      // A 3-3-2-2 hand close to its sure tricks plays without trumps only with
      // the lead or all four aces.
      {"3-3-2-2 with the lead: no trump", "Ah Kh Qh Ad Kd Qd Ac Kc 8s 7s", true, 1, 15, 8000},
      {"3-3-2-2 without the lead: hearts", "Ah Kh Qh Ad Kd Qd Ac Kc 8s 7s", false, 1, 14, 8007},
      {"3-3-2-2 with four aces: no trump", "Ah Kh Qh Ad Kd Qd Ac Kc As 7s", false, 1, 21, 9000},
      // Below the bid: switch strain at the bid's level.
      {"seven clubs bid, six spades computed: seven hearts", "7s 8s 9s Ts Js 7h 8h 9h Th 7c",
       false, 7, 9, 3550},
      {"four diamonds and four hearts: the later suit", "7d 8d 9d Td 7h 8h 9h Th Jc Ac", false,
       8, 9, 2905},
      {"seven no trump bid, close to sure tricks, lead", "Ah Kh Qh Jh 7h As 9d 8d 7d 7c", true,
       10, 10, 6000},
      {"seven no trump bid, no lead: hearts raised", "Ah Kh Qh Jh 7h As 9d 8d 7d 7c", false, 10,
       14, 6100},
      {"nine clubs bid, short side suits, no trump", "As Ks Qs 9s 8s 7s Ah Kh Ad 7c", true, 18,
       21, 9000},
      // Raise in the computed strain.
      {"nine clubs bid, nine spades computed: ten spades", "Ks Qs Js Ts 9s 8s 7s Ah Kh Ad", false,
       18, 22, 9000},
      {"ten clubs bid: the longest red suit", "As Ks Qs Js Ts 9s 8s 7s Ah Kh", false, 23, 25,
       10000},
      {"ten clubs bid with the lead: ten no trump", "As Ks Qs Js Ts 9s 8s 7s Ah Kh", true, 23, 26,
       10000},
      {"ten clubs bid, clubs and hearts equal: hearts", "As Ks Qs Js Ts 9s 8s 7s Ac 7h", false, 23,
       25, 9000},
      {"ten clubs bid, diamonds longest", "As Ks Qs Js Ts 9s 8s 7d 8d 7h", false, 23, 24, 7007},
      {"ten diamonds bid, equal red suits: hearts", "As Ks Qs Js Ts 9s 8s 7s 7d 7h", false, 24,
       25, 8000},
      {"ten diamonds bid, diamonds longer", "As Ks Qs Js Ts 9s 8s 7s 7d 8d", false, 24, 24, 8007},
      {"ten hearts bid", "As Ks Qs Js Ts 9s 8s 7s 7d 8d", false, 25, 25, 8007},
      {"ten no trump bid", "As Ks Qs Js Ts 9s 8s 7s 7d 8d", false, 26, 26, 8000},
  };
  for (const ContractCase& c : cases) {
    SCOPED_TRACE(c.why);
    const TCardList cards = CardListFromAscii(c.hand);
    // 99 is not a code any case expects, so an output that is never written fails the check.
    TBidCode contract = 99;
    EXPECT_EQ(ChooseContract(cards, ValuesOf(cards), c.declarerLeads, c.minBid, contract),
              c.value);
    EXPECT_EQ(contract, c.contract);
  }
}

// Every contract is a level bid not below the bid that won.
TEST(ChooseContract, NeverBelowTheBid) {
  // A weak hand is tried over every bid code except misère, with and without the lead. The
  // contract must never drop below the bid and must always carry a level.
  const TCardList cards = CardListFromAscii("7s 8s 9s Ts Js 7h 8h 9h Th 7c");
  for (TBidCode bid = 1; bid <= 26; ++bid) {
    if (bid == BidMisere) continue;
    for (bool leads : {false, true}) {
      TBidCode contract = 0;
      ChooseContract(cards, ValuesOf(cards), leads, bid, contract);
      EXPECT_GE(contract, bid);
      EXPECT_NE(BidLevel(contract), 0) << int(bid);
    }
  }
}

// Laying away places 3 and 12 (7c and 8c) keeps seven hearts with As, Ks and Ad. That is worth ten
// tricks, at code 25, ten hearts.
TEST(ChooseDiscard, ContractKeepsTheBestTenCards) {
  const TCardList cards = CardListFromAscii("Ah Kh 7c Qh Jh Th 9h 8h As Ks Ad 8c");
  TBidCode contract = 1;
  Byte pick1 = 0;
  Byte pick2 = 0;
  EXPECT_EQ(ChooseDiscard(cards, ValuesOf(cards), false, contract, pick1, pick2), 10000);
  EXPECT_EQ(pick1, 3);  // the two low clubs
  EXPECT_EQ(pick2, 12);
  EXPECT_EQ(contract, 25);
}

TEST(ChooseDiscard, EqualPairsGoToTheFirst) {
  // Laying away 7s and 7c, or 7c and 8c, both leave 9.001 tricks; 7s and 8c
  // leave 9.0. The pair (10, 11) comes first.
  const TCardList cards = CardListFromAscii("Ah Kh Qh Jh Th 9h 8h As Ad 7s 7c 8c");
  // Pairs are tried in DiscardPair order and the first of equal values is kept. Places 10 and 11
  // are 7s and 7c.
  TBidCode contract = 1;
  Byte pick1 = 0;
  Byte pick2 = 0;
  EXPECT_EQ(ChooseDiscard(cards, ValuesOf(cards), false, contract, pick1, pick2), 9001);
  EXPECT_EQ(pick1, 10);
  EXPECT_EQ(pick2, 11);
  EXPECT_EQ(contract, 20);
}

// Places 3 and 11 are As and Ks, the only high cards. A misère discard returns 0.
TEST(ChooseDiscard, MisereLaysAwayTheDanger) {
  const TCardList cards = CardListFromAscii("7h 8h As 9h 7d 8d 9d 7c 8c 9c Ks 7s");
  TBidCode contract = BidMisere;
  Byte pick1 = 0;
  Byte pick2 = 0;
  EXPECT_EQ(ChooseDiscard(cards, ValuesOf(cards), true, contract, pick1, pick2), 0);
  EXPECT_EQ(pick1, 3);
  EXPECT_EQ(pick2, 11);
  EXPECT_EQ(contract, BidMisere);  // misère names no contract
}

}  // namespace
