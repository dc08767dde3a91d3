/*
 * Checks the plain values of the game state: seat rotation, bid code arithmetic, phase numbers and
 * what a freshly built state and deal result contain. It also checks that the functions Conv,
 * GameState, PlayerName and NewRating return references into whichever TCopyState was last passed
 * to MakeCurrentCopy, and that locals of the same names are separate variables that leave that
 * copy as it was.
 */
#include "rules/GameState.h"

#include <gtest/gtest.h>

namespace {

TEST(GameStateValues, Seats) {
  // Seats run 1..3 and wrap around in both directions.
  EXPECT_EQ(NextSeat(1), 2);
  EXPECT_EQ(NextSeat(2), 3);
  EXPECT_EQ(NextSeat(3), 1);
  EXPECT_EQ(PrevSeat(1), 3);
  EXPECT_EQ(PrevSeat(2), 1);
  EXPECT_EQ(PrevSeat(3), 2);
}

TEST(GameStateValues, BidCodes) {
  struct Case {
    TBidCode code;
    int level, strain;
    char trump;
  };
  // Codes 1..15 are levels 6..8 with five strains each, code = (level - 6) * 5 + strain, so 9 is
  // level 7, strain 4, hearts; 16 is misère, and 17..26 are levels 9 and 10, shifted by one past
  // it. Strain 5 has no trump, and 0, 16 and 27 have level 0.
  const Case cases[] = {
      {0, 0, 0, SuitNone},           {1, 6, 1, SuitSpades},   {2, 6, 2, SuitClubs},
      {3, 6, 3, SuitDiamonds},       {4, 6, 4, SuitHearts},   {5, 6, 5, SuitNone},
      {9, 7, 4, SuitHearts},         {15, 8, 5, SuitNone},    {16, 0, 0, SuitNone},
      {17, 9, 1, SuitSpades},        {21, 9, 5, SuitNone},    {22, 10, 1, SuitSpades},
      {26, 10, 5, SuitNone},         {27, 0, 0, SuitNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BidLevel(c.code), c.level) << int(c.code);
    EXPECT_EQ(BidStrain(c.code), c.strain) << int(c.code);
    EXPECT_EQ(BidTrump(c.code), c.trump) << int(c.code);
    // The reverse mapping is checked only for codes with a real level.
    if (c.level != 0) {
      EXPECT_EQ(BidCode(c.level, c.strain), c.code);
    }
  }
  EXPECT_EQ(BidMisere, 16);
  // Raising steps to the next code but skips misère.
  EXPECT_EQ(NextBid(0), 1);
  EXPECT_EQ(NextBid(14), 15);
  EXPECT_EQ(NextBid(15), 17);  // misère is never reached by raising
  EXPECT_EQ(NextBid(16), 17);
  EXPECT_EQ(NextBid(25), 26);
  EXPECT_EQ(NextBid(26), BidPass);  // ten no trump cannot be outbid
}

TEST(GameStateValues, Phases) {
  // In these cases a bidding phase equals the seat, a whist phase is 10 plus the seat, and a play
  // phase is 20 plus the seat.
  EXPECT_EQ(PhaseBid(1), PhaseBid1);
  EXPECT_EQ(PhaseBid(3), 3);
  EXPECT_EQ(PhaseWhist(2), PhaseWhist2);
  EXPECT_EQ(PhaseWhist(3), 13);
  EXPECT_EQ(PhasePlay(1), 21);
  EXPECT_EQ(PhasePlay(3), PhasePlay3);
  EXPECT_EQ(PhaseDealOver, 25);
  EXPECT_EQ(PhaseHumanBid, 100);
}

TEST(GameStateValues, StartsEmpty) {
  const TGameState g;
  EXPECT_EQ(g.Phase, PhaseNone);
  EXPECT_EQ(g.TrumpSuit, SuitNone);
  EXPECT_EQ(g.Contract, 0);
  EXPECT_EQ(g.Declarer, 0);
  EXPECT_EQ(g.KnownDiscard, EmptyCard);
  // Every place 1..64 of every seat starts empty, in cards, values and marks alike.
  for (int s = 1; s <= 3; ++s)
    for (int i = 1; i <= 64; ++i) {
      EXPECT_EQ(g.Hands[s][i], EmptyCard);
      EXPECT_EQ(g.HandValues[s][i], EmptyValue);
      EXPECT_EQ(g.HandMarks[s][i], EmptyValue);
    }
  EXPECT_EQ(g.Table[4], EmptyCard);
  // The last index in each dimension of the guessed hands can be read and starts empty.
  EXPECT_EQ(g.GuessHands[3][2][10][64], EmptyCard);
  EXPECT_EQ(g.GuessValues[1][1][1][1], EmptyValue);
  EXPECT_FALSE(g.DeclarerVoids.Has(SuitClubs));

  TCharSet voids;
  voids.Add(SuitClubs);
  EXPECT_TRUE(voids.Has(SuitClubs));
  EXPECT_FALSE(voids.Has(SuitHearts));
  voids.Clear();
  EXPECT_FALSE(voids.Has(SuitClubs));

  const TDealResult r;
  // The rasp factor starts at 1, not 0.
  EXPECT_EQ(r.RaspFactor, 1);
  EXPECT_EQ(r.Contract, 0);
}

// A function that names its locals after the state they hold, as code
// naturally does: each is its own variable, and the copy that runs is left
// as it was.
double LocalsNamedAfterTheState() {
  // These locals hide the accessor functions of the same names within this function.
  TConv Conv = TConv{};
  Conv.JumpsAllowed = 7;
  TGameState GameState;
  GameState.Phase = PhaseDealOver;
  AnsiText PlayerName = "Local";
  PlayerName += "!";
  double NewRating = 1.5;
  NewRating *= 2;
  // 7 + PhaseDealOver (25) + 6 bytes of "Local!" + 1.5 * 2 = 41.
  return Conv.JumpsAllowed + GameState.Phase + static_cast<double>(PlayerName.size()) + NewRating;
}

TEST(CopyState, ALocalNamedAfterTheStateLeavesTheCurrentCopyAsItWas) {
  TCopyState copy;
  copy.Conventions.JumpsAllowed = 1;
  copy.Game.Phase = PhaseBid1;
  copy.Player.Name = "Boris";
  copy.Player.NewRating = 12.5;
  // From here on the accessors return members of copy.
  MakeCurrentCopy(copy);
  EXPECT_EQ(LocalsNamedAfterTheState(), 7 + PhaseDealOver + 6 + 3.0);
  EXPECT_EQ(Conv().JumpsAllowed, 1);
  EXPECT_EQ(GameState().Phase, PhaseBid1);
  EXPECT_EQ(PlayerName(), "Boris");
  EXPECT_EQ(NewRating(), 12.5);
  // The names are the current copy's members, and a copy's own members are
  // read by their member names beside them.
  EXPECT_EQ(&Conv(), &copy.Conventions);
  EXPECT_EQ(&NewRating(), &copy.Player.NewRating);
  // Switching the current copy moves every accessor to the other copy at once.
  MakeCurrentCopy(ProgramCopy);
  EXPECT_EQ(&GameState(), &ProgramCopy.Game);
}

}  // namespace
