/*
 * Checks ScoreDeal, which turns one deal's result and a set of conventions into each seat's
 * mountain, pool, whists on either neighbour and balance. A table of worked rows is run through a
 * fresh copy of the default conventions, each row optionally altered, and every field of seats 1
 * to 3 is compared. Results with an impossible contract or declarer must leave the scores equal to
 * a default-constructed TDealScores. A seeded sweep then checks only properties that must hold for
 * any deal: balances sum to zero, three times a balance is whole, whist counts and pool are never
 * negative, and only the declarer has a pool.
 */
#include "rules/ScoreDeal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/Random.h"

namespace {

// The conventions the worked examples assume, unless a case says otherwise.
TConv ExampleConv() {
  // The eight fields set here are also the only ones any row's adjust changes, so every row
  // differs from this base in exactly the fields its adjust names.
  TConv c;
  c.WhistFullResponsible = 1;
  c.WhistGreedy = 1;
  c.TenChecked = 1;
  c.BothResponsible = 1;
  c.Consolation = 0;
  c.WithoutThreeAllowed = 0;
  c.RaspProgression = 1;
  c.RaspTrickCost = 1;
  return c;
}

// Field order matches how WorkedExamples compares it: Mountain, Pool, WhistsOnNext, WhistsOnPrev.
struct Entry {
  int32_t mountain, pool, onNext, onPrev;
};

// One hand-worked case. what is streamed into every failure message so the failing row can be
// found without an index.
struct Example {
  const char* what;
  TDealResult result;
  void (*adjust)(TConv&);            // changes to ExampleConv, or nullptr
  std::array<Entry, 3> entries;      // seats 1..3
  // Kept as integers so the table holds exact values. The test divides by 3.0, so {4, -20, 16}
  // expects balances of about 1.333, -6.667 and 5.333.
  std::array<int, 3> balanceThirds;  // the balances of seats 1..3 times three
};

// Tricks holds a leading zero and then the counts of seats 1 to 3, matching the 1-based seat
// indexing of TDealScores. In every row the three balanceThirds sum to zero, as the sweep below
// demands of any deal.
const Example Examples[] = {
    {"six spades by 3 made, seat 1 whists alone",
     {.Contract = 1, .Tricks = {0, 4, 0, 6}, .Declarer = 3, .WhistNext = 1},
     nullptr, {{{0, 0, 0, 8}, {0, 0, 0, 0}, {0, 20, 0, 0}}}, {4, -20, 16}},
    {"six spades by 3 with seven, both whist",
     {.Contract = 1, .Tricks = {0, 3, 0, 7}, .Declarer = 3, .WhistNext = 1, .WhistPrev = 1},
     nullptr, {{{0, 0, 0, 6}, {20, 0, 0, 0}, {0, 20, 0, 0}}}, {18, -60, 42}},
    {"seven hearts by 1 one short, both whist",
     {.Contract = 9, .Tricks = {0, 6, 3, 1}, .Declarer = 1, .WhistNext = 1, .WhistPrev = 1},
     nullptr, {{{40, 0, 0, 0}, {0, 0, 0, 16}, {0, 0, 8, 0}}}, {-152, 88, 64}},
    {"six clubs by 2, nobody whists",
     {.Contract = 2, .Declarer = 2},
     nullptr, {{{0, 0, 2, 0}, {0, 20, 0, 0}, {0, 0, 0, 2}}}, {-14, 28, -14}},
    {"misere by 3 with two tricks",
     {.Contract = 16, .Tricks = {0, 5, 3, 2}, .Declarer = 3},
     nullptr, {{{0, 0, 0, 0}, {0, 0, 0, 0}, {200, 0, 0, 0}}}, {200, 200, -400}},
    {"all-pass 4/3/3, cost 1",
     {.Contract = 0, .Tricks = {0, 4, 3, 3}},
     nullptr, {{{40, 0, 0, 0}, {30, 0, 0, 0}, {30, 0, 0, 0}}}, {-20, 10, 10}},
    {"all-pass 3/3/4, cost 3 (no progression: the factor is ignored)",
     {.Contract = 0, .Tricks = {0, 3, 3, 4}, .RaspFactor = 2},
     [](TConv& c) { c.RaspTrickCost = 3; },
     {{{0, 0, 0, 6}, {0, 0, 6, 0}, {0, 0, 0, 0}}}, {18, 18, -36}},
    {"all-pass 3/3/4, cost 3, factor 2",
     {.Contract = 0, .Tricks = {0, 3, 3, 4}, .RaspFactor = 2},
     [](TConv& c) { c.RaspTrickCost = 3, c.RaspProgression = 2; },
     {{{0, 0, 0, 12}, {0, 0, 12, 0}, {0, 0, 0, 0}}}, {36, 36, -72}},
    {"all-pass 5/0/5, cost 3",
     {.Contract = 0, .Tricks = {0, 5, 0, 5}},
     [](TConv& c) { c.RaspTrickCost = 3; },
     {{{0, 0, 0, 0}, {-10, 0, 15, 15}, {0, 0, 0, 0}}}, {-55, 110, -55}},
    // Further cases, worked by hand.
    {"all-pass 2/6/2, cost 4: seats 1 and 3 share the fewest",
     {.Contract = 0, .Tricks = {0, 2, 6, 2}},
     [](TConv& c) { c.RaspTrickCost = 4; },
     {{{0, 0, 12, 0}, {0, 0, 0, 0}, {0, 0, 0, 12}}}, {36, -72, 36}},
    {"all-pass 0/4/6, cost 2, factor 3",
     {.Contract = 0, .Tricks = {0, 0, 4, 6}, .RaspFactor = 3},
     [](TConv& c) { c.RaspTrickCost = 2, c.RaspProgression = 2; },
     {{{-60, 0, 0, 0}, {240, 0, 0, 0}, {360, 0, 0, 0}}}, {720, -180, -540}},
    {"six spades by 1 conceded",
     {.Contract = 1, .Declarer = 1, .WhistNext = 1, .WithoutThree = 1},
     [](TConv& c) { c.WithoutThreeAllowed = 1; },
     {{{60, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}, {-120, 60, 60}},
    {"a checked ten conceded is a concession",
     {.Contract = 22, .Declarer = 1, .WithoutThree = 1},
     [](TConv& c) { c.WithoutThreeAllowed = 1; },
     {{{300, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}, {-600, 300, 300}},
    {"a concession is ignored unless allowed",
     {.Contract = 1, .Declarer = 1, .WithoutThree = 1},
     nullptr, {{{0, 20, 0, 0}, {0, 0, 0, 2}, {0, 0, 2, 0}}}, {28, -14, -14}},
    {"checked ten hearts by 2 made",
     {.Contract = 25, .Tricks = {0, 0, 10, 0}, .Declarer = 2},
     nullptr, {{{0, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 0, 0}}}, {-100, 200, -100}},
    {"checked ten hearts by 2 one short",
     {.Contract = 25, .Tricks = {0, 1, 9, 0}, .Declarer = 2},
     nullptr, {{{0, 0, 20, 0}, {100, 0, 0, 0}, {0, 0, 0, 10}}}, {160, -290, 130}},
    {"seven hearts by 1 two short, gentleman's lone whist, consolation 10",
     {.Contract = 9, .Tricks = {0, 5, 4, 1}, .Declarer = 1, .WhistNext = 1},
     [](TConv& c) { c.WhistGreedy = 0, c.Consolation = 10; },
     {{{80, 0, 0, 0}, {0, 0, 0, 40}, {0, 0, 20, 0}}}, {-340, 200, 140}},
    {"seven hearts by 1 two short, greedy lone whist doubles the consolation",
     {.Contract = 9, .Tricks = {0, 5, 4, 1}, .Declarer = 1, .WhistNext = 1},
     nullptr, {{{80, 0, 0, 0}, {0, 0, 0, 36}, {0, 0, 0, 0}}}, {-268, 188, 80}},
    {"six spades by 3 with eight, half responsibility",
     {.Contract = 1, .Tricks = {0, 2, 0, 8}, .Declarer = 3, .WhistNext = 1},
     [](TConv& c) { c.WhistFullResponsible = 0; },
     {{{20, 0, 0, 4}, {0, 0, 0, 0}, {0, 20, 0, 0}}}, {-48, 0, 48}},
    {"eight spades by 1 with ten, only the last whister answers",
     {.Contract = 11, .Tricks = {0, 10, 0, 0}, .Declarer = 1, .WhistNext = 1, .WhistPrev = 1},
     [](TConv& c) { c.BothResponsible = 0; },
     {{{0, 60, 0, 0}, {0, 0, 0, 0}, {60, 0, 0, 0}}}, {180, 0, -180}},
    {"eight spades by 1 with ten, both whisters answer",
     {.Contract = 11, .Tricks = {0, 10, 0, 0}, .Declarer = 1, .WhistNext = 1, .WhistPrev = 1},
     nullptr, {{{0, 60, 0, 0}, {60, 0, 0, 0}, {60, 0, 0, 0}}}, {240, -120, -120}},
};

TEST(ScoreDeal, WorkedExamples) {
  for (const Example& ex : Examples) {
    // A new TConv per row, so one row's adjust cannot carry over into the next.
    TConv conv = ExampleConv();
    if (ex.adjust) ex.adjust(conv);
    TDealScores scores;
    scores[2].Pool = 999;  // whatever was there is replaced
    ScoreDeal(ex.result, conv, scores);
    // Seats run 1..3 to index scores directly, while the table's arrays are 0-based, hence s - 1.
    for (int s = 1; s <= 3; ++s) {
      const Entry& e = ex.entries[s - 1];
      const TDealScore& got = scores[s];
      EXPECT_EQ(got.Mountain, e.mountain) << ex.what << ", seat " << s;
      EXPECT_EQ(got.Pool, e.pool) << ex.what << ", seat " << s;
      EXPECT_EQ(got.WhistsOnNext, e.onNext) << ex.what << ", seat " << s;
      EXPECT_EQ(got.WhistsOnPrev, e.onPrev) << ex.what << ", seat " << s;
      // Compared with a tolerance because a balance in thirds, such as 16 / 3.0, has no exact
      // double.
      EXPECT_NEAR(got.Balance, ex.balanceThirds[s - 1] / 3.0, 1e-9) << ex.what << ", seat " << s;
    }
  }
}

TEST(ScoreDeal, ImpossibleResultsScoreNothing) {
  // A contract of 27, a non-zero contract with declarer 0, and declarer 4 past the last seat.
  const TDealResult bad[] = {
      {.Contract = 27, .Tricks = {0, 4, 3, 3}, .Declarer = 1},
      {.Contract = 5, .Tricks = {0, 4, 3, 3}, .Declarer = 0},
      {.Contract = 16, .Tricks = {0, 4, 3, 3}, .Declarer = 4},
  };
  for (const TDealResult& r : bad) {
    TDealScores scores;
    // A non-zero starting value, so the comparison proves ScoreDeal clears the scores rather than
    // just leaving them untouched.
    scores[1].Mountain = 5;
    ScoreDeal(r, ExampleConv(), scores);
    // The contract is streamed as an int so the failing case is named by its number.
    EXPECT_EQ(scores, TDealScores{}) << int(r.Contract);
  }
}

// Over many deals and every combination of the conventions that change the
// score: the balances of a deal cancel out, and since every entry is a whole
// number of whists, three times each balance is whole too.
TEST(ScoreDeal, BalancesCancelUnderEveryConvention) {
  // A fixed seed makes every run draw the same deals, so a failure reproduces.
  SeedRandom(126);
  int deals = 0;
  for (int progression = 1; progression <= 2; ++progression)
    for (int cost = 1; cost <= 5; ++cost)
      for (int flags = 0; flags < 32; ++flags)
        for (int consolation : {0, 10, 15}) {
          TConv conv;
          conv.RaspProgression = static_cast<uint8_t>(progression);
          conv.RaspTrickCost = static_cast<uint8_t>(cost);
          // The five low bits of flags each switch one convention, so flags 0..31 covers all 32
          // combinations. For example, 19 (binary 10011) sets WhistFullResponsible, WhistGreedy
          // and BothResponsible.
          conv.WhistFullResponsible = flags & 1;
          conv.WhistGreedy = (flags >> 1) & 1;
          conv.TenChecked = (flags >> 2) & 1;
          conv.WithoutThreeAllowed = (flags >> 3) & 1;
          conv.BothResponsible = (flags >> 4) & 1;
          conv.Consolation = static_cast<uint8_t>(consolation);
          // Sixty random deals for each of the 960 convention sets.
          for (int n = 0; n < 60; ++n) {
            TDealResult r;
            r.Contract = static_cast<TBidCode>(RandomInt(27));
            // The third seat gets 10 - a - b, so the three counts always sum to ten.
            const int a = RandomInt(11), b = RandomInt(11 - a);
            r.Tricks = {0, static_cast<Byte>(a), static_cast<Byte>(b),
                        static_cast<Byte>(10 - a - b)};
            r.RaspFactor = static_cast<Byte>(1 + RandomInt(3));
            // An all-pass deal (contract 0) gets declarer 0, and any other contract gets one of
            // seats 1 to 3.
            r.Declarer = r.Contract == 0 ? 0 : static_cast<Byte>(1 + RandomInt(3));
            r.WhistNext = static_cast<Byte>(RandomInt(2));
            r.WhistPrev = static_cast<Byte>(RandomInt(2));
            // A concession is requested only when the draw comes up zero, so most deals are played
            // out.
            r.WithoutThree = static_cast<Byte>(RandomInt(4) == 0);
            TDealScores sc;
            ScoreDeal(r, conv, sc);
            ++deals;
            // Only a and b are listed because the third count follows from them. Together with the
            // conventions text, this is enough to rebuild a failing deal.
            const std::string what = "contract " + std::to_string(r.Contract) + " tricks " +
                                     std::to_string(a) + "/" + std::to_string(b) + " conv " +
                                     ConvToStr(conv);
            double sum = 0;
            for (int s = 1; s <= 3; ++s) {
              sum += sc[s].Balance;
              const double thirds = sc[s].Balance * 3;
              // Rounding three times the balance must give it back. For example, 16 / 3.0 times 3
              // is 16 within the tolerance.
              EXPECT_NEAR(thirds, std::round(thirds), 1e-6) << what;
              EXPECT_GE(sc[s].WhistsOnNext, 0) << what;
              EXPECT_GE(sc[s].WhistsOnPrev, 0) << what;
              EXPECT_GE(sc[s].Pool, 0) << what;
              // Any seat other than the declarer, including every seat of an all-pass deal with
              // declarer 0, must have no pool entry.
              if (s != r.Declarer) {
                EXPECT_EQ(sc[s].Pool, 0) << what;
              }
            }
            EXPECT_NEAR(sum, 0.0, 1e-9) << what;
          }
        }
  // The loops must have run 2 × 5 × 32 × 3 × 60 = 57600 deals, which guards against a loop bound
  // being changed by mistake.
  EXPECT_EQ(deals, 2 * 5 * 32 * 3 * 60);
}

}  // namespace
