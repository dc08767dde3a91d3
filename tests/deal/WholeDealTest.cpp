// Whole deals without a window: seeded series played by the computer in all
// three seats through the phase machine and the deal flow, checked for the
// rule of following suit, for balances that add up to zero, for the
// statistics file and for every kind of deal turning up.
#include <gtest/gtest.h>

#include <cmath>

#include "base/FileIO.h"
#include "base/Random.h"
#include "deal/AutoPlay.h"
#include "deal/NewDeal.h"
#include "rules/StatFile.h"
#include "tests/deal/DealWorld.h"

namespace {

class WholeDeals : public DealWorld {
 protected:
  TAutoPlayerPort Auto;

  struct Tally {
    int deals = 0, allPass = 0, misere = 0, contracts = 0, illegal = 0, unfinished = 0;
    double maxImbalance = 0;
  };

  Tally PlaySeries(int deals, uint64_t seed) {
    SetTablePort(&Auto);
    SeedRandom(seed);
    Tally t;
    for (int i = 0; i < deals; ++i) {
      NewDeal(i > 0);
      const TAutoDealReport r = PlayDealAutomatically(Auto);
      ++t.deals;
      if (r.Contract == 0) ++t.allPass;
      else if (r.Contract == BidMisere) ++t.misere;
      else ++t.contracts;
      t.illegal += r.Illegal;
      if (!r.Finished) ++t.unfinished;
      t.maxImbalance = std::max(t.maxImbalance, r.Imbalance);
      EXPECT_TRUE(r.Cards == 0 || r.Cards == 30) << "deal " << i << ": " << r.Cards;
    }
    SetTablePort(&Port);
    return t;
  }
};

TEST_F(WholeDeals, DefaultConventions) {
  const Tally t = PlaySeries(200, 5);
  EXPECT_EQ(t.unfinished, 0);
  EXPECT_EQ(t.illegal, 0);
  EXPECT_LT(t.maxImbalance, 1e-9);
  EXPECT_GT(t.allPass, 0);
  EXPECT_GT(t.misere, 0);
  EXPECT_GT(t.contracts, 0);

  // Every deal went into the statistics file, by kind.
  const auto stats = ReadStatFile(StatFilePath());
  ASSERT_TRUE(stats);
  const double counted = (*stats)[StatAllPass + 2] + (*stats)[StatMisereOwn + 2] +
                         (*stats)[StatMisereOther + 2] + (*stats)[StatContractOwn + 2] +
                         (*stats)[StatContractOther + 2];
  EXPECT_EQ(counted, 200);
  EXPECT_EQ((*stats)[StatAllPass + 2], t.allPass);
  const auto bytes = ReadFileBytes(StatFilePath());
  EXPECT_TRUE(bytes && StatFileTextValid(*bytes));
  // The running score is the sum of the player's balances.
  EXPECT_NEAR(GameState().Score[1] + GameState().Score[2] + GameState().Score[3], 0, 1e-6);
}

TEST_F(WholeDeals, OtherConventionsAndCardFlights) {
  Conv().MineAllowed = 1;
  Conv().OpenTalon = 0;
  Conv().RaspOpenTalon = 0;
  Conv().RaspProgression = 2;
  Conv().RaspTrickCost = 3;
  Conv().DarkWhistAllowed = 1;
  Conv().WhistSixSpadesForced = 1;
  Conv().TenChecked = 0;
  Conv().FirstLeadDark = 1;
  FlyCards = 1;
  MisereTenHelp = 0;
  const Tally t = PlaySeries(100, 2);
  EXPECT_EQ(t.unfinished, 0);
  EXPECT_EQ(t.illegal, 0);
  EXPECT_LT(t.maxImbalance, 1e-9);
  EXPECT_GT(t.allPass, 0);
  EXPECT_GT(t.contracts, 0);
}

}  // namespace
