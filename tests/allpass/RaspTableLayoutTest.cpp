// The layout of the rule table's blocks: which tests their rows make and in
// what order, as each family of own holdings lays its blocks out. A row that
// is dropped, doubled, moved or tests the wrong holding shows up here even
// where the table's totals would not notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "RaspTestHelpers.h"

namespace {

const std::string NotEqualSign = "\xE2\x89\xA0";  // "≠"

int HoldingSize(int own) { return std::popcount(static_cast<unsigned>(HoldingTable[own].Mask)); }

std::vector<TRaspRule> RowsOfBlock(int own) {
  const TRaspBlock b = RaspBlocks[own];
  return {RaspRules.begin() + b.First, RaspRules.begin() + b.First + b.Count};
}

// The tests of a row in the notation, without its result.
std::string TestsOf(const TRaspRule& r) {
  const std::string text = FormatRaspRow(r);
  return text.substr(0, text.find("\xE2\x86\x92"));
}

std::vector<std::string> TestsOfBlock(int own) {
  std::vector<std::string> tests;
  for (const TRaspRule& r : RowsOfBlock(own)) tests.push_back(TestsOf(r));
  return tests;
}

Byte MissingOf(int own) { return static_cast<Byte>(~HoldingTable[own].Mask); }

// The subsets of a set of ranks in holding index order: more cards first,
// then the higher cards first.
std::vector<Byte> SubsetsInIndexOrder(Byte set) {
  std::vector<Byte> subsets;
  for (int m = 0; m < 256; ++m)
    if ((m & ~set) == 0) subsets.push_back(static_cast<Byte>(m));
  std::sort(subsets.begin(), subsets.end(),
            [](Byte a, Byte b) { return HoldingIndexFromMask(a) < HoldingIndexFromMask(b); });
  return subsets;
}

// The ranks of a set, high to low.
std::vector<int> RanksHighToLow(Byte set) {
  std::vector<int> ranks;
  for (int v = 8; v >= 1; --v)
    if (set & (1u << (v - 1))) ranks.push_back(v);
  return ranks;
}

std::string Braced(Byte set) { return std::string("{") + FormatRaspHolding(set) + "} "; }
std::string RankName(int v) { return FormatRaspHolding(static_cast<Byte>(1u << (v - 1))); }

std::vector<int> BlocksOfSize(int lo, int hi) {
  std::vector<int> owns;
  for (int h = 1; h <= 256; ++h)
    if (RaspBlocks[h].Count > 0 && HoldingSize(h) >= lo && HoldingSize(h) <= hi) owns.push_back(h);
  return owns;
}

// Lead rows for every subset of the missing ranks in index order, then, in
// full blocks, follow rows for every subset and missing rank above it.
std::vector<std::string> FourCardLayout(int own, bool full) {
  std::vector<std::string> tests;
  const std::vector<Byte> subsets = SubsetsInIndexOrder(MissingOf(own));
  for (Byte s : subsets) tests.push_back(Braced(s) + "lead ");
  if (full)
    for (Byte s : subsets)
      for (int x : RanksHighToLow(MissingOf(own) & ~s))
        tests.push_back(Braced(s) + "follow top " + RankName(x) + " ");
  return tests;
}

}  // namespace

// Six and five cards: a lead row per outstanding holding, each followed by
// its follow rows; or a fixed card; or the forms of the few others.
TEST(RaspTableLayout, SixAndFiveCardBlocks) {
  for (int own : BlocksOfSize(5, 6)) {
    const std::string name = NameOfOwn(own);
    const std::vector<TRaspRule> rows = RowsOfBlock(own);
    const Byte missing = MissingOf(own);
    const std::vector<int> missingRanks = RanksHighToLow(missing);
    std::vector<std::string> expected;
    if (rows.size() == 3) {
      expected = {NotEqualSign + "{} lead ", "{} lead ", "follow "};
      EXPECT_TRUE(rows[0].Card == rows[1].Card && rows[1].Card == rows[2].Card) << name;
    } else if (name == "A Q J 10 9") {
      expected = {NotEqualSign + "{} lead ", "{} lead ", "{8 7} lead ", "follow "};
    } else if (name == "K Q J 10 9 8" || name == "A Q J 10 9 8") {
      const Byte high = static_cast<Byte>(1u << (missingRanks[0] - 1));
      expected = {Braced(missing) + "lead ", Braced(high) + "lead ", "{7} lead ", "{} lead ", "follow "};
    } else if (rows.size() == 5) {
      expected = {NotEqualSign + "{} lead ", "{} lead "};
      for (int x : missingRanks) expected.push_back("follow top " + RankName(x) + " ");
      EXPECT_TRUE(rows[0].Card == rows[1].Card) << name;
    } else {
      for (Byte s : SubsetsInIndexOrder(missing)) {
        expected.push_back(Braced(s) + "lead ");
        for (int x : RanksHighToLow(missing & ~s)) expected.push_back(Braced(s) + "follow top " + RankName(x) + " ");
      }
    }
    EXPECT_EQ(TestsOfBlock(own), expected) << name;
  }
}

TEST(RaspTableLayout, FourCardBlocks) {
  for (int own : BlocksOfSize(4, 4)) {
    const std::string name = NameOfOwn(own);
    const std::vector<TRaspRule> rows = RowsOfBlock(own);
    std::vector<std::string> expected;
    if (rows.size() == 3) {
      expected = {NotEqualSign + "{} lead ", "{} lead ", "follow "};
      EXPECT_TRUE(rows[0].Card == rows[1].Card && rows[1].Card == rows[2].Card) << name;
    } else {
      expected = FourCardLayout(own, rows.size() == 48);
    }
    EXPECT_EQ(TestsOfBlock(own), expected) << name;
  }
}

// Three cards: 32 lead rows, one per subset of the five missing ranks, by
// size; four- and two-card sets with the higher ranks first, three-card sets
// by their lowest card, then their middle, then their highest, the higher
// first. A K J, A K 10 and A K 9 add a follow row; A K Q has three rows.
TEST(RaspTableLayout, ThreeCardBlocks) {
  for (int own : BlocksOfSize(3, 3)) {
    const std::string name = NameOfOwn(own);
    std::vector<std::string> expected;
    if (name == "A K Q") {
      expected = {NotEqualSign + "{} lead ", "{} lead ", "follow "};
    } else {
      std::vector<Byte> subsets = SubsetsInIndexOrder(MissingOf(own));
      auto lowestFirst = [](Byte s) {
        std::vector<int> r = RanksHighToLow(s);
        std::reverse(r.begin(), r.end());
        return r;
      };
      const auto threes = std::find_if(subsets.begin(), subsets.end(), [](Byte s) { return std::popcount(s) == 3; });
      std::sort(threes, threes + 10, [&](Byte a, Byte b) { return lowestFirst(a) > lowestFirst(b); });
      for (Byte s : subsets) expected.push_back(Braced(s) + "lead ");
      if (name == "A K J" || name == "A K 10" || name == "A K 9") expected.push_back("follow ");
    }
    EXPECT_EQ(TestsOfBlock(own), expected) << name;
  }
}

// Two cards: the rows under top # first, the rows on a card of the suit on
// the table after them; the exact outstanding holdings stand in index order
// and, where a block lists them one by one, each comes once.
TEST(RaspTableLayout, TwoCardBlocks) {
  for (int own : BlocksOfSize(2, 2)) {
    const std::string name = NameOfOwn(own);
    const std::vector<TRaspRule> rows = RowsOfBlock(own);
    bool followSide = false;
    std::vector<int> exactIndexes;
    std::vector<Byte> exactSmall;  // exact holdings of three cards or fewer
    for (const TRaspRule& r : rows) {
      const bool topHash = r.TopKind == TTopTestKind::Is && r.TopChar == SuitNone;
      EXPECT_EQ(r.Situation, TSituation::None) << name;
      if (!topHash) followSide = true;
      EXPECT_FALSE(topHash && followSide) << name << ": a top # row after the follow side";
      EXPECT_EQ(topHash, r.Priority != RaspNoPriority) << name << ": " << FormatRaspRow(r);
      if (topHash && r.OutKind == TOutTestKind::Equal) {
        exactIndexes.push_back(HoldingIndexFromMask(r.OutMask));
        if (std::popcount(r.OutMask) <= 3) exactSmall.push_back(r.OutMask);
      }
    }
    EXPECT_TRUE(std::is_sorted(exactIndexes.begin(), exactIndexes.end())) << name;
    EXPECT_TRUE(std::adjacent_find(exactIndexes.begin(), exactIndexes.end()) == exactIndexes.end()) << name;
    // The blocks that list every holding of up to three cards out.
    if (name == "A K" || name == "A Q" || name == "K Q" || name == "A 7" || name == "A 8") continue;
    std::vector<Byte> expected;
    for (Byte s : SubsetsInIndexOrder(MissingOf(own)))
      if (std::popcount(s) <= 3) expected.push_back(s);
    EXPECT_EQ(exactSmall, expected) << name;
  }
  // A 9 lists every holding, A 8 every one of three cards and of one.
  EXPECT_EQ(RowsOfBlock(IndexOf("A 9")).size(), 65u);
  std::vector<Byte> a8;
  for (const TRaspRule& r : RowsOfBlock(IndexOf("A 8")))
    if (r.OutKind == TOutTestKind::Equal && r.TopChar == SuitNone && std::popcount(r.OutMask) <= 3)
      a8.push_back(r.OutMask);
  std::vector<Byte> a8Expected;
  for (Byte s : SubsetsInIndexOrder(MissingOf(IndexOf("A 8"))))
    if (std::popcount(s) == 3 || std::popcount(s) == 1 || s == 0) a8Expected.push_back(s);
  EXPECT_EQ(a8, a8Expected);
}

// Single cards: the follow row, the row for nothing out, the broad row, then
// the narrower ones; every row names the card itself.
TEST(RaspTableLayout, SingleCardBlocks) {
  for (int own : BlocksOfSize(1, 1)) {
    const std::string name = NameOfOwn(own);
    const std::vector<std::string> tests = TestsOfBlock(own);
    ASSERT_GE(tests.size(), 3u) << name;
    EXPECT_EQ(tests[0], "follow ") << name;
    EXPECT_EQ(tests[1], "{} lead ") << name;
    EXPECT_EQ(tests[2], name == "7" ? NotEqualSign + "{} lead " : "[2+ cards] lead ") << name;
    for (const TRaspRule& r : RowsOfBlock(own)) EXPECT_EQ(r.Card, RankCharOf(name)) << name;
  }
}
