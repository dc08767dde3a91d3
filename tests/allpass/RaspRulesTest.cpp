// The rule table's answers for one suit in worked situations, the top-card
// code of a trick, and the evaluation rules themselves (last match wins,
// block lookup equal to trying every row).
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "RaspTestHelpers.h"
#include "base/Random.h"
#include "tests/support/CardText.h"

namespace {

// The verdict for one suit, from the starting "##" and 2.
TRaspVerdict EvaluateRaspRules(int own, int out, TStr2 topCard, char suit) {
  TRaspVerdict verdict;
  ApplyRaspRules(own, out, topCard, suit, verdict);
  return verdict;
}

enum class Sit {
  Lead,    // a free lead
  Follow,  // this suit to follow, its card Top the highest on the table
  Talon,   // this suit to follow, no card of it on the table (a turned talon card)
  Other,   // another suit to follow, Top the highest card of it on the table ("#": none)
};

const char Suit = SuitSpades;
const char OtherSuit = SuitDiamonds;

TStr2 TopCodeOf(Sit sit, std::string_view top) {
  switch (sit) {
    case Sit::Lead: return EmptyCard;
    case Sit::Follow: return TStr2(RankCharOf(top), Suit);
    case Sit::Talon: return TStr2(SuitNone, Suit);
    case Sit::Other: return TStr2(top == "#" ? SuitNone : RankCharOf(top), OtherSuit);
  }
  return EmptyCard;
}

struct Situation {
  const char* Own;
  const char* Out;  // the holding still out, "" for none
  Sit Where;
  const char* Top;  // Follow and Other only
  const char* Card;  // the candidate's rank, "##" for none
  int Priority;
};

// Worked situations, family by family.
const Situation Situations[] = {
    // No block, and the void.
    {"A K Q J 10 9", "8 7", Sit::Lead, "", "##", 2},
    {"A K Q J 10 9", "8", Sit::Talon, "", "##", 2},
    {"A K Q J 10 9", "8", Sit::Follow, "7", "##", 2},
    {"void", "A", Sit::Lead, "", "##", 0},
    {"void", "A", Sit::Follow, "K", "##", 0},
    // Six and five cards.
    {"A Q J 10 9", "8 7", Sit::Lead, "", "Q", 6},
    {"A Q J 10 9", "K 8", Sit::Lead, "", "Q", 4},
    {"K Q J 10 7", "A 9", Sit::Follow, "8", "K", 2},
    {"K Q J 10 7", "A", Sit::Follow, "8", "7", 2},
    {"A K J 10 8", "", Sit::Follow, "9", "8", 2},
    {"A K J 10 7", "Q 9 8", Sit::Lead, "", "J", 5},
    {"K Q J 10 9 8", "A 7", Sit::Lead, "", "K", 4},
    {"K Q J 10 9 8", "A", Sit::Lead, "", "K", 2},
    {"K Q J 10 9 8", "7", Sit::Lead, "", "K", 6},
    {"K Q J 10 9 8", "", Sit::Lead, "", "K", 0},
    {"J 10 9 8 7", "A", Sit::Lead, "", "J", 2},
    {"J 10 9 8 7", "A", Sit::Follow, "K", "J", 2},
    {"J 10 9 8 7", "A K", Sit::Talon, "", "J", 2},
    {"Q J 10 8 7", "A", Sit::Talon, "", "##", 2},
    {"Q J 10 8 7", "A", Sit::Follow, "K", "Q", 2},
    // Four cards headed by the ace.
    {"A K Q 8", "7", Sit::Lead, "", "8", 6},
    {"A K Q 8", "J 10 9", Sit::Lead, "", "Q", 6},
    {"A K Q 8", "J 10 7", Sit::Lead, "", "8", 3},
    {"A K Q 8", "", Sit::Lead, "", "8", 0},
    {"A K J 8", "10 9 7", Sit::Lead, "", "8", 5},
    {"A K J 8", "9 7", Sit::Lead, "", "8", 4},
    {"A J 9 8", "10", Sit::Lead, "", "9", 2},
    {"A 10 8 7", "Q 9", Sit::Lead, "", "10", 4},
    {"A K J 8", "Q 9 7", Sit::Follow, "10", "8", 2},
    {"A K J 8", "Q 9", Sit::Follow, "10", "J", 2},
    {"A K J 8", "Q 7", Sit::Follow, "10", "8", 2},
    {"A K J 7", "Q 10 8", Sit::Follow, "9", "K", 2},
    {"A K J 7", "Q 10", Sit::Follow, "9", "J", 2},
    {"A K J 7", "Q", Sit::Follow, "9", "7", 2},
    {"A K J 7", "", Sit::Follow, "9", "7", 2},
    {"A K J 7", "10 9 8", Sit::Follow, "Q", "J", 2},
    {"A K J 7", "", Sit::Follow, "Q", "J", 2},
    {"A K Q 7", "", Sit::Follow, "J", "7", 2},
    {"A K Q 7", "10", Sit::Follow, "J", "Q", 2},
    {"A K 10 9", "Q", Sit::Talon, "", "10", 2},
    {"A K Q 8", "J", Sit::Talon, "", "##", 2},
    {"A Q J 8", "", Sit::Follow, "K", "##", 2},
    {"A Q J 8", "K", Sit::Lead, "", "Q", 2},
    // Four cards headed by the king or lower.
    {"K Q J 8", "A 10 9", Sit::Lead, "", "K", 5},
    {"K Q J 8", "A 10 9 7", Sit::Lead, "", "8", 3},
    {"K Q J 8", "7", Sit::Lead, "", "8", 6},
    {"K Q J 8", "", Sit::Lead, "", "8", 0},
    {"K J 10 7", "A 8", Sit::Lead, "", "J", 4},
    {"K J 10 7", "A 9", Sit::Lead, "", "J", 4},
    {"K J 10 7", "9 8", Sit::Lead, "", "7", 2},
    {"K J 8 7", "10 9", Sit::Lead, "", "8", 4},
    {"K 10 9 7", "A 8", Sit::Lead, "", "10", 3},
    {"K Q 9 8", "A", Sit::Follow, "10", "9", 2},
    {"K Q 9 8", "A 10", Sit::Talon, "", "9", 2},
    {"K Q J 8", "A", Sit::Follow, "9", "##", 2},
    {"K Q J 10", "A", Sit::Lead, "", "K", 5},
    // Three cards headed by the ace.
    {"A K 9", "Q J 10", Sit::Lead, "", "K", 6},
    {"A K 9", "Q J", Sit::Lead, "", "9", 2},
    {"A K 9", "Q J 10 8", Sit::Lead, "", "9", 3},
    {"A Q 10", "K J 9", Sit::Lead, "", "10", 1},
    {"A 10 8", "K 9 7", Sit::Lead, "", "10", 1},
    {"A J 10", "K Q", Sit::Lead, "", "10", 4},
    {"A 10 9", "K Q", Sit::Lead, "", "9", 2},
    {"A J 9", "K 10", Sit::Lead, "", "9", 4},
    {"A J 9", "Q 10", Sit::Lead, "", "J", 4},
    {"A K Q", "J", Sit::Lead, "", "Q", 6},
    {"A K Q", "", Sit::Lead, "", "Q", 0},
    {"A 9 8", "", Sit::Lead, "", "9", 0},
    {"A K 8", "Q J 10 9 7", Sit::Lead, "", "K", 6},
    {"A K 10", "Q", Sit::Follow, "7", "10", 2},
    {"A K 10", "", Sit::Follow, "Q", "10", 2},
    {"A K 10", "Q", Sit::Talon, "", "10", 2},
    {"A K 8", "Q", Sit::Follow, "7", "##", 2},
    {"A Q J", "K", Sit::Follow, "10", "##", 2},
    {"A K 9", "Q J 10", Sit::Other, "Q", "##", 2},
    // Three cards headed by the king.
    {"K Q J", "10 9", Sit::Lead, "", "J", 6},
    {"K Q J", "A 10 9", Sit::Lead, "", "J", 5},
    {"K Q J", "A", Sit::Lead, "", "J", 2},
    {"K Q J", "", Sit::Lead, "", "J", 0},
    {"K Q 7", "J 10", Sit::Lead, "", "7", 2},
    {"K Q 7", "J 10 9", Sit::Lead, "", "Q", 6},
    {"K Q 7", "A J 10", Sit::Lead, "", "Q", 5},
    {"K Q 8", "A J 10", Sit::Lead, "", "Q", 5},
    {"K Q 8", "A J 7", Sit::Lead, "", "8", 1},
    {"K 10 8", "9 7", Sit::Lead, "", "8", 4},
    {"K 10 8", "Q 9", Sit::Lead, "", "10", 1},
    {"K J 9", "10 8", Sit::Lead, "", "9", 4},
    {"K J 9", "8 7", Sit::Lead, "", "J", 6},
    {"K J 9", "A", Sit::Follow, "10", "##", 2},
    {"K J 9", "A", Sit::Talon, "", "##", 2},
    // Three cards headed by the queen.
    {"Q J 10", "9 8 7", Sit::Lead, "", "10", 6},
    {"Q J 9", "A K 10", Sit::Lead, "", "J", 3},
    {"Q J 9", "10", Sit::Lead, "", "9", 2},
    {"Q J 9", "A K 10 8", Sit::Lead, "", "9", 1},
    {"Q J 7", "10 9 8", Sit::Lead, "", "J", 6},
    {"Q J 7", "10 9", Sit::Lead, "", "7", 2},
    {"Q J 8", "9", Sit::Lead, "", "8", 6},
    {"Q J 8", "10", Sit::Lead, "", "8", 2},
    {"Q 10 8", "9 7", Sit::Lead, "", "8", 4},
    {"Q 10 8", "7", Sit::Lead, "", "10", 6},
    {"Q 8 7", "A K", Sit::Lead, "", "8", 2},
    {"Q 8 7", "", Sit::Lead, "", "8", 0},
    {"Q 9 7", "A", Sit::Follow, "K", "##", 2},
    {"Q 9 7", "A", Sit::Talon, "", "##", 2},
    // Three cards headed by the jack or lower.
    {"J 10 8", "9 7", Sit::Lead, "", "8", 4},
    {"J 10 8", "7", Sit::Lead, "", "10", 6},
    {"J 10 8", "A K Q 9 7", Sit::Lead, "", "10", 3},
    {"J 10 8", "", Sit::Lead, "", "10", 0},
    {"10 8 7", "A K Q J 9", Sit::Lead, "", "10", 3},
    {"10 8 7", "A K Q J", Sit::Lead, "", "8", 2},
    {"J 9 8", "A 10", Sit::Lead, "", "9", 4},
    {"J 9 8", "K 10", Sit::Lead, "", "9", 2},
    {"J 10 9", "8", Sit::Follow, "Q", "##", 2},
    {"J 10 9", "8", Sit::Talon, "", "##", 2},
    {"J 10 9", "8 7", Sit::Lead, "", "9", 6},
    {"9 8 7", "", Sit::Lead, "", "9", 0},
    // Two cards headed by the ace or the king.
    {"A K", "", Sit::Lead, "", "K", 0},
    {"A K", "", Sit::Talon, "", "K", 0},
    {"A K", "Q J", Sit::Lead, "", "K", 6},
    {"A K", "Q J", Sit::Talon, "", "K", 6},
    {"A K", "J", Sit::Follow, "Q", "K", 2},
    {"A K", "J", Sit::Other, "Q", "K", 2},
    {"A K", "J", Sit::Other, "#", "K", 6},
    {"A Q", "K", Sit::Lead, "", "Q", 2},
    {"A Q", "9", Sit::Lead, "", "Q", 6},
    {"A Q", "K 9", Sit::Lead, "", "Q", 6},
    {"A J", "K 10", Sit::Lead, "", "J", 4},
    {"A J", "K Q", Sit::Lead, "", "J", 2},
    {"A J", "10 9 8", Sit::Lead, "", "J", 6},
    {"A 10", "K Q J 8", Sit::Lead, "", "10", 3},
    {"A 10", "K J 8 7", Sit::Lead, "", "10", 5},
    {"A 9", "K Q 10 8", Sit::Lead, "", "A", 6},
    {"A 9", "K Q 10 7", Sit::Lead, "", "9", 3},
    {"K 9", "A Q J 10", Sit::Lead, "", "K", 5},
    {"K 9", "A Q J 8", Sit::Lead, "", "9", 5},
    {"K Q", "A 9", Sit::Lead, "", "K", 4},
    {"K Q", "A", Sit::Lead, "", "K", 2},
    {"K Q", "9", Sit::Lead, "", "K", 6},
    {"K J", "A Q 8", Sit::Lead, "", "J", 1},
    {"K J", "A 8", Sit::Lead, "", "K", 4},
    {"K J", "A", Sit::Lead, "", "J", 2},
    {"K 10", "A J 9", Sit::Lead, "", "K", 1},
    {"K 10", "A Q 9", Sit::Lead, "", "10", 1},
    {"A 8", "K 7", Sit::Lead, "", "8", 3},
    {"A 8", "K Q", Sit::Lead, "", "8", 3},
    {"A 8", "Q J 9", Sit::Follow, "10", "A", 2},
    {"A 8", "Q J 9", Sit::Follow, "7", "8", 2},
    {"A 8", "Q", Sit::Follow, "10", "8", 2},
    {"K 7", "", Sit::Follow, "A", "K", 2},
    {"K 7", "Q", Sit::Follow, "J", "7", 2},
    {"K 7", "Q 9", Sit::Follow, "J", "K", 2},
    {"A 7", "Q", Sit::Follow, "K", "7", 2},
    {"A 7", "Q J", Sit::Follow, "K", "A", 2},
    {"A 7", "Q J 9", Sit::Talon, "", "A", 6},
    // Two cards headed by the queen or the jack.
    {"Q J", "10 8", Sit::Lead, "", "Q", 6},
    {"Q J", "A K", Sit::Lead, "", "Q", 2},
    {"Q J", "A", Sit::Lead, "", "Q", 2},
    {"Q J", "A 9", Sit::Lead, "", "Q", 4},
    {"Q J", "A K 9", Sit::Lead, "", "Q", 3},
    {"Q J", "A 9 8", Sit::Lead, "", "Q", 5},
    {"Q 10", "A J 9", Sit::Lead, "", "Q", 1},
    {"Q 9", "J 10", Sit::Lead, "", "9", 2},
    {"Q 9", "J 10 8", Sit::Lead, "", "9", 3},
    {"Q 9", "J 8 7", Sit::Lead, "", "9", 5},
    {"Q 10", "A K J 8", Sit::Lead, "", "Q", 4},
    {"Q 9", "A K J 8", Sit::Lead, "", "Q", 5},
    {"J 10", "K 9 8 7", Sit::Lead, "", "J", 5},
    {"Q 8", "9", Sit::Lead, "", "8", 6},
    {"Q 8", "7", Sit::Lead, "", "Q", 6},
    {"Q 8", "J", Sit::Lead, "", "8", 2},
    {"Q 8", "J 10 9", Sit::Lead, "", "Q", 6},
    {"J 9", "8 7", Sit::Lead, "", "9", 6},
    {"Q 9", "A K J 10 8 7", Sit::Lead, "", "9", 1},
    {"J 9", "A K Q 10 8 7", Sit::Lead, "", "9", 5},
    {"J 10", "", Sit::Lead, "", "J", 0},
    {"J 7", "9 8", Sit::Talon, "", "7", 2},
    {"Q 8", "A K", Sit::Follow, "9", "Q", 2},
    {"Q 8", "A", Sit::Follow, "9", "8", 2},
    {"Q 7", "A", Sit::Follow, "K", "Q", 2},
    {"Q 7", "A", Sit::Follow, "J", "7", 2},
    {"Q 7", "A K 10", Sit::Follow, "J", "Q", 2},
    {"Q 10", "", Sit::Follow, "K", "10", 2},
    {"J 10", "", Sit::Follow, "9", "J", 2},
    // Two cards headed by the ten or lower.
    {"10 8", "9 7", Sit::Lead, "", "8", 2},
    {"10 8", "J 9 7", Sit::Lead, "", "10", 1},
    {"10 8", "J 9", Sit::Lead, "", "10", 4},
    {"9 8", "A K Q J", Sit::Lead, "", "9", 2},
    {"9 8", "A K Q 7", Sit::Lead, "", "9", 3},
    {"10 7", "A K Q 9", Sit::Lead, "", "10", 3},
    {"10 7", "A K J 9", Sit::Lead, "", "10", 4},
    {"10 9", "A K Q J", Sit::Lead, "", "10", 4},
    {"9 7", "K Q 8", Sit::Lead, "", "9", 3},
    {"8 7", "K Q 9", Sit::Lead, "", "8", 2},
    {"10 7", "9 8", Sit::Talon, "", "7", 2},
    {"10 7", "A 9", Sit::Talon, "", "10", 4},
    {"10 7", "", Sit::Follow, "K", "10", 2},
    {"10 7", "A K", Sit::Follow, "9", "10", 2},
    {"10 7", "A", Sit::Follow, "9", "7", 2},
    {"10 7", "", Sit::Follow, "8", "7", 2},
    {"10 8", "", Sit::Follow, "7", "8", 2},
    {"10 8", "A", Sit::Follow, "9", "8", 2},
    {"10 8", "A K", Sit::Follow, "Q", "8", 2},
    {"8 7", "", Sit::Talon, "", "8", 0},
    {"8 7", "", Sit::Lead, "", "8", 0},
    // Single cards.
    {"A", "K Q", Sit::Lead, "", "A", 6},
    {"A", "K", Sit::Lead, "", "A", 0},
    {"A", "", Sit::Lead, "", "A", 0},
    {"K", "A", Sit::Lead, "", "K", 2},
    {"K", "A 7", Sit::Lead, "", "K", 6},
    {"K", "Q", Sit::Lead, "", "K", 0},
    {"10", "A K", Sit::Lead, "", "10", 2},
    {"10", "A 9", Sit::Lead, "", "10", 6},
    {"10", "J", Sit::Lead, "", "10", 2},
    {"10", "9", Sit::Lead, "", "10", 0},
    {"9", "8 7", Sit::Lead, "", "9", 6},
    {"9", "A 8", Sit::Lead, "", "9", 2},
    {"9", "8", Sit::Lead, "", "9", 0},
    {"8", "A K", Sit::Lead, "", "8", 6},
    {"Q", "A K", Sit::Lead, "", "Q", 2},
    {"7", "A", Sit::Lead, "", "7", 2},
    {"7", "K Q J", Sit::Lead, "", "7", 2},
    {"7", "", Sit::Lead, "", "7", 0},
    {"J", "A", Sit::Follow, "10", "J", 2},
    {"J", "A", Sit::Talon, "", "J", 2},
    {"J", "A", Sit::Other, "10", "##", 2},
};

}  // namespace

TEST(RaspRules, WorkedSituations) {
  for (const Situation& s : Situations) {
    const int own = IndexOf(s.Own);
    const int out = IndexOf(s.Out);
    ASSERT_EQ(MaskOf(s.Own) & MaskOf(s.Out), 0) << s.Own << " / " << s.Out;
    const TRaspVerdict v = EvaluateRaspRules(own, out, TopCodeOf(s.Where, s.Top), Suit);
    const TStr2 card = std::string_view(s.Card) == "##" ? EmptyCard : TStr2(RankCharOf(s.Card), Suit);
    EXPECT_EQ(v.Candidate, card) << s.Own << " / {" << s.Out << "} / " << static_cast<int>(s.Where) << " "
                                 << s.Top << ": got " << CardToAscii(v.Candidate);
    EXPECT_EQ(v.Priority, s.Priority) << s.Own << " / {" << s.Out << "} / " << static_cast<int>(s.Where)
                                      << " " << s.Top;
  }
}

TEST(RaspRules, TopCardOfTheTrick) {
  struct Case {
    const char* Table;  // places 1..4
    std::array<Byte, 5> Values;
    TStr2 Expected;
  };
  const TStr2 hash_c(SuitNone, SuitClubs);
  const Case cases[] = {
      {"## ## ## ##", {0, 0, 0, 0, 0}, EmptyCard},                        // a free lead
      {"## ## ## Kc", {0, 0, 0, 0, 7}, hash_c},                           // the talon sets clubs
      {"8d ## ## Kc", {0, 2, 0, 0, 7}, hash_c},                           // nothing of clubs played
      {"8d 9c ## Kc", {0, 2, 3, 0, 7}, TStr2(RankNine, SuitClubs)},       // talon suit, a club played
      {"Qd Ad ## ##", {0, 6, 8, 0, 0}, TStr2(RankAce, SuitDiamonds)},     // the highest of the led suit
      {"Td 7d Ah ##", {0, 4, 1, 8, 0}, TStr2(RankTen, SuitDiamonds)},     // another suit does not count
      {"7h ## ## ##", {0, 1, 0, 0, 0}, TStr2(RankSeven, SuitHearts)},
      {"7h ## ## ##", {0, 9, 0, 0, 0}, RaspNoTopCard},                    // a value beyond the ranks
      {"7h ## ## ##", {0, 99, 0, 0, 0}, RaspNoTopCard},
  };
  for (const Case& c : cases) {
    const TCardList list = CardListFromAscii(c.Table);
    TTableCards table;
    for (int i = 1; i <= 4; ++i) table[i] = list[i];
    const TStr2 top = RaspTopCard(table, c.Values);
    EXPECT_EQ(top, c.Expected) << c.Table;
  }
}

// An empty top-card code is never read past its end: no test of any row that
// looks at it holds, and so no situation row matches.
TEST(RaspRules, AnEmptyTopCardMatchesNoSituationOrTopTest) {
  int matched = 0;
  for (const TRaspRule& r : RaspRules) {
    for (int out = 1; out <= 256; ++out) {
      if (!RaspRuleMatches(r, r.Own, out, RaspNoTopCard, Suit)) continue;
      EXPECT_EQ(r.Situation, TSituation::None) << FormatRaspRow(r);
      EXPECT_EQ(r.TopKind, TTopTestKind::None) << FormatRaspRow(r);
      ++matched;
    }
  }
  EXPECT_EQ(matched, 256);  // only the void row, for every outstanding holding
}

// Trying only the block of the own holding gives what trying every row of
// the table in order gives: the last matching row's card, and the last
// priority set.
TEST(RaspRules, BlockLookupEqualsTryingEveryRow) {
  SeedRandom(20240605);
  std::vector<TStr2> tops = {EmptyCard, TStr2(SuitNone, Suit), TStr2(SuitNone, OtherSuit), RaspNoTopCard};
  for (int v = 1; v <= 8; ++v) {
    tops.push_back(TStr2(RankChars[v], Suit));
    tops.push_back(TStr2(RankChars[v], OtherSuit));
  }
  for (int trial = 0; trial < 3000; ++trial) {
    const int own = 1 + RandomInt(256);
    const Byte ownMask = HoldingTable[own].Mask;
    const Byte outMask = static_cast<Byte>(RandomInt(256) & ~ownMask);
    const int out = HoldingIndexFromMask(outMask);
    const TStr2 top = tops[RandomInt(static_cast<int>(tops.size()))];
    TRaspVerdict full;
    for (const TRaspRule& r : RaspRules) {
      if (!RaspRuleMatches(r, own, out, top, Suit)) continue;
      if (r.Card != RaspNoCard) full.Candidate = TStr2(r.Card, Suit);
      if (r.Priority != RaspNoPriority) full.Priority = static_cast<Byte>(r.Priority);
    }
    EXPECT_EQ(EvaluateRaspRules(own, out, top, Suit), full) << NameOfOwn(own);
  }
}

// Row order decides where rows overlap: a later narrower row wins.
TEST(RaspRules, TheLastMatchingRowWins) {
  // Own Q 10 against A K J 8: [4 cards] gives 10 at 4, the later list row Q at 4.
  EXPECT_EQ(EvaluateRaspRules(IndexOf("Q 10"), IndexOf("A K J 8"), EmptyCard, Suit),
            (TRaspVerdict{TStr2(RankQueen, Suit), 4}));
  // Own K Q against A 9: [2+ cards] gives 6, the later row for the ace and one lower card 4.
  EXPECT_EQ(EvaluateRaspRules(IndexOf("K Q"), IndexOf("A 9"), EmptyCard, Suit),
            (TRaspVerdict{TStr2(RankKing, Suit), 4}));
  // A follow row without priority leaves the one set by an earlier row of the same call alone.
  TRaspVerdict v{TStr2(RankSeven, Suit), 5};
  ApplyRaspRules(IndexOf("A K 10"), IndexOf("Q"), TStr2(RankSeven, Suit), Suit, v);
  EXPECT_EQ(v, (TRaspVerdict{TStr2(RankTen, Suit), 5}));
}

TEST(RaspRules, OutOfRangeHoldingsMatchNothing) {
  for (const TRaspRule& r : RaspRules) {
    EXPECT_FALSE(RaspRuleMatches(r, r.Own, 0, EmptyCard, Suit));
    EXPECT_FALSE(RaspRuleMatches(r, r.Own, 257, EmptyCard, Suit));
  }
  EXPECT_EQ(EvaluateRaspRules(0, 1, EmptyCard, Suit), TRaspVerdict{});
  EXPECT_EQ(EvaluateRaspRules(257, 1, EmptyCard, Suit), TRaspVerdict{});
}

namespace {

// Every outstanding holding beside an own holding, as masks.
std::vector<Byte> OutsBeside(Byte own) {
  std::vector<Byte> outs;
  for (int m = 0; m < 256; ++m)
    if ((m & own) == 0) outs.push_back(static_cast<Byte>(m));
  return outs;
}

int CountAbove(Byte set, int v) { return std::popcount(static_cast<unsigned>(set >> v)); }

}  // namespace

// A single card is always its suit's candidate; its lead priority follows
// from the cards out.
TEST(RaspRules, SingleCardsByTheirRule) {
  for (int v = 1; v <= 8; ++v) {
    const Byte own = static_cast<Byte>(1u << (v - 1));
    const int index = HoldingIndexFromMask(own);
    const TStr2 card(RankChars[v], Suit);
    for (Byte out : OutsBeside(own)) {
      const int n = std::popcount(static_cast<unsigned>(out));
      const int above = CountAbove(out, v);
      int expected;
      if (n == 0) expected = 0;
      else if (n == 1) expected = above == 1 ? 2 : 0;
      else if (v == 8 || v == 7 || v == 2) expected = 6;             // ace, king, eight
      else if (v >= 4) expected = above == n ? 2 : 6;                 // queen, jack, ten
      else if (v == 3) expected = out == MaskOf("8 7") ? 6 : 2;       // nine
      else expected = 2;                                              // seven
      const int outIndex = HoldingIndexFromMask(out);
      EXPECT_EQ(EvaluateRaspRules(index, outIndex, EmptyCard, Suit), (TRaspVerdict{card, static_cast<Byte>(expected)}))
          << FormatRaspHolding(own) << " against {" << FormatRaspHolding(out) << "}";
      EXPECT_EQ(EvaluateRaspRules(index, outIndex, TStr2(SuitNone, Suit), Suit).Candidate, card);
    }
  }
}

// Two cards of the ten or lower: the higher card, but the lower when no card
// out is above the higher and one lies between the two; following a card on
// the table, by the table of the family.
TEST(RaspRules, TwoLowCardsByTheirRule) {
  for (const char* name : {"10 9", "10 8", "10 7", "9 8", "9 7", "8 7"}) {
    const Byte own = MaskOf(name);
    const int index = HoldingIndexFromMask(own);
    const int high = std::bit_width(static_cast<unsigned>(own));
    const int low = std::countr_zero(static_cast<unsigned>(own)) + 1;
    for (Byte out : OutsBeside(own)) {
      const int outIndex = HoldingIndexFromMask(out);
      const bool between = (out >> low) & ((1u << (high - low - 1)) - 1);
      const int lead = CountAbove(out, high) == 0 && between ? low : high;
      EXPECT_EQ(EvaluateRaspRules(index, outIndex, EmptyCard, Suit).Candidate, TStr2(RankChars[lead], Suit))
          << name << " against {" << FormatRaspHolding(out) << "}";
      for (int top = 1; top <= 8; ++top) {
        if (((own | out) >> (top - 1)) & 1) continue;  // the top card is neither held nor out
        int play = std::string_view(name) == "10 8" ? low : high;
        if (std::string_view(name) == "10 7")
          play = top >= 5 || ((top == 2 || top == 3) && std::popcount(static_cast<unsigned>(out)) >= 2) ? high : low;
        EXPECT_EQ(EvaluateRaspRules(index, outIndex, TStr2(RankChars[top], Suit), Suit).Candidate,
                  TStr2(RankChars[play], Suit))
            << name << " against {" << FormatRaspHolding(out) << "} under " << top;
      }
    }
  }
}
