// The rule table against the figures known about it: rows and blocks per
// family and per holding size, the kinds of rows, the histograms of cards and
// priorities, the holdings without rows, the blocks whose rows overlap, and
// the rows that depart from the lead-priority scale. A row dropped, doubled
// or mistyped in the rule files breaks at least one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "RaspTestHelpers.h"

namespace {

int SizeOf(int own) { return std::popcount(static_cast<unsigned>(HoldingTable[own].Mask)); }
int TopRankOf(int own) { return std::bit_width(static_cast<unsigned>(HoldingTable[own].Mask)); }  // 8 = ace

// The families of own holdings, by size and highest card, in table order.
enum Family {
  SixFive, FourAce, FourKingDown, ThreeAce, ThreeKing, ThreeQueen, ThreeJackDown,
  TwoAceKing, TwoQueenJack, TwoTenDown, SingleVoid, FamilyCount
};

Family FamilyOf(int own) {
  const int size = SizeOf(own);
  const int top = TopRankOf(own);
  switch (size) {
    case 5: case 6: return SixFive;
    case 4: return top == 8 ? FourAce : FourKingDown;
    case 3: return top == 8 ? ThreeAce : top == 7 ? ThreeKing : top == 6 ? ThreeQueen : ThreeJackDown;
    case 2: return top >= 7 ? TwoAceKing : top >= 5 ? TwoQueenJack : TwoTenDown;
    default: return SingleVoid;
  }
}

std::vector<int> Blocks() {
  std::vector<int> owns;
  for (int h = 1; h <= 256; ++h)
    if (RaspBlocks[h].Count > 0) owns.push_back(h);
  return owns;
}

std::vector<TRaspRule> RowsOf(std::string_view own) {
  const TRaspBlock b = RaspBlocks[IndexOf(own)];
  return {RaspRules.begin() + b.First, RaspRules.begin() + b.First + b.Count};
}

// The scale most lead rows follow, from the card led and the cards out.
int ScalePriority(Byte out, char card) {
  const int c = RankValue(card);
  int below = 0, above = 0;
  for (int v = 1; v <= 8; ++v)
    if (out & (1u << (v - 1))) (v < c ? below : above)++;
  if (below + above == 0) return 0;
  if (below == 0) return 2;
  if (above == 0) return 6;
  return below > above ? 5 : below == above ? 4 : 3;
}

bool IsExactLead(const TRaspRule& r) {
  return r.Situation == TSituation::Lead && r.OutKind == TOutTestKind::Equal;
}

using Departure = std::tuple<std::string, std::string, std::string, int>;  // own, out, card, priority

Departure DepartureOf(const TRaspRule& r) {
  return {NameOfOwn(r.Own), FormatRaspHolding(r.OutMask), FormatRaspHolding(RankBit(r.Card)), r.Priority};
}

}  // namespace

TEST(RaspTableFigures, RowsAndBlocksInAll) {
  EXPECT_EQ(RaspRules.size(), 4605u);
  EXPECT_EQ(Blocks().size(), 223u);
  int cardRows = 0;
  for (const TRaspRule& r : RaspRules) cardRows += r.Card != RaspNoCard;
  EXPECT_EQ(cardRows, 4604);
  // The void row is the last one and the only one without a card.
  const TRaspRule& last = RaspRules.back();
  EXPECT_EQ(last.Own, HoldingVoid);
  EXPECT_EQ(last.Card, RaspNoCard);
  EXPECT_EQ(last.Priority, 0);
  EXPECT_EQ(FormatRaspRow(last), "\xE2\x86\x92 (no card) p0");
}

// Blocks stand together in rising holding order, and the block index says so.
TEST(RaspTableFigures, BlocksAreContiguousAndInHoldingOrder) {
  int expectedFirst = 0;
  for (int own : Blocks()) {
    EXPECT_EQ(RaspBlocks[own].First, expectedFirst) << NameOfOwn(own);
    expectedFirst += RaspBlocks[own].Count;
  }
  EXPECT_EQ(expectedFirst, static_cast<int>(RaspRules.size()));
  for (int i = 0; i < static_cast<int>(RaspRules.size()); ++i) {
    const TRaspBlock b = RaspBlocks[RaspRules[i].Own];
    EXPECT_TRUE(i >= b.First && i < b.First + b.Count) << "row " << i;
  }
}

TEST(RaspTableFigures, RowsAndBlocksPerFamily) {
  const int blocks[FamilyCount] = {60, 35, 35, 21, 15, 10, 10, 13, 9, 6, 9};
  const int rows[FamilyCount] = {504, 737, 326, 646, 480, 320, 320, 468, 446, 299, 59};
  int gotBlocks[FamilyCount] = {}, gotRows[FamilyCount] = {};
  Family last = SixFive;
  for (int own : Blocks()) {
    const Family f = FamilyOf(own);
    EXPECT_GE(f, last) << "families out of table order at " << NameOfOwn(own);
    last = f;
    ++gotBlocks[f];
    gotRows[f] += RaspBlocks[own].Count;
  }
  for (int f = 0; f < FamilyCount; ++f) {
    EXPECT_EQ(gotBlocks[f], blocks[f]) << "family " << f;
    EXPECT_EQ(gotRows[f], rows[f]) << "family " << f;
  }
}

TEST(RaspTableFigures, RowsPerHoldingSize) {
  std::map<int, int> rows;
  for (const TRaspRule& r : RaspRules) ++rows[SizeOf(r.Own)];
  const std::map<int, int> expected = {{6, 53}, {5, 451}, {4, 1063}, {3, 1766}, {2, 1213}, {1, 58}, {0, 1}};
  EXPECT_EQ(rows, expected);
}

TEST(RaspTableFigures, HoldingsWithoutBlock) {
  std::set<std::string> without;
  for (int h = 1; h <= 256; ++h)
    if (RaspBlocks[h].Count == 0) without.insert(NameOfOwn(h));
  std::set<std::string> expected = {"A K Q J 10 9 8 7"};
  for (int h = 2; h <= 9; ++h) expected.insert(NameOfOwn(h));  // every seven-card holding
  for (const char* h :
       {"A K 10 9 8 7", "A K J 9 8 7", "A K J 10 8 7", "A K J 10 9 7", "A K J 10 9 8", "A K Q 9 8 7",
        "A K Q 10 8 7", "A K Q 10 9 7", "A K Q 10 9 8", "A K Q J 8 7", "A K Q J 9 7", "A K Q J 9 8",
        "A K Q J 10 7", "A K Q J 10 8", "A K Q J 10 9", "A K Q 9 7", "A K Q 9 8", "A K Q 10 7",
        "A K Q 10 8", "A K Q 10 9", "A K Q J 7", "A K Q J 8", "A K Q J 9", "A K Q J 10"})
    expected.insert(h);
  EXPECT_EQ(expected.size(), 33u);
  EXPECT_EQ(without, expected);
}

TEST(RaspTableFigures, KindsOfRows) {
  // situation, top test, outstanding test.
  auto kind = [](const TRaspRule& r) {
    const char* sit = r.Situation == TSituation::Lead ? "lead" : r.Situation == TSituation::Follow ? "follow" : "none";
    const char* top = r.TopKind == TTopTestKind::NotHash ? "top!=#"
                      : r.TopKind == TTopTestKind::Is    ? (r.TopChar == SuitNone ? "top #" : "rank")
                                                         : "none";
    const char* out = r.OutKind == TOutTestKind::Equal       ? "one holding"
                      : r.OutKind == TOutTestKind::NotVoid   ? "not void"
                      : r.OutKind == TOutTestKind::CardCount ? "count"
                      : r.OutKind == TOutTestKind::OneOf     ? "list"
                                                             : "none";
    return std::string(sit) + " | " + top + " | " + out;
  };
  std::map<std::string, int> got;
  for (const TRaspRule& r : RaspRules) ++got[kind(r)];
  // Counts and lists are apart here; the known figures give their sums.
  auto sum = [&](std::initializer_list<const char*> keys) {
    int n = 0;
    for (const char* k : keys) n += got.count(k) ? got[k] : 0;
    return n;
  };
  EXPECT_EQ(sum({"lead | none | one holding"}), 2669);
  EXPECT_EQ(sum({"lead | none | not void"}), 70);
  EXPECT_EQ(sum({"lead | none | count", "lead | none | list"}), 18);
  EXPECT_EQ(sum({"follow | rank | one holding"}), 532);
  EXPECT_EQ(sum({"follow | rank | none"}), 30);
  EXPECT_EQ(sum({"follow | none | none"}), 72);
  EXPECT_EQ(sum({"none | top # | one holding"}), 1076);
  EXPECT_EQ(sum({"none | top # | count", "none | top # | list"}), 64);
  EXPECT_EQ(sum({"none | top!=# | one holding"}), 1);
  EXPECT_EQ(sum({"none | top!=# | count"}), 5);
  EXPECT_EQ(sum({"none | top!=# | none"}), 27);
  EXPECT_EQ(sum({"none | rank | count", "none | rank | list"}), 27);
  EXPECT_EQ(sum({"none | rank | none"}), 13);
  EXPECT_EQ(sum({"none | none | none"}), 1);
  int total = 0;
  for (const auto& [k, n] : got) total += n;
  EXPECT_EQ(total, 4605) << "a row of a kind outside the known ones";
}

// Lead and top # rows never share a block; two-card blocks use top tests only.
TEST(RaspTableFigures, LeadRowsAndTopHashRowsLiveInDifferentBlocks) {
  for (int own : Blocks()) {
    bool leadOrFollow = false, topTests = false;
    for (int i = RaspBlocks[own].First; i < RaspBlocks[own].First + RaspBlocks[own].Count; ++i) {
      const TRaspRule& r = RaspRules[i];
      leadOrFollow |= r.Situation != TSituation::None;
      topTests |= r.Situation == TSituation::None && r.TopKind != TTopTestKind::None;
    }
    EXPECT_FALSE(leadOrFollow && topTests) << NameOfOwn(own);
    if (SizeOf(own) == 2) {
      EXPECT_FALSE(leadOrFollow) << NameOfOwn(own);
    } else if (own != HoldingVoid) {
      EXPECT_FALSE(topTests) << NameOfOwn(own);
    }
  }
}

TEST(RaspTableFigures, PriorityAndCardHistograms) {
  std::map<int, int> priorities;
  std::map<std::string, int> cards;
  for (const TRaspRule& r : RaspRules) {
    ++priorities[r.Priority];
    if (r.Card != RaspNoCard) ++cards[FormatRaspHolding(RankBit(r.Card))];
  }
  const std::map<int, int> expectedPriorities = {{RaspNoPriority, 707}, {0, 230}, {1, 168}, {2, 1275},
                                                 {3, 596},            {4, 764}, {5, 473}, {6, 392}};
  EXPECT_EQ(priorities, expectedPriorities);
  const std::map<std::string, int> expectedCards = {{"9", 1045}, {"10", 1038}, {"J", 859}, {"8", 618},
                                                    {"Q", 464},  {"7", 322},   {"K", 213}, {"A", 45}};
  EXPECT_EQ(cards, expectedCards);
}

// Every card row names a card of its own holding; no family needs more.
TEST(RaspTableFigures, EveryRowNamesAnOwnCard) {
  for (const TRaspRule& r : RaspRules) {
    if (r.Own == HoldingVoid) continue;
    EXPECT_TRUE(HoldingTable[r.Own].Mask & RankBit(r.Card)) << NameOfOwn(r.Own) << ": " << FormatRaspRow(r);
  }
  // Four-card holdings headed by the ace never name the ace, and the king only
  // in three follow rows of A K J 7.
  int kings = 0;
  for (const TRaspRule& r : RaspRules) {
    if (FamilyOf(r.Own) != FourAce) continue;
    EXPECT_NE(r.Card, RankAce) << NameOfOwn(r.Own) << ": " << FormatRaspRow(r);
    if (r.Card == RankKing) {
      ++kings;
      EXPECT_EQ(NameOfOwn(r.Own), "A K J 7");
      EXPECT_EQ(r.Situation, TSituation::Follow);
    }
  }
  EXPECT_EQ(kings, 3);
}

// Rows per block as the families lay their blocks out.
TEST(RaspTableFigures, RowsPerBlock) {
  std::map<std::string, int> expected;
  auto set = [&](int rows, std::initializer_list<const char*> owns) {
    for (const char* o : owns) expected[o] = rows;
  };
  // Six and five cards: fixed card (3), fixed lead with follow by top (5),
  // full six-card (8) and five-card (20), the two of five rows and A Q J 10 9.
  set(3, {"Q J 10 9 8 7", "K J 10 9 8 7", "K Q 10 9 8 7", "K Q J 9 8 7", "K Q J 10 8 7", "A J 10 9 8 7",
          "A Q 10 9 8 7", "A Q J 9 8 7", "A Q J 10 8 7", "J 10 9 8 7", "Q 10 9 8 7", "Q J 9 8 7",
          "Q J 10 9 8", "K 10 9 8 7", "K J 9 8 7", "K J 10 9 8", "K Q 9 8 7", "K Q 10 9 8", "K Q J 10 9",
          "A 10 9 8 7", "A J 9 8 7", "A J 10 9 8", "A Q 9 8 7", "A Q 10 9 8", "A K 9 8 7", "A K 10 9 8",
          "A K J 10 9", "A K Q 8 7"});
  set(5, {"Q J 10 8 7", "K J 10 8 7", "K Q 10 8 7", "K Q J 8 7", "K Q J 9 8", "A J 10 8 7", "A Q J 8 7",
          "A Q J 9 8", "A K J 8 7", "A K J 9 8"});
  set(8, {"K Q J 10 9 7", "A Q J 10 9 7"});
  set(20, {"Q J 10 9 7", "K J 10 9 7", "K Q 10 9 7", "K Q J 9 7", "K Q J 10 7", "K Q J 10 8", "A J 10 9 7",
           "A Q 10 8 7", "A Q 10 9 7", "A Q J 9 7", "A Q J 10 7", "A Q J 10 8", "A K 10 8 7", "A K 10 9 7",
           "A K J 9 7", "A K J 10 7", "A K J 10 8"});
  set(5, {"K Q J 10 9 8", "A Q J 10 9 8"});
  set(4, {"A Q J 10 9"});
  // Four cards headed by the ace: fixed card, full, lead only.
  set(3, {"A K Q J", "A K Q 10", "A K Q 9", "A K 10 9", "A K 9 8", "A K 8 7", "A Q J 10", "A Q 8 7",
          "A J 10 9", "A 10 9 8", "A 9 8 7"});
  set(48, {"A K Q 8", "A K Q 7", "A K J 10", "A K J 9", "A K J 8", "A K J 7", "A K 10 8", "A K 10 7",
           "A K 9 7", "A Q J 9"});
  set(16, {"A Q J 8", "A Q J 7", "A Q 10 9", "A Q 10 8", "A Q 10 7", "A Q 9 8", "A Q 9 7", "A J 10 8",
           "A J 10 7", "A J 9 8", "A J 9 7", "A J 8 7", "A 10 9 7", "A 10 8 7"});
  // Four cards headed by the king or lower: fixed card, the rest lead only.
  set(3, {"K Q J 10", "K Q J 9", "K Q 10 9", "K Q 9 8", "K Q 8 7", "K J 10 9", "K 10 9 8", "K 9 8 7",
          "Q J 10 9", "Q J 10 8", "Q J 9 8", "Q J 8 7", "Q 10 9 8", "Q 9 8 7", "J 10 9 8", "J 10 8 7",
          "J 9 8 7", "10 9 8 7"});
  for (int own : Blocks())
    if (FamilyOf(own) == FourKingDown && !expected.count(NameOfOwn(own))) expected[NameOfOwn(own)] = 16;
  // Three cards: 32 lead rows, A K Q three rows, a follow row for A K J, A K 10, A K 9.
  for (int own : Blocks())
    if (SizeOf(own) == 3) expected[NameOfOwn(own)] = 32;
  set(3, {"A K Q"});
  set(33, {"A K J", "A K 10", "A K 9"});
  // Two cards.
  const std::pair<const char*, int> twos[] = {
      {"A K", 4},   {"A Q", 5},   {"A J", 46},  {"A 10", 47}, {"A 9", 65},  {"A 8", 36},  {"A 7", 13},
      {"K Q", 10},  {"K J", 46},  {"K 10", 46}, {"K 9", 47},  {"K 8", 51},  {"K 7", 52},  {"Q J", 48},
      {"Q 10", 48}, {"Q 9", 47},  {"Q 8", 52},  {"Q 7", 52},  {"J 10", 50}, {"J 9", 47},  {"J 8", 47},
      {"J 7", 55},  {"10 9", 46}, {"10 8", 46}, {"10 7", 57}, {"9 8", 52},  {"9 7", 52},  {"8 7", 46}};
  for (const auto& [o, n] : twos) expected[o] = n;
  set(1, {"void"});

  for (int own : Blocks()) {
    const std::string name = NameOfOwn(own);
    if (SizeOf(own) == 1) continue;  // the single cards have 58 rows together, checked per family
    ASSERT_TRUE(expected.count(name)) << name;
    EXPECT_EQ(RaspBlocks[own].Count, expected[name]) << name;
  }
  int singles = 0;
  for (int own : Blocks())
    if (SizeOf(own) == 1) singles += RaspBlocks[own].Count;
  EXPECT_EQ(singles, 58);
}

// Blocks that list one lead row per outstanding holding have exactly one row
// for each set of the ranks the seat lacks.
TEST(RaspTableFigures, CompleteLeadBlocksCoverEveryOutstandingHoldingOnce) {
  for (int own : Blocks()) {
    const Family f = FamilyOf(own);
    const std::string name = NameOfOwn(own);
    const int size = SizeOf(own);
    const bool complete = (size == 4 && RaspBlocks[own].Count >= 16) || (size == 3 && name != "A K Q");
    if (!complete) continue;
    const Byte missing = static_cast<Byte>(~HoldingTable[own].Mask);
    std::vector<int> outs;
    for (const TRaspRule& r : RowsOf(name))
      if (IsExactLead(r)) outs.push_back(r.OutMask);
    std::set<int> distinct(outs.begin(), outs.end());
    EXPECT_EQ(outs.size(), std::size_t{1} << (8 - size)) << name;
    EXPECT_EQ(distinct.size(), outs.size()) << name;
    for (int m : outs) EXPECT_EQ(m & ~missing, 0) << name;
    // The four-card blocks go by holding index: more cards first, the higher first.
    if (f == FourAce || f == FourKingDown) {
      std::vector<int> byIndex;
      for (int m : outs) byIndex.push_back(HoldingIndexFromMask(static_cast<Byte>(m)));
      EXPECT_TRUE(std::is_sorted(byIndex.begin(), byIndex.end())) << name;
    }
  }
}

// Within a block two rows overlap when some situation that can arise in play
// matches both; then their order decides. That happens in 23 blocks.
TEST(RaspTableFigures, TheBlocksWhoseRowsOverlap) {
  const char suit = SuitHearts;
  std::set<std::string> overlapping;
  for (int own : Blocks()) {
    const Byte ownMask = HoldingTable[own].Mask;
    std::vector<TStr2> tops = {EmptyCard, TStr2(SuitNone, suit), TStr2(SuitNone, SuitClubs)};
    for (int v = 1; v <= 8; ++v) tops.push_back(TStr2(RankChars[v], SuitClubs));
    bool overlaps = false;
    for (int out = 0; out < 256 && !overlaps; ++out) {
      if (out & ownMask) continue;
      const int outIndex = HoldingIndexFromMask(static_cast<Byte>(out));
      std::vector<TStr2> all = tops;
      for (int v = 1; v <= 8; ++v)  // the top card of this suit is neither held nor out
        if (!((ownMask | out) & (1u << (v - 1)))) all.push_back(TStr2(RankChars[v], suit));
      for (TStr2 top : all) {
        int matches = 0;
        for (const TRaspRule& r : RowsOf(NameOfOwn(own))) matches += RaspRuleMatches(r, own, outIndex, top, suit);
        if (matches > 1) overlaps = true;
      }
    }
    if (overlaps) overlapping.insert(NameOfOwn(own));
  }
  const std::set<std::string> expected = {"A Q J 10 9", "A 10", "A 8", "K Q", "K 9", "K 8", "K 7",
                                          "Q J", "Q 10", "Q 9", "Q 8", "Q 7", "J 10", "J 9", "J 8", "J 7",
                                          "10 7", "9 8", "9 7", "Q", "J", "10", "9"};
  EXPECT_EQ(overlapping, expected);
}

// The lead rows with one outstanding holding: 2,527 of 2,669 follow the scale.
TEST(RaspTableFigures, LeadRowsOnTheScale) {
  int rows = 0, onScale = 0;
  for (const TRaspRule& r : RaspRules) {
    if (!IsExactLead(r)) continue;
    ++rows;
    onScale += ScalePriority(r.OutMask, r.Card) == r.Priority;
  }
  EXPECT_EQ(rows, 2669);
  EXPECT_EQ(onScale, 2527);
}

// The families with a plain scale name every row that departs from it.
TEST(RaspTableFigures, DeparturesFromTheScaleByName) {
  std::set<Departure> got;
  for (const TRaspRule& r : RaspRules) {
    const Family f = FamilyOf(r.Own);
    if (f == ThreeAce || f == ThreeKing || !IsExactLead(r)) continue;
    if (ScalePriority(r.OutMask, r.Card) != r.Priority) got.insert(DepartureOf(r));
  }
  const std::set<Departure> expected = {
      {"A Q 10 8 7", "K J 9", "8", 3}, {"A K J 10 8", "Q 9 7", "J", 3},  // six and five cards
      {"A K J 8", "10 9 7", "8", 5},   {"A K J 8", "10 9", "8", 4},      // four cards, the ace
      {"A Q J 8", "10 9", "8", 4},     {"A Q 10 8", "J 9 7", "10", 4},
      {"K J 8 7", "10 9", "8", 4},     {"K 10 9 7", "A 8", "10", 3},     // four cards, the king down
      {"Q J 9", "A K 10 8 7", "9", 1}, {"Q J 9", "A K 10 8", "9", 1},    // three cards, the queen
      {"Q J 9", "A K 10 7", "9", 1},   {"Q 10 8", "A K J 9 7", "10", 1},
      {"Q 10 7", "A K J 9 8", "10", 5}, {"Q J 8", "9", "8", 6},
      {"J 9 8", "A 10 7", "9", 5},     {"J 9 8", "A 10", "9", 4},        // three cards, the jack down
      {"J 8 7", "A K Q 9", "8", 3},    {"10 9 8", "A J 7", "10", 5},
      {"8", "7", "8", 0},  // a single card with one lower card out is not led
  };
  EXPECT_EQ(got, expected);
}

// Three cards headed by the ace: cards out in all three gaps of the holding
// give 1; besides that the scale, but for the rows named here.
TEST(RaspTableFigures, DeparturesThreeCardsHeadedByTheAce) {
  std::set<Departure> got;
  int rows = 0;
  for (const TRaspRule& r : RaspRules) {
    if (FamilyOf(r.Own) != ThreeAce || !IsExactLead(r)) continue;
    ++rows;
    const Byte own = HoldingTable[r.Own].Mask;
    const int low = std::countr_zero(own);
    const int mid = std::countr_zero(static_cast<unsigned>(own & (own - 1)));
    const Byte lowerGap = static_cast<Byte>((1u << low) - 1);
    const Byte middleGap = static_cast<Byte>(((1u << mid) - 1) & ~((2u << low) - 1));
    const Byte upperGap = static_cast<Byte>(0x7F & ~((2u << mid) - 1));
    const bool threeGaps = (r.OutMask & lowerGap) && (r.OutMask & middleGap) && (r.OutMask & upperGap);
    const int expected = threeGaps ? 1 : ScalePriority(r.OutMask, r.Card);
    if (expected != r.Priority) got.insert(DepartureOf(r));
  }
  EXPECT_EQ(rows, 641);  // 32 in each of 20 blocks, and the void row of A K Q
  const std::set<Departure> expected = {
      {"A K J", "Q 10 9 8 7", "J", 6}, {"A K 9", "Q J 10 8 7", "9", 5}, {"A Q 9", "J 10 8 7", "9", 1},
      {"A Q 9", "J 10", "9", 4},       {"A J 10", "K Q 9 8 7", "10", 1}, {"A J 10", "K Q 9 8", "10", 1},
      {"A J 10", "K Q 9 7", "10", 1},  {"A J 10", "K Q 8 7", "10", 1},   {"A J 10", "K Q", "10", 4},
      {"A J 8", "10 9 7", "8", 2},     {"A 10 7", "Q J", "10", 4},       {"A 9 8", "K 7", "9", 2},
      // This row leads the 9 where the jack would be the card; its 4 is the jack's.
      {"A J 9", "K 10", "9", 4},
  };
  EXPECT_EQ(got, expected);
}

// Three cards headed by the king: two classes get 1, besides that the scale,
// but for the 26 rows named here.
TEST(RaspTableFigures, DeparturesThreeCardsHeadedByTheKing) {
  std::set<Departure> got;
  for (const TRaspRule& r : RaspRules) {
    if (FamilyOf(r.Own) != ThreeKing || !IsExactLead(r)) continue;
    const Byte own = HoldingTable[r.Own].Mask;
    const int card = RankValue(r.Card);
    const int lowest = std::countr_zero(own) + 1;
    int above = 0, below = 0;
    bool aceOut = r.OutMask & 0x80, betweenQueenAndLowest = false;
    for (int v = 1; v <= 8; ++v)
      if (r.OutMask & (1u << (v - 1))) {
        (v > card ? above : below)++;
        if (v > lowest && v < 6) betweenQueenAndLowest = true;
      }
    const std::string name = NameOfOwn(r.Own);
    const bool kq = name == "K Q 10" || name == "K Q 9" || name == "K Q 8";
    const bool one = (above >= 2 && aceOut && below >= 2) ||
                     (kq && card == lowest && aceOut && betweenQueenAndLowest);
    const int expected = r.OutMask == 0 ? 0 : one ? 1 : ScalePriority(r.OutMask, r.Card);
    if (expected != r.Priority) got.insert(DepartureOf(r));
  }
  const std::set<std::tuple<std::string, std::string, int>> listed = {
      {"K Q 10", "9 8", 4},       {"K Q 9", "A 10 8 7", 4},   {"K Q 8", "J 10 9 7", 2},
      {"K Q 8", "J 10 9", 3},     {"K Q 8", "J 9", 4},        {"K Q 8", "10 9", 4},
      {"K Q 7", "J 10 9 8", 5},   {"K J 9", "A 10 8 7", 1},   {"K J 9", "Q 10 8 7", 1},
      {"K J 9", "A 10", 2},       {"K J 8", "A 10 9 7", 1},   {"K J 8", "Q 10 9 7", 1},
      {"K J 8", "Q 7", 2},        {"K J 8", "10 9", 4},       {"K J 7", "A Q 10", 1},
      {"K J 7", "A Q 9", 1},      {"K 10 9", "A Q J 8 7", 3}, {"K 10 9", "A Q 8 7", 4},
      {"K 10 9", "A J 8 7", 4},   {"K 10 8", "A Q J 9", 1},   {"K 10 8", "A Q J 7", 1},
      {"K 10 8", "J 9 7", 1},     {"K 10 8", "Q 9", 1},       {"K 10 7", "A Q J 9", 1},
      {"K 10 7", "A Q J 8", 1},   {"K 8 7", "A Q J 10 9", 3}};
  std::set<std::tuple<std::string, std::string, int>> gotListed;
  for (const auto& [own, out, card, p] : got) gotListed.insert({own, out, p});
  EXPECT_EQ(gotListed.size(), 26u);
  EXPECT_EQ(gotListed, listed);
}
