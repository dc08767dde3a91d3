// The worth of one suit holding. Every one of the 256 sets of ranks a hand can
// hold in a suit has a fixed number (its holding index) and five estimates,
// which the computer players add up over the four suits to bid, choose the
// contract and discard, and decide on whist. The all-pass card rules are keyed
// by the index, so the numbering is fixed for good.
//
// The estimates are kept in thousandths of a trick, as whole numbers: the
// table's finest steps are thousandths, and the rules that build on it compare
// sums and differences at fixed thresholds, which must come out exactly
// (6.5 tricks is 6500).
#pragma once

#include <array>
#include <cstdint>

#include "rules/Cards.h"

// Thousandths of a trick.
using TTrickMilli = int32_t;

struct TSuitEstimates {
  TTrickMilli BidTricks = 0;    // to its owner as declarer, when bidding
  TTrickMilli PlayTricks = 0;   // once the contract is named; spot cards break ties
  TTrickMilli MisereRisk = 0;   // about the tricks it may be forced to take in misère
  TTrickMilli WhistTricks = 0;  // to a defender
  TTrickMilli SureTricks = 0;   // from the top without giving up the lead

  friend bool operator==(const TSuitEstimates&, const TSuitEstimates&) = default;
};

struct THoldingRow {
  int Index = 0;              // 1..256
  Byte Mask = 0;              // the ranks held: ace 128, king 64, ..., eight 2, seven 1
  const char* Name = "";      // the ranks from high to low as "AKQJT987", "-" for the void
  TSuitEstimates Estimates;
};

inline constexpr int HoldingVoid = 256;

// The 256 holdings in index order; row 0 is unused.
extern const std::array<THoldingRow, 257> HoldingTable;

// The bit of a rank character in a holding mask; 0 for anything else.
constexpr Byte RankBit(char rank) {
  const Byte v = RankValue(rank);
  return v == 0 ? 0 : static_cast<Byte>(1u << (v - 1));
}

// The holding index by its numbering rule: groups by size, largest first;
// five or more cards by rising mask, four or fewer by falling mask.
int HoldingIndexFromMask(Byte mask);

// The ranks held in a suit in places 1..36 of a list. A place whose first byte
// is not a rank adds nothing.
Byte SuitRankMask(const TCardList& list, char suit);

// The holding of a suit in places 1..36 of a list: its index, and its row's
// estimates in est.
int EvaluateSuit(const TCardList& list, char suit, TSuitEstimates& est);
int EvaluateSuit(const TCardList& list, char suit);
