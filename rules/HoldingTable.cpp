// The holding table and its lookups.
#include "rules/HoldingTable.h"

#include <bit>

const std::array<THoldingRow, 257> HoldingTable = {{
#include "rules/HoldingTableData.inc"
}};

namespace {

// The row of each mask, found from the table's own mask column so that a
// fault in the data shows up against the numbering rule in the tests.
std::array<int, 256> MakeRowOfMask() {
  std::array<int, 256> rows{};
  for (int i = 1; i <= 256; ++i) rows[HoldingTable[i].Mask] = i;
  return rows;
}

const std::array<int, 256> RowOfMask = MakeRowOfMask();

}  // namespace

int HoldingIndexFromMask(Byte mask) {
  const int size = std::popcount(mask);
  int index = 1;
  for (int m = 0; m < 256; ++m) {
    const int msize = std::popcount(static_cast<unsigned>(m));
    if (msize > size) {
      ++index;  // larger groups come first
    } else if (msize == size) {
      // Five or more cards count up by mask, four or fewer count down.
      if (size >= 5 ? m < mask : m > mask) ++index;
    }
  }
  return index;
}

Byte SuitRankMask(const TCardList& list, char suit) {
  Byte mask = 0;
  for (int i = 1; i <= 36; ++i)
    if (list[i].Suit() == suit) mask |= RankBit(list[i].Rank());
  return mask;
}

int EvaluateSuit(const TCardList& list, char suit, TSuitEstimates& est) {
  const THoldingRow& row = HoldingTable[RowOfMask[SuitRankMask(list, suit)]];
  est = row.Estimates;
  return row.Index;
}

int EvaluateSuit(const TCardList& list, char suit) {
  return RowOfMask[SuitRankMask(list, suit)];
}
