#include "engine/PlaySearch.h"

#include <gtest/gtest.h>

#include "ReferencePlaySearch.h"
#include "SearchTestSupport.h"
#include "base/Random.h"

namespace {

// ---- Exactness against a plain minimax -------------------------------------------

// From trick 6 on the search has no restrictions, no memo and no clock: its
// value must be the true value, and the card it plays one of the truly best.
TEST(PlaySearchExactness, EndingsMatchPlainMinimax) {
  SeedRandom(6001);
  int checked = 0;
  for (int round = 0; round < 4000; ++round) {
    const int cards = 2 + round % 4;
    const bool misere = round % 2 == 1;
    const TSearchPosition p = RandomPosition(cards, misere, round % 7 == 3);
    const TResultRow truth = TrueValues(p);
    const bool maximise = misere ? p.DeclarerPos != 1 : p.DeclarerPos == 1;
    const Byte best = maximise ? MaxResult(truth) : MinResult(truth);

    TSearchContext context;
    const TFastResult r = RunFast(context, p, false, false, 6 + round % 5);
    ASSERT_NE(truth[r.Place], NoResult) << p.Describe();
    ASSERT_EQ(truth[r.Place], best) << p.Describe();
    ASSERT_TRUE(r.BestSet.Has(r.Place)) << p.Describe();
    if (r.DeclarerTricks == MarkerResult && r.DefenderTricks == MarkerResult) continue;
    ++checked;
    ASSERT_EQ(r.DeclarerTricks, best) << p.Describe();
    // Every member of the best set is truly best; every truly best card is
    // in it unless a misère declarer stopped at its first clean card.
    for (int i = 1; i <= 10; ++i) {
      if (r.BestSet.Has(i)) {
        ASSERT_EQ(truth[i], best) << p.Describe() << " place " << i;
      }
      if (truth[i] == best && !(misere && p.DeclarerPos == 1)) {
        ASSERT_TRUE(r.BestSet.Has(i)) << p.Describe() << " place " << i;
      }
    }
  }
  EXPECT_GT(checked, 2000);
}

// ---- The fast search equals the plain one ------------------------------------------

void ExpectSameAsReference(const TSearchPosition& p, bool useMemo, bool restrict, Byte trickNo) {
  TSearchContext context;
  const TFastResult fast = RunFast(context, p, useMemo, restrict, trickNo);
  const TReferenceResult ref =
      ReferenceSolvePlay(p.Hands[0], p.Hands[1], p.Hands[2], p.Values[0], p.Values[1],
                         p.Values[2], p.Table, p.TableValues, p.Trump, 0, 0, p.TrickPos,
                         p.Contract, p.DeclarerPos, useMemo, restrict, trickNo);
  const std::string what = p.Describe() + " memo " + std::to_string(useMemo) + " restrict " +
                           std::to_string(restrict) + " trick " + std::to_string(trickNo);
  ASSERT_EQ(fast.Place, ref.Place) << what;
  ASSERT_EQ(fast.BestSet, ref.BestSet) << what;
  ASSERT_EQ(fast.DeclarerTricks, ref.DeclarerTricks) << what;
  ASSERT_EQ(fast.DefenderTricks, ref.DefenderTricks) << what;
  ASSERT_EQ(fast.Nodes, ref.Nodes) << what;
  for (int n = HashFirstCards; n <= HashLastCards; ++n)
    ASSERT_EQ(context.HashTab(n), ref.HashTab[n]) << what << " memo of " << n;
}

TEST(PlaySearchEquality, FastEqualsReferenceOnRandomEndings) {
  SeedRandom(6002);
  for (int round = 0; round < 1500; ++round) {
    const int cards = 3 + round % 5;
    const bool misere = round % 3 == 0;
    const TSearchPosition p = RandomPosition(cards, misere, round % 5 == 2);
    ExpectSameAsReference(p, RandomInt(4) != 0, RandomInt(3) != 0,
                          static_cast<Byte>(1 + RandomInt(7)));
  }
}

}  // namespace
