// The bid limit of a computer seat. The hand is judged suit by suit from the
// holding table: the sum of the bidding estimates gives the level, the sum of
// the sure tricks tells whether the hand plays without trumps, and the misère
// risks whether it may try misère.
#include "players/ComputerBid.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/Rounding.h"
#include "rules/HoldingTable.h"

namespace {

// A sum of estimates to the nearest tenth of a trick, as a count of tenths.
int Tenths(TTrickMilli milli) { return RoundToInt(milli / 100.0L); }

// The strain of every level: no trump when every trick is a sure one, else the
// highest-ranking suit of four or more cards (three in a 3-3-3-1 hand).
int BidStrainOfHand(const TCardList& hand, bool allSure) {
  if (allSure) return StrainNoTrump;
  int maxLen = 0;
  for (int s = 1; s <= 4; ++s) maxLen = std::max<int>(maxLen, CountSuit36(hand, SuitChars[s]));
  // SuitChars runs hearts, diamonds, clubs, spades: the highest-ranking first.
  for (int s = 1; s <= 4; ++s) {
    const int len = CountSuit36(hand, SuitChars[s]);
    if (maxLen == 3 ? len == 3 : len >= 4) return StrainNoTrump - s;
  }
  return StrainSpades;  // unreachable for ten cards: some suit has three or more
}

// Cards in places 1..10 whose rank value is at least minValue.
int CountRanksFrom(const TCardList& hand, Byte minValue) {
  int n = 0;
  for (int i = 1; i <= 10; ++i) {
    const Byte v = CardValue(hand[i]);
    if (v != EmptyValue && v >= minValue) ++n;
  }
  return n;
}

// Some suit is nearly safe (risk at most 0.501) while the other three together
// carry at most 0.301. The risks carry two decimals and are compared unrounded.
bool MisereSafe(const std::array<TTrickMilli, 5>& risk) {
  const TTrickMilli total = risk[1] + risk[2] + risk[3] + risk[4];
  for (int x = 1; x <= 4; ++x)
    if (total - risk[x] <= 301 && risk[x] <= 501) return true;
  return false;
}

}  // namespace

TBidCode ChooseBid(const TCardList& hand, bool& extreme) {
  TTrickMilli bidSum = 0;
  TTrickMilli sureSum = 0;
  std::array<TTrickMilli, 5> risk{};
  for (int s = 1; s <= 4; ++s) {
    TSuitEstimates est;
    EvaluateSuit(hand, SuitChars[s], est);
    bidSum += est.BidTricks;
    sureSum += est.SureTricks;
    risk[s] = est.MisereRisk;
  }
  const int sb = Tenths(bidSum);
  const int ss = Tenths(sureSum);
  const bool allSure = std::abs(ss - sb) <= 1;
  const int strain = BidStrainOfHand(hand, allSure);

  TBidCode result = BidPass;
  if (sb >= 51 && sb <= 60) result = BidCode(6, StrainSpades);
  if (sb >= 60 && sb <= 89) result = BidCode(sb / 10, strain);
  if (MisereSafe(risk)) result = BidMisere;
  if (sb >= 90) result = BidCode(std::min(sb / 10, 10), strain);

  // A hand with no bid by its tricks may still open six spades on high cards.
  extreme = false;
  if (result == BidPass) {
    const int honours = CountRanksFrom(hand, RankValue(RankJack));
    const int ninesUp = CountRanksFrom(hand, RankValue(RankNine));
    if ((sb >= 44 && honours >= 7) || (sb >= 36 && honours >= 6) || (sb >= 35 && ninesUp >= 9)) {
      result = BidCode(6, StrainSpades);
      extreme = true;
    }
  }
  return result;
}
