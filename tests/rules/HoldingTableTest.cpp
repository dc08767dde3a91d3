/*
 * Checks HoldingTable, which numbers all 256 sets of ranks a suit can hold from 1, all eight, to
 * 256, the void; each row carries its index, its name, a rank mask and five estimates. A mask has
 * bit v - 1 set for rank value v. HoldingIndexFromMask, the table rows and EvaluateSuit, which
 * reads one suit out of places 1..36 of a card list, must all agree on the index. The last test
 * adds the four suits' estimates over random ten-card hands and keeps each sum within 0..10000.
 */
#include "rules/HoldingTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

#include "base/Random.h"
#include "tests/support/CardText.h"

namespace {

// The rank characters of a mask, high to low.
std::string RanksOf(Byte mask) {
  std::string ranks;
  // Counting down from 8 puts the ace first.
  for (int v = 8; v >= 1; --v)
    if (mask & (1u << (v - 1))) ranks += RankChars[v];
  return ranks;
}

// Whether the holding made of a pattern of rank characters (1251 bytes, in any
// order, repeats allowed; the empty pattern is the void) has the given index.
// As with a card list, only the first 36 characters count.
bool HoldingMatches(std::string_view pattern, int index, char suit) {
  TCardList list;
  // The limit matches the places EvaluateSuit reads; any later place stays empty.
  for (std::size_t i = 0; i < pattern.size() && i < 36; ++i) list[i + 1] = TStr2(pattern[i], suit);
  return EvaluateSuit(list, suit) == index;
}

Byte MaskOfAsciiName(std::string_view name) {
  // "-" names the void; otherwise each letter sets the bit of its position in "789TJQKA".
  if (name == "-") return 0;
  Byte mask = 0;
  for (char c : name) mask |= static_cast<Byte>(1u << std::string_view("789TJQKA").find(c));
  return mask;
}

TEST(HoldingTable, RowsAreInIndexOrderAndNamesAgreeWithMasks) {
  // Marking each mask once shows that the 256 rows hold every mask exactly once.
  std::array<bool, 256> seen{};
  for (int i = 1; i <= 256; ++i) {
    const THoldingRow& row = HoldingTable[i];
    EXPECT_EQ(row.Index, i);
    EXPECT_EQ(MaskOfAsciiName(row.Name), row.Mask) << i;
    EXPECT_FALSE(seen[row.Mask]) << "mask twice at row " << i;
    seen[row.Mask] = true;
  }
}

// Every holding: the numbering rule, the table lookup and the pattern match agree.
TEST(HoldingTable, EveryHoldingByRuleTableAndPattern) {
  for (int mask = 0; mask < 256; ++mask) {
    const int index = HoldingIndexFromMask(static_cast<Byte>(mask));
    ASSERT_GE(index, 1);
    ASSERT_LE(index, 256);
    EXPECT_EQ(HoldingTable[index].Mask, mask) << "index " << index;
    for (int s = 1; s <= 4; ++s) {
      const char suit = SuitChars[s];
      TCardList list;
      int place = 1;
      // The ranks are placed from place 1, high to low, while the pattern below runs low to high,
      // so the order of the cards cannot matter.
      for (char rank : RanksOf(static_cast<Byte>(mask))) list[place++] = TStr2(rank, suit);
      TSuitEstimates est;
      EXPECT_EQ(EvaluateSuit(list, suit, est), index) << "mask " << mask;
      EXPECT_EQ(est, HoldingTable[index].Estimates);
      EXPECT_EQ(EvaluateSuit(list, suit), index);
      std::string pattern = RanksOf(static_cast<Byte>(mask));
      std::reverse(pattern.begin(), pattern.end());
      EXPECT_TRUE(HoldingMatches(pattern, index, suit)) << "mask " << mask;
      // index % 256 + 1 is the next index, with 256 wrapping to 1, and it must not match.
      EXPECT_FALSE(HoldingMatches(pattern, index % 256 + 1, suit)) << "mask " << mask;
    }
  }
}

TEST(HoldingTable, GroupBoundaries) {
  struct Case {
    int index;
    const char* name;
  };
  // The rows are grouped by the number of cards, eight down to none, with 1, 8, 28, 56, 70, 56,
  // 28, 8 and 1 rows, so the groups end at 1, 9, 37, 93, 163, 219, 247, 255 and 256. The first and
  // last row of each group are checked.
  const Case cases[] = {
      {1, "AKQJT987"}, {2, "KQJT987"}, {9, "AKQJT98"}, {10, "QJT987"}, {37, "AKQJT9"},
      {38, "JT987"},   {93, "AKQJT"},  {94, "AKQJ"},   {163, "T987"},  {164, "AKQ"},
      {219, "987"},    {220, "AK"},    {247, "87"},    {248, "A"},     {249, "K"},
      {255, "7"},      {256, "-"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(HoldingTable[c.index].Name, c.name);
    EXPECT_EQ(HoldingIndexFromMask(MaskOfAsciiName(c.name)), c.index);
  }
}

TEST(HoldingTable, ChosenEstimates) {
  struct Case {
    int index;
    TSuitEstimates est;
  };
  // Each row's five estimates are given whole, for sample rows inside groups and at their ends.
  const Case cases[] = {
      {1, {8000, 8000, 100, 0, 8000}},     {50, {3200, 3201, 0, 2000, 0}},
      {94, {4000, 4000, 3800, 4000, 4000}}, {95, {3900, 3900, 3500, 4000, 3800}},
      {96, {3900, 3802, 3200, 4000, 3800}}, {97, {3800, 3801, 3100, 4000, 3800}},
      {98, {3800, 3800, 3000, 3000, 3800}}, {99, {3300, 3300, 3110, 4000, 2000}},
      {248, {1000, 1000, 1000, 1000, 1000}}, {254, {0, 1, 330, 0, 0}},
      {255, {0, 0, 0, 0, 0}},               {256, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(HoldingTable[c.index].Estimates, c.est) << c.index;
}

TEST(HoldingTable, WhatCounts) {
  // No card of the suit: the void and five zeros.
  TCardList list = CardListFromAscii("As Ks Qs 7c 8c 9c Td Jd Qd Kd");
  // Starting from ones shows that a void clears all five estimates instead of leaving them as they
  // were.
  TSuitEstimates est{1, 1, 1, 1, 1};
  EXPECT_EQ(EvaluateSuit(list, SuitHearts, est), HoldingVoid);
  EXPECT_EQ(est, TSuitEstimates{});
  EXPECT_EQ(EvaluateSuit(list, SuitSpades), 164);  // ace, king, queen

  // Places 13..36 count, places beyond do not.
  list[13] = *CardFromAscii("Ah");
  list[36] = *CardFromAscii("Kh");
  list[37] = *CardFromAscii("Qh");
  list[64] = *CardFromAscii("Jh");
  EXPECT_EQ(EvaluateSuit(list, SuitHearts), 220);
  EXPECT_EQ(EvaluateSuit(list, SuitSpades), 164);

  for (int s = 1; s <= 4; ++s) {
    const char suit = SuitChars[s];
    EXPECT_TRUE(HoldingMatches("\xD2\xCA", 220, suit));  // "ТК"
    EXPECT_TRUE(HoldingMatches("\xCA\xD2", 220, suit));  // "КТ"
    // A repeated rank sets the same bit, so the holding is still the ace and king.
    EXPECT_TRUE(HoldingMatches("\xD2\xD2\xCA", 220, suit));
    EXPECT_TRUE(HoldingMatches("", HoldingVoid, suit));
    // The ace alone is a different holding, row 248.
    EXPECT_FALSE(HoldingMatches("\xD2", 220, suit));
  }
  // Only the first 36 pattern characters count.
  EXPECT_TRUE(HoldingMatches(std::string(36, '7') + "\xD2", 255, SuitClubs));
}

TEST(HoldingTable, SumsOverTenCardHandsStayInRange) {
  // A fixed seed gives the same 3000 deals on every run.
  SeedRandom(2024);
  TCardList deck;
  int n = 1;
  // All 32 cards fill places 1..32, one for each rank of each suit.
  for (int s = 1; s <= 4; ++s)
    for (int v = 1; v <= 8; ++v) deck[n++] = TStr2(RankChars[v], SuitChars[s]);
  for (int deal = 0; deal < 3000; ++deal) {
    // Shuffles places 1..32 in place, leaving place 0 alone.
    for (int i = 32; i > 1; --i) std::swap(deck[i], deck[1 + RandomInt(i)]);
    TCardList hand;
    // The first ten shuffled cards go to places 1..10 of the hand.
    std::copy(deck.begin() + 1, deck.begin() + 11, hand.begin() + 1);
    TSuitEstimates sum;
    for (int s = 1; s <= 4; ++s) {
      TSuitEstimates est;
      EvaluateSuit(hand, SuitChars[s], est);
      sum.BidTricks += est.BidTricks;
      sum.PlayTricks += est.PlayTricks;
      sum.MisereRisk += est.MisereRisk;
      sum.WhistTricks += est.WhistTricks;
      sum.SureTricks += est.SureTricks;
    }
    // Each of the five estimates, added over the four suits, must stay within 0..10000 for a
    // ten-card hand.
    for (TTrickMilli v : {sum.BidTricks, sum.PlayTricks, sum.MisereRisk, sum.WhistTricks,
                          sum.SureTricks}) {
      EXPECT_GE(v, 0) << CardListToAscii(hand, 10);
      EXPECT_LE(v, 10000) << CardListToAscii(hand, 10);
    }
  }
}

}  // namespace
