/*
 * Checks the card-choice heuristic against a table of deals. Each case is written as ASCII card
 * text and turned into a hand, the cards already in the trick, the cards gone and the declarer's
 * void suits. The test calls HeuristicMove and checks the card at the hand place it returns. Where
 * a case gives a label, it also checks the trace naming the rule that chose the card. A second
 * test calls ChooseSafeCard directly and checks the card it writes back.
 */
#include "players/HeuristicMove.h"

#include <gtest/gtest.h>

#include "tests/support/CardText.h"

namespace {

// One scenario. Cards are space-separated ASCII text. `declarer` says whether the hand to move is
// the declarer's, and `nextIsDeclarer` whether the declarer plays after it.
struct THeuristicCase {
  const char* name;
  const char* hand;
  const char* table;  // the trick so far; its length gives the card's place
  char trump;
  bool declarer;
  bool nextIsDeclarer;
  // Cards already played in earlier tricks, read as a card list. A case passes AllSpades here to
  // mean every trump is out.
  const char* gone;
  const char* voids;  // suits the declarer showed out of, as ASCII suit letters
  const char* card;
  const char* label;  // the group that chose it, "" not checked
};

// Maps 'h', 'd' and 'c' to their suits. Every other letter, 's' included, falls through to spades,
// so a mistyped void letter reads as spades.
char SuitOfLetter(char c) {
  switch (c) {
    case 'h': return SuitHearts;
    case 'd': return SuitDiamonds;
    case 'c': return SuitClubs;
    default: return SuitSpades;
  }
}

class HeuristicMoveTest : public ::testing::TestWithParam<THeuristicCase> {};

TEST_P(HeuristicMoveTest, PlaysTheCardOfTheFirstRuleThatNamesOne) {
  const THeuristicCase& c = GetParam();
  const TCardList hand = CardListFromAscii(c.hand);
  TTableCards table;
  const std::vector<TStr2> played = CardsFromAscii(c.table);
  // Trick slots are numbered from 1. For the table "9h 8h", slots 1 and 2 are filled and the hand
  // plays third, so place 3 is passed below.
  for (std::size_t i = 0; i < played.size(); ++i) table[i + 1] = played[i];
  TCharSet voids;
  // Each letter of `voids` becomes one suit code in the set. An empty string leaves the set empty.
  for (const char* v = c.voids; *v != '\0'; ++v) voids.Add(SuitOfLetter(*v));
  // HeuristicMove writes into this the label of the rule that picked the card, such as "[Step=3;
  // Случай 2]".
  UText trace;
  const Byte place = HeuristicMove(hand, ValuesOf(hand), table, ValuesOf(table),
                                   static_cast<Byte>(played.size() + 1), c.declarer, c.trump,
                                   CardListFromAscii(c.gone), voids, trace, c.nextIsDeclarer);
  // The result is a 1-based index into the hand. It is checked against 1..10 before `hand[place]`
  // is read, so a bad place fails the case without reading outside the hand.
  ASSERT_GE(place, 1) << c.name;
  ASSERT_LE(place, 10) << c.name;
  EXPECT_EQ(CardToAscii(hand[place]), c.card) << c.name;
  // An empty label skips the trace check. The second-hand cases that win or play the top card use
  // this.
  if (*c.label != '\0') {
    EXPECT_EQ(trace, c.label) << c.name;
  }
}

// Short aliases keep each case row on few lines.
const char Spades = SuitSpades;
const char NoTrump = SuitNone;
const char* const AllSpades = "7s 8s 9s Ts Js Qs Ks As";

// Worked example: "third hand overruffs just enough" has 9h then 9s in the trick and holds 8s Ks
// Qs 7d. The 8s cannot beat the 9s, and Qs is the lowest trump above it, so Qs is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeuristicMoveTest,
    ::testing::Values(
        THeuristicCase{"trump ace first while trumps are out", "As 7s 8h 9d", "", Spades, false,
                       false, "", "", "As", "[Step=1; Случай 1]"},
        THeuristicCase{"trump king once the ace is gone", "Ks 7s 8h 9d", "", Spades, false, false,
                       "As", "", "Ks", "[Step=1; Случай 1]"},
        THeuristicCase{"declarer with four trumps against the ace leads the top", "Ks Qs Js 7s 8h 9d",
                       "", Spades, true, false, "", "", "Ks", "[Step=1; Случай Gl=2.1]"},
        THeuristicCase{"declarer leads a side master", "Kh 7s 8s 9d", "", Spades, true, false,
                       "Ah 7h 8h", "", "Kh", "[Step=1; Случай Gl=2.1]"},
        THeuristicCase{"declarer leads the king from king-queen", "Kh Qh 7d 8c", "", NoTrump, true,
                       false, "", "", "Kh", "[Step=1; Случай Gl=3.1]"},
        THeuristicCase{"declarer leads the queen once the king is gone", "Qh 8h 7d 8c", "", NoTrump,
                       true, false, "Kh", "", "Qh", "[Step=1; Случай Gl=3.1]"},
        // The ten test looks at every card gone: the ten played late still counts.
        THeuristicCase{"declarer leads the jack, queen gone, ten gone late", "Jd Qh 8h 9s", "",
                       NoTrump, true, false,
                       "7c 8c 9c Tc Jc Qc Kc Ac 7s 8s 7h 7d Qd Td", "", "Jd",
                       "[Step=1; Случай Gl=3.1]"},
        THeuristicCase{"declarer leads the jack, queen gone, ten held", "Jd Td Qh 9s", "", NoTrump,
                       true, false, "Qd", "", "Jd", "[Step=1; Случай Gl=3.1]"},
        THeuristicCase{"declarer leads the top of a suit with four out", "9h 7h 7d 8c", "", NoTrump,
                       true, false, "8h Th", "", "9h", "[Step=1; Случай Gl=4.1]"},
        THeuristicCase{"defender leads into the declarer's void", "9h 7h 7d 8c", "", Spades, false,
                       false, AllSpades, "c", "8c", "[Step=1; Случай Vist=2.2]"},
        THeuristicCase{"defender with trumps gone leads a master first", "Kh 7d Tc 8c", "", Spades,
                       false, false, "7s 8s 9s Ts Js Qs Ks As Ah", "", "Kh",
                       "[Step=1; Случай Vist=3.2]"},
        THeuristicCase{"defender leads a singleton", "Kh Qh 9h 7d Tc 8c", "", Spades, false, false,
                       "", "", "7d", "[Step=1; Случай Vist=4.2]"},
        THeuristicCase{"highest side card", "Kh Qh 9h Tc 8c 7s", "", Spades, false, false, "", "",
                       "Kh", "[Step=1; Случай 5.A]"},
        THeuristicCase{"only trumps", "7s 8s", "", Spades, false, false, "", "", "8s",
                       "[Step=1; Случай 5.B]"},
        // Second to play.
        THeuristicCase{"declarer second who can win plays the top", "Th Ah 7d", "9h", Spades, true,
                       false, "", "", "Ah", ""},
        THeuristicCase{"defender second, declarer next, plays the top", "Th Ah 7d", "9h", Spades,
                       false, true, "", "", "Ah", ""},
        THeuristicCase{"defender second after the declarer's lead wins cheaply", "Th Ah 7d", "9h",
                       Spades, false, false, "", "", "Th", "[Step=3; Случай 3]"},
        // Third to play.
        THeuristicCase{"third hand wins cheaply", "Th Ah 7d", "9h 8h", Spades, false, false, "", "",
                       "Th", "[Step=3; Случай 3]"},
        THeuristicCase{"third hand under the trick plays its lowest", "7h 8h 7d", "9h Ah", Spades,
                       false, false, "", "", "7h", "[Step=3; Случай 3]"},
        THeuristicCase{"third hand ruffs low", "8s Ks 7d", "9h 7h", Spades, false, false, "", "",
                       "8s", "[Step=3; Случай 2]"},
        THeuristicCase{"third hand overruffs just enough", "8s Ks Qs 7d", "9h 9s", Spades, false,
                       false, "", "", "Qs", "[Step=3; Случай 2]"},
        THeuristicCase{"third hand cannot overruff", "8s Ks 7d", "9h As", Spades, false, false, "",
                       "", "8s", "[Step=3; Случай 2]"},
        THeuristicCase{"third hand throws safely", "7h 8h 9h 7c 8c", "9d Td", Spades, false, false,
                       "", "", "9h", "[Step=3; Случай 1]"}));

// ChooseSafeCard prefers the longest unbroken run upward from the seven. For example, "Ts 9s 8s 7s
// 7h 8h 9h" gives Ts, because 7-8-9-T beats 7-8-9. On equal runs it takes the later suit. Failing
// a run, it takes a low card.
TEST(ChooseSafeCardTest, LongestRunFromTheSevenWins) {
  struct {
    const char* hand;
    const char* card;
  } cases[] = {
      {"7h 8h 9h 7s 8s", "9h"},        // the longer run
      {"Ts 9s 8s 7s 7h 8h 9h", "Ts"},  // ten to seven beats nine to seven
      {"7h 7s", "7s"},                 // equal runs: the later suit
      {"Jd 9d 8d Td Ad Kh", "8d"},     // five cards, no run from the seven: its lowest
      {"Jh 9h 8h Kd", "8h"},           // a low three-card holding
      {"Kh Ad Qc", "Qc"},              // else the lowest card
  };
  for (const auto& c : cases) {
    const TCardList hand = CardListFromAscii(c.hand);
    TStr2 card;
    // The chosen card comes back through the `card` argument. The value of each card in the hand
    // is passed alongside the hand.
    ChooseSafeCard(hand, ValuesOf(hand), card);
    EXPECT_EQ(CardToAscii(card), c.card) << c.hand;
  }
}

}  // namespace
