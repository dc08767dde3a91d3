#include "search/PlaySearch.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ReferencePlaySearch.h"
#include "SearchTestSupport.h"
#include "base/Random.h"
#include "players/ComputerMove.h"
#include "tests/support/CardText.h"

namespace {

// ---- Exactness against a plain minimax -------------------------------------------

// From trick 6 on the search has no restrictions, no memo and no clock: its
// value must be the true value, and the card it plays one of the truly best.
TEST(PlaySearchExactness, EndingsMatchPlainMinimax) {
  SeedRandom(6001);
  int checked = 0;
  // One context for every ending, as the table keeps one for every search:
  // what one search leaves in it must not change the next one's answer.
  TSearchContext context;
  for (int round = 0; round < 4000; ++round) {
    const int cards = 2 + round % 4;
    const bool misere = round % 2 == 1;
    const TSearchPosition p = RandomPosition(cards, misere, round % 7 == 3);
    const TResultRow truth = TrueValues(p);
    const bool maximise = misere ? p.DeclarerPos != 1 : p.DeclarerPos == 1;
    const Byte best = maximise ? MaxResult(truth) : MinResult(truth);

    const TSearchResult r = RunFast(context, p, false, false, 6 + round % 5);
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
  context.FixedOrder = true;
  const TSearchResult fast = RunFast(context, p, useMemo, restrict, trickNo);
  const TReferenceResult ref =
      ReferenceSolvePlay(RequestOf(p, useMemo, restrict, trickNo));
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

// A test of many positions runs as shards (each a test the suite runs
// beside the others): every shard deals the same positions in the same
// order and checks every Shards-th of them, the parameter's first.
class PlaySearchEquality : public ::testing::TestWithParam<int> {
 protected:
  static constexpr int Shards = 4;
  bool Mine(int round) const { return round % Shards == GetParam(); }
};

TEST_P(PlaySearchEquality, FastEqualsReferenceOnRandomEndings) {
  SeedRandom(6002);
  for (int round = 0; round < 1500; ++round) {
    const int cards = 3 + round % 5;
    const bool misere = round % 3 == 0;
    const TSearchPosition p = RandomPosition(cards, misere, round % 5 == 2);
    const auto check = [&](bool useMemo, bool restrict, Byte trickNo) {
      if (Mine(round)) ExpectSameAsReference(p, useMemo, restrict, trickNo);
    };
    check(RandomInt(4) != 0, RandomInt(3) != 0, static_cast<Byte>(1 + RandomInt(7)));
  }
}

INSTANTIATE_TEST_SUITE_P(, PlaySearchEquality, ::testing::Range(0, 4));

// Whole deals in the first trick, with the memo and the restrictions: the
// card, the best set, the node count and every memo entry agree.
TEST_F(PlaySearchEquality, FullDealsInTheFirstTrick) {
  struct TDeal {
    const char* seats[4];  // [1..3]
    Byte leader, declarer;
    char trump;
    TBidCode contract;
  };
  const TDeal deals[] = {
      {{"", "9h Th 7s Kd 9s 8c 8d Ac Kh 8s", "9c Js Jh Qs Jc 8h Td Jd Ks Qc",
        "Tc Ah 9d Ts Ad As Qd Qh 7h 7d"},
       1, 1, SuitClubs, BidCode(6, StrainClubs)},
      {{"", "Ah Ks Qd 9s Qc 8s As Jh Td Ac", "8h 7h Js Qh Qs 7d Kh Jc 9h Ts",
        "7s 8c Ad 9d Kc 7c Th 9c Kd Jd"},
       3, 1, SuitHearts, BidCode(6, StrainHearts)},
      {{"", "7s Qh Td 8s 8c 8d Tc Jd Ad 7d", "Qd Js 9d Ah Kd Ks Qs Ts Jh Qc",
        "As Jc Kc 7c Ac 7h 9h 9s 9c Th"},
       2, 2, SuitNone, BidMisere},
      {{"", "Qh Jc Ts Qd Ah 9h 9s Qs 9d 7c", "Td Ks Kd Ad 8d Kh Js As 7d Th",
        "Jd Tc 7s Kc 8s Qc Jh 8h Ac 9c"},
       3, 2, SuitNone, BidMisere},
  };
  for (const TDeal& d : deals) {
    TSearchPosition p;
    for (int k = 0; k < 3; ++k) {
      const Byte seat = static_cast<Byte>((d.leader - 1 + k) % 3 + 1);
      TCardList hand = CardListFromAscii(d.seats[seat]);
      TValueList values = ValuesOf(hand);
      SortHand12(hand, values, d.trump);
      for (int i = 1; i <= 10; ++i) {
        p.Hands[k][i] = hand[i];
        p.Values[k][i] = values[i];
      }
    }
    p.Trump = d.trump;
    p.Contract = d.contract;
    p.TrickPos = 1;
    p.DeclarerPos = static_cast<Byte>((d.declarer - d.leader + 3) % 3 + 1);
    ExpectSameAsReference(p, true, true, 1);
  }
}

}  // namespace

namespace {

// ---- Edge cases of the search -------------------------------------------------------

// Records what a search shows.
struct TRecordingObserver : TSearchObserver {
  std::vector<std::pair<int, int>> Progress;
  std::vector<int> Seconds;
  AnsiText Trace;
  void SearchProgress(Byte done, Byte total) override { Progress.emplace_back(done, total); }
  void SearchSeconds(int seconds) override { Seconds.push_back(seconds); }
  void SearchTrace(const AnsiText& text) override { Trace += text; }
};

const char NoTrump = SuitNone;
const char Spades = SuitSpades;
const TBidCode SixNoTrump = BidCode(6, StrainNoTrump);
const TBidCode SixSpades = BidCode(6, StrainSpades);

TEST(PlaySearchEdges, SingleLegalCardIsPlayedUnsearched) {
  // Second to play with one heart: nothing to search.
  const TSearchPosition p =
      MakePosition("Kh As Ad", "7s 8s 9s", "Ah Qs Kd", "7h", NoTrump, SixNoTrump, 2);
  TRecordingObserver seen;
  TSearchContext context(&seen);
  const TSearchResult r = RunFast(context, p, true, true, 1);
  EXPECT_EQ(r.Place, 1);
  EXPECT_EQ(r.DeclarerTricks, MarkerResult);
  EXPECT_EQ(r.DefenderTricks, MarkerResult);
  EXPECT_EQ(r.BestSet, TPlaceSet{1 << 1});
  EXPECT_EQ(r.Nodes, 1u);
  EXPECT_TRUE(seen.Progress.empty());
}

TEST(PlaySearchEdges, EquivalentCardInheritsAndCanBePlayed) {
  // Queen and king of trumps touch: only the queen is searched, the king
  // takes its values, and a declarer on lead plays the highest of equals.
  const TSearchPosition p =
      MakePosition("7h Qs Ks", "8h 9h Th", "Jh Qh Ah", "", Spades, SixSpades, 1);
  const TResultRow truth = TrueValues(p);
  ASSERT_EQ(truth[1], 2);
  ASSERT_EQ(truth[2], 2);
  ASSERT_EQ(truth[3], 2);
  auto run = [&](bool fixedOrder) {
    TSearchContext context;
    context.FixedOrder = fixedOrder;
    const TSearchResult r = RunFast(context, p, false, false, 8);
    EXPECT_EQ(r.DeclarerTricks, 2) << fixedOrder;
    EXPECT_EQ(r.BestSet, TPlaceSet{(1 << 1) | (1 << 2) | (1 << 3)}) << fixedOrder;
    EXPECT_EQ(r.Place, 3) << fixedOrder;
    return r.Nodes;
  };
  run(false);
  // The king's line was never walked (the plain search skips it too).
  const TReferenceResult ref = ReferenceSolvePlay(RequestOf(p, false, false, 8));
  EXPECT_EQ(run(true), ref.Nodes);
}

TEST(PlaySearchEdges, MisereDeclarerStopsAtFirstCleanCard) {
  // The seven of hearts loses every trick from here, so the nine and ten of
  // spades are never searched, and the ten (equivalent to the unsearched
  // nine) does not join the best set.
  const TSearchPosition p =
      MakePosition("7h 9s Ts", "8h Js Qs", "9h Ks As", "", NoTrump, BidMisere, 1);
  const TResultRow truth = TrueValues(p);
  ASSERT_EQ(truth[1], 0);
  TRecordingObserver seen;
  TSearchContext context(&seen);
  const TSearchResult r = RunFast(context, p, false, false, 8);
  EXPECT_EQ(r.Place, 1);
  EXPECT_EQ(r.DeclarerTricks, 0);
  EXPECT_EQ(r.BestSet, TPlaceSet{1 << 1});
  EXPECT_EQ(seen.Trace, "1  ; ");
  // Progress is drawn for every card of the hand in misère order, searched or not.
  EXPECT_EQ(seen.Progress, (std::vector<std::pair<int, int>>{{1, 3}}));
}

TEST(PlaySearchEdges, ContractProgressCountsFromTheTop) {
  const TSearchPosition p =
      MakePosition("7h 9s Ts", "8h Js Qs", "9h Ks As", "", NoTrump, SixNoTrump, 1);
  TRecordingObserver seen;
  TSearchContext context(&seen);
  RunFast(context, p, false, false, 8);
  EXPECT_EQ(seen.Progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

TEST(PlaySearchEdges, MemoHoldsTrickStartsOfThreeToNineCards) {
  SeedRandom(6003);
  for (int round = 0; round < 40; ++round) {
    const TSearchPosition p = RandomPosition(6, round % 2 == 0, false);
    TSearchContext context;
    context.FixedOrder = true;
    RunFast(context, p, true, false, 2);
    // The root never stores; below it every trick start holds fewer cards.
    const int rootCards = CountCards10(p.Hands[0]);
    for (int n = 0; n <= 12; ++n) {
      if (n >= rootCards || n < HashFirstCards || n > HashLastCards) {
        EXPECT_EQ(context.HashCount(n), 0) << n;
      }
      for (const THash& h : context.HashTab(n)) {
        // Every hand of a stored position holds n cards: 10 - n empty places.
        for (int32_t st : {h.St1, h.St2, h.St3}) {
          int digits = 0;
          for (int32_t x = st; x > 0; x /= 10) ++digits;
          EXPECT_LE(digits, 10 - n);
        }
        EXPECT_EQ(h.VzGlav + h.VzHelp, n) << "an exact position's tricks add up";
      }
    }
    TSearchContext without;
    without.FixedOrder = true;
    RunFast(without, p, false, false, 2);
    for (int n = HashFirstCards; n <= HashLastCards; ++n) EXPECT_EQ(without.HashCount(n), 0);
    context.ClearMemo();
    for (int n = HashFirstCards; n <= HashLastCards; ++n) EXPECT_EQ(context.HashCount(n), 0);
  }
}

TEST(PlaySearchEdges, ContractClaimEndsTheSearchAtTheTrickStart) {
  // The next seat declares; the third seat takes this trick and then holds
  // the only hearts: it takes the rest without a search below it.
  const TSearchPosition p =
      MakePosition("As Ad Kc", "9s 7d", "Ah Kh", "7h 8h", NoTrump, SixNoTrump, 2);
  TSearchContext context;
  const TSearchResult r = RunFast(context, p, false, false, 8);
  EXPECT_EQ(r.DeclarerTricks, 0);
  EXPECT_EQ(r.Nodes, 1u + 3u);  // the root and one claiming trick start per card
}

TEST(PlaySearchEdges, MisereClaimOnlyWhenForced) {
  // Forced: the leader's hearts are the only ones.
  const TSearchPosition forced =
      MakePosition("As Ad Kc", "9s 7d", "Ah Kh", "7h 8h", NoTrump, BidMisere, 2);
  TSearchContext context;
  context.FixedOrder = true;
  const TSearchResult r = RunFast(context, forced, false, false, 8);
  EXPECT_EQ(r.Nodes, 1u + 3u);
  // Not forced: the declarer on lead holds the ace and the seven of hearts
  // against the eight; its top card alone would claim in a contract, but it
  // can lose the seven.
  const TSearchPosition free =
      MakePosition("Ah 7h", "8h 7s", "8s 9s", "", NoTrump, BidMisere, 1);
  const TResultRow truth = TrueValues(free);
  const TSearchResult f = RunFast(context, free, false, false, 8);
  EXPECT_EQ(f.DeclarerTricks, MinResult(truth));
  EXPECT_EQ(truth[f.Place], MinResult(truth));
}

// A clock that moves on by a second at every reading.
struct TTickingClock : TSearchClock {
  int64_t Now = 0;
  int64_t Step = 1000;
  int64_t NowMilliseconds() override {
    const int64_t t = Now;
    Now += Step;
    return t;
  }
};

TEST(PlaySearchEdges, TimedSearchGivesUpAfterTheLimit) {
  SeedRandom(6004);
  const TSearchPosition p = RandomPosition(7, false, false);
  TTickingClock clock;
  TRecordingObserver seen;
  TSearchContext context(&seen, &clock);
  context.FixedOrder = true;
  EXPECT_EQ(RunFast(context, p, true, true, 1, true).End, TSearchEnd::TimedOut);
  ASSERT_FALSE(seen.Seconds.empty());
  EXPECT_EQ(seen.Seconds.front(), 1);
  EXPECT_EQ(seen.Seconds.back(), SearchTimeLimitSeconds + 1);

  // The search by values walks far fewer nodes and reads the clock less
  // often; with a clock 25 seconds on at each reading it gives up at the
  // first reading past the limit.
  TTickingClock fast;
  fast.Step = 25'000;
  TRecordingObserver fastSeen;
  TSearchContext byValues(&fastSeen, &fast);
  EXPECT_EQ(RunFast(byValues, p, true, true, 1, true).End, TSearchEnd::TimedOut);
  EXPECT_EQ(fastSeen.Seconds, (std::vector<int>{25, 50, 75, 100, 125}));

  // A clock that stands still never times out.
  struct TStill : TSearchClock {
    int64_t NowMilliseconds() override { return 5'000; }
  } still;
  for (const bool fixedOrder : {false, true}) {
    TSearchContext calm(nullptr, &still);
    calm.FixedOrder = fixedOrder;
    const TSearchResult timed = RunFast(calm, p, true, true, 1, true);
    EXPECT_EQ(timed.End, TSearchEnd::Finished) << fixedOrder;
    TSearchContext untimed;
    untimed.FixedOrder = fixedOrder;
    const TSearchResult plain = RunFast(untimed, p, true, true, 1, false);
    EXPECT_EQ(timed.Place, plain.Place) << fixedOrder;
    EXPECT_EQ(timed.Nodes, plain.Nodes) << fixedOrder;
  }
}

// A context remembers lines from search to search only for the search that
// found them: one context searching many positions in a row (the memo
// emptied between them, as the driver does) finds what a fresh context
// finds, node for node, the same positions searched twice included.
TEST(PlaySearchEdges, ReusedContextSearchesLikeAFreshOne) {
  SeedRandom(6006);
  std::vector<TSearchPosition> positions;
  for (int i = 0; i < 40; ++i)
    positions.push_back(RandomPosition(4 + i % 4, i % 3 == 0, i % 5 == 2));
  TSearchContext reused;
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const TSearchPosition& p = positions[i];
      const Byte trickNo = static_cast<Byte>(1 + i % 7);
      const TSearchResult again = RunFast(reused, p, true, pass == 0, trickNo);
      const std::vector<THash> againMemo = reused.HashTab(3);
      reused.ClearMemo();
      TSearchContext fresh;
      const TSearchResult first = RunFast(fresh, p, true, pass == 0, trickNo);
      ASSERT_EQ(again.Place, first.Place) << p.Describe();
      ASSERT_EQ(again.BestSet, first.BestSet) << p.Describe();
      ASSERT_EQ(again.DeclarerTricks, first.DeclarerTricks) << p.Describe();
      ASSERT_EQ(again.DefenderTricks, first.DefenderTricks) << p.Describe();
      ASSERT_EQ(again.Nodes, first.Nodes) << p.Describe();
      ASSERT_EQ(againMemo, fresh.HashTab(3)) << p.Describe();
    }
}

TEST(PlaySearchEdges, SeparateContextsSearchSideBySide) {
  SeedRandom(6005);
  std::vector<TSearchPosition> positions;
  for (int i = 0; i < 6; ++i) positions.push_back(RandomPosition(7, i % 2 == 0, false));
  std::vector<TSearchResult> alone, together(positions.size());
  for (const TSearchPosition& p : positions) {
    TSearchContext context;
    alone.push_back(RunFast(context, p, true, true, 2));
  }
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < positions.size(); ++i)
    threads.emplace_back([&, i] {
      TSearchContext context;
      together[i] = RunFast(context, positions[i], true, true, 2);
    });
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    EXPECT_EQ(alone[i].Place, together[i].Place);
    EXPECT_EQ(alone[i].Nodes, together[i].Nodes);
    EXPECT_EQ(alone[i].BestSet, together[i].BestSet);
  }
}

}  // namespace
