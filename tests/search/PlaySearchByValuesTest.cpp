// The search by values, as the move driver runs it, against the search in
// the fixed order: the same card, the same best set, the same values.
#include <gtest/gtest.h>

#include <string>

#include "SearchTestSupport.h"
#include "base/Random.h"
#include "players/ComputerMove.h"
#include "search/PlaySearch.h"

namespace {

// ---- The search by values chooses as the fixed order does -----------------------------

// What the move's search gives against what the fixed-order search gives
// (which the tests against the reference prove equal to it node for node).
void ExpectSameAsPlain(TSearchContext& fast, TSearchContext& plain, const TSearchPosition& p,
                       const TSearchSwitches& sw, Byte trickNo, const std::string& kind) {
  const TSearchResult r = RunFast(fast, p, sw.UseMemo, sw.Restrict, trickNo);
  fast.ClearMemo();
  const TSearchResult ref = RunFast(plain, p, sw.UseMemo, sw.Restrict, trickNo);
  plain.ClearMemo();
  const std::string what = kind + " " + p.Describe() + " trick " + std::to_string(trickNo);
  ASSERT_EQ(r.Place, ref.Place) << what;
  ASSERT_EQ(r.DeclarerTricks, ref.DeclarerTricks) << what;
  ASSERT_EQ(r.DefenderTricks, ref.DefenderTricks) << what;
  ASSERT_EQ(r.BestSet, ref.BestSet) << what;
}

// A root card that ends a trick and is level with the best in the first
// tricks: the fixed order writes the tie marker for it unless the trick
// start below it claims (a claim comes to its value whatever its bound) or
// belongs to a misère declarer, who stops at a clean card without a marker.
TEST(PlaySearchEquality, ValuesMeetTheTieMarkersAsTheFixedOrder) {
  struct TCase {
    const char* Name;
    const char *Hand, *Next, *Third, *Table;
    char Trump;
    TBidCode Contract;
    Byte DeclarerPos;
  };
  const TCase cases[] = {
      {"the declarer claims after the trick", "7d 8d Tc 7s 8s Ts Js Qs As",
       "7h 8h 9h Jh Td Jd 9c Jc", "Qh Kh Ah Ad 7c 8c Qc Kc", "9s Ac", SuitClubs,
       BidCode(8, StrainClubs), 3},
      {"a misère declarer takes the trick and no other", "8h Kh Jd Qd Ad Tc Ac 7s Ts",
       "7h 9h Qh Ah 7d 7c 8s As", "Th Jh 9d 8c 9c Jc Kc Js", "Ks Qs", SuitNone, BidMisere,
       2},
  };
  for (const TCase& c : cases) {
    const TSearchPosition p =
        MakePosition(c.Hand, c.Next, c.Third, c.Table, c.Trump, c.Contract, c.DeclarerPos);
    TSearchContext fast;
    TSearchContext plain;
    plain.FixedOrder = true;
    ExpectSameAsPlain(fast, plain, p, SearchSwitches(p.Contract, 2), 2, c.Name);
  }
}

// Random positions of every card count, a contract and a misère, the
// declarer or a defender to play, with the switches the move driver uses in
// that trick (so the tie markers of the first tricks are met); one context
// searching them all by values, against the fixed order. Fewer positions of
// many cards, whose fixed-order searches are long.
TEST(PlaySearchEquality, ValuesChooseAsTheFixedOrder) {
  SeedRandom(6007);
  TSearchContext fast;
  TSearchContext plain;
  plain.FixedOrder = true;
  const int perCount[11] = {0, 1000, 1000, 1000, 1000, 1000, 900, 400, 120, 40, 16};
  int positions = 0;
  for (int cards = 10; cards >= 1; --cards)
    for (int kind = 0; kind < 4; ++kind) {
      const bool misere = kind >= 2;
      const bool declarerMoves = kind % 2 == 0;
      const std::string name = std::string(misere ? "misere" : "contract") +
                               (declarerMoves ? " declarer" : " defender");
      for (int round = 0; round < perCount[cards]; ++round) {
        TSearchPosition p = RandomPosition(cards, misere, round % 9 == 4);
        p.DeclarerPos = declarerMoves ? 1 : static_cast<Byte>(2 + RandomInt(2));
        const Byte trickNo = static_cast<Byte>(11 - cards);
        ExpectSameAsPlain(fast, plain, p, SearchSwitches(p.Contract, trickNo), trickNo, name);
        if (HasFatalFailure()) return;
        ++positions;
      }
    }
  EXPECT_EQ(positions, 4 * (5 * 1000 + 900 + 400 + 120 + 40 + 16));
}

// Hands whose places are not in suit order: the restrictions then follow the
// places, so two trick starts with the same order of cards in their suits
// may differ, and the search by values must still choose as the fixed order.
TEST(PlaySearchEquality, HandsOutOfOrderChooseAsTheFixedOrder) {
  SeedRandom(6011);
  TSearchContext fast;
  TSearchContext plain;
  plain.FixedOrder = true;
  int positions = 0;
  for (int cards = 7; cards >= 2; --cards)
    for (int kind = 0; kind < 4; ++kind)
      for (int round = 0; round < 150; ++round) {
        TSearchPosition p = RandomPosition(cards, kind >= 2, false);
        p.DeclarerPos = kind % 2 == 0 ? 1 : static_cast<Byte>(2 + RandomInt(2));
        for (int s = 0; s < 3; ++s) {
          const int held = CountCards10(p.Hands[s]);
          for (int i = held; i > 1; --i) {
            const int j = 1 + RandomInt(i);
            std::swap(p.Hands[s][i], p.Hands[s][j]);
            std::swap(p.Values[s][i], p.Values[s][j]);
          }
        }
        // With the restrictions on in every trick, where the places count.
        const Byte trickNo = static_cast<Byte>(11 - cards);
        TSearchSwitches switches = SearchSwitches(p.Contract, trickNo);
        switches.Restrict = true;
        ExpectSameAsPlain(fast, plain, p, switches, trickNo, "hands out of order");
        if (HasFatalFailure()) return;
        ++positions;
      }
  EXPECT_EQ(positions, 6 * 4 * 150);
}

// Contracts with the restrictions on in every trick: a defender who plays
// a card from the middle of a suit may later throw the card above the gap,
// which he may not where the card below it was another's or is still his.
// Two trick starts with the same order of cards and holders can so differ
// in what a defender may throw, and a bound of one must not pass to the
// other unless it holds there too.
TEST(PlaySearchEquality, ThrowsAfterAGapChooseAsTheFixedOrder) {
  SeedRandom(6029);
  TSearchContext fast;
  TSearchContext plain;
  plain.FixedOrder = true;
  int positions = 0;
  for (int cards = 8; cards >= 4; --cards)
    for (int round = 0; round < 1000; ++round) {
      TSearchPosition p = RandomPosition(cards, false, false);
      p.DeclarerPos = round % 2 == 0 ? 1 : static_cast<Byte>(2 + RandomInt(2));
      const Byte trickNo = static_cast<Byte>(11 - cards);
      TSearchSwitches switches = SearchSwitches(p.Contract, trickNo);
      switches.Restrict = true;
      ExpectSameAsPlain(fast, plain, p, switches, trickNo, "restricted contract");
      if (HasFatalFailure()) return;
      ++positions;
    }
  EXPECT_EQ(positions, 5 * 1000);
}

}  // namespace
