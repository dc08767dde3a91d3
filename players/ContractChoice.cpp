// The discard and the contract of a computer declarer.
#include "players/ContractChoice.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// Suit index i of SuitChars (hearts, diamonds, clubs, spades) as a strain.
constexpr int StrainOfSuitIndex(int i) { return StrainNoTrump - i; }

constexpr bool IsNoTrumpCode(TBidCode code) { return BidStrain(code) == StrainNoTrump; }

// The suit index of the trump among the longest suits; 0 for no trump.
int PickTrump(const std::array<int, 5>& len, const std::array<int, 5>& valueSum, bool noTrumpOk) {
  const int maxLen = *std::max_element(len.begin() + 1, len.end());
  int tied = 0;
  for (int s = 1; s <= 4; ++s) tied += len[s] == maxLen;
  if (maxLen == 3 && noTrumpOk) return 0;
  int best = 0;
  for (int s = 1; s <= 4; ++s) {
    if (len[s] != maxLen) continue;
    // Of two longest suits the earlier wins a tie of values, of three the later.
    if (best == 0 || valueSum[s] > valueSum[best] || (tied >= 3 && valueSum[s] == valueSum[best]))
      best = s;
  }
  return best;
}

// The code of a strain at the lowest level not below minBid.
TBidCode RaiseInStrain(int strain, TBidCode minBid) {
  for (int level = 6; level <= 10; ++level)
    if (BidCode(level, strain) >= minBid) return BidCode(level, strain);
  return BidCode(10, strain);
}

}  // namespace

void DiscardPair(Byte k, Byte& first, Byte& second) {
  if (k == 0) {
    first = 0;
    second = 0;
    return;
  }
  if (k > 66) return;
  int n = k;
  for (Byte i = 1; i <= 11; ++i) {
    const int pairsFromI = 12 - i;
    if (n <= pairsFromI) {
      first = i;
      second = static_cast<Byte>(i + n);
      return;
    }
    n -= pairsFromI;
  }
}

TTrickMilli ChooseContract(const TCardList& cards, const TValueList& values, bool declarerLeads,
                           TBidCode minBid, TBidCode& contract) {
  // Indices follow SuitChars: 1 hearts, 2 diamonds, 3 clubs, 4 spades.
  std::array<int, 5> len{};
  std::array<int, 5> valueSum{};
  TTrickMilli playSum = 0;
  TTrickMilli sureSum = 0;
  for (int s = 1; s <= 4; ++s) {
    len[s] = CountSuit36(cards, SuitChars[s]);
    for (int i = 1; i <= 10; ++i)
      if (cards[i].Suit() == SuitChars[s]) valueSum[s] += values[i];
    TSuitEstimates est;
    EvaluateSuit(cards, SuitChars[s], est);
    playSum += est.PlayTricks;
    sureSum += est.SureTricks;
  }
  int aces = 0;
  for (int i = 1; i <= 10; ++i) aces += cards[i].Rank() == RankAce && IsSuitChar(cards[i].Suit());
  const bool noTrumpOk = std::abs(sureSum - playSum) <= 200 && (declarerLeads || aces == 4);

  const int trump = PickTrump(len, valueSum, noTrumpOk);
  const int strain = trump == 0 ? StrainNoTrump : StrainOfSuitIndex(trump);
  const TTrickMilli levelSum = strain == StrainNoTrump ? sureSum : playSum;
  const int level = std::clamp(levelSum / 1000, 6, 10);
  TBidCode c = BidCode(level, strain);

  if (c < minBid) {
    // Switch strain at the level of the bid: a side suit of four or five
    // cards ranking with the bid, else no trump when the hand allows it.
    const int bidLevel = BidLevel(minBid);
    const int bidStrain = BidStrain(minBid);
    if (bidLevel != 0 && bidStrain != StrainSpades) {
      bool allShort = true;
      for (int s = 3; s >= 1; --s) {  // clubs, diamonds, hearts
        if (StrainOfSuitIndex(s) < bidStrain) continue;
        if (len[s] == 4 || len[s] == 5) c = BidCode(bidLevel, StrainOfSuitIndex(s));
        if (len[s] > 3) allShort = false;
      }
      if (allShort && noTrumpOk) c = BidCode(bidLevel, StrainNoTrump);
    }
  }
  if (c < minBid) {
    switch (minBid) {
      case BidCode(10, StrainClubs): {
        // The longest of clubs, diamonds, hearts; a tie goes to the later.
        int best = 3;
        for (int s = 2; s >= 1; --s)
          if (len[s] >= len[best]) best = s;
        c = BidCode(10, StrainOfSuitIndex(best));
        break;
      }
      case BidCode(10, StrainDiamonds):
        c = BidCode(10, len[1] >= len[2] ? StrainHearts : StrainDiamonds);
        break;
      case BidCode(10, StrainHearts): c = BidCode(10, StrainHearts); break;
      case BidCode(10, StrainNoTrump): c = BidCode(10, StrainNoTrump); break;
      default: c = RaiseInStrain(BidStrain(c), minBid); break;
    }
  }
  contract = c;
  return IsNoTrumpCode(c) ? sureSum : playSum;
}

TTrickMilli ChooseDiscard(const TCardList& cards, const TValueList& values, bool declarerLeads,
                          TBidCode& contract, Byte& pick1, Byte& pick2) {
  const bool misere = contract == BidMisere;
  const TBidCode minBid = contract;
  // The first pair stands until a pair beats the start value, so the result
  // always names two real places.
  Byte bestK = 1;
  TTrickMilli best = misere ? 10000 : 0;
  TBidCode bestContract = minBid;
  for (Byte k = 1; k <= 66; ++k) {
    Byte i = 0;
    Byte j = 0;
    DiscardPair(k, i, j);
    TCardList rest = cards;
    TValueList restValues = values;
    rest[i] = EmptyCard;
    rest[j] = EmptyCard;
    restValues[i] = EmptyValue;
    restValues[j] = EmptyValue;
    SortHand12(rest, restValues, SuitNone);

    TTrickMilli value = 0;
    TBidCode contractK = minBid;
    if (misere) {
      for (int s = 1; s <= 4; ++s) {
        TSuitEstimates est;
        EvaluateSuit(rest, SuitChars[s], est);
        value += est.MisereRisk;
      }
    } else {
      value = ChooseContract(rest, restValues, declarerLeads, minBid, contractK);
    }
    if (k == 1) bestContract = contractK;
    if (misere ? value < best : value > best) {
      best = value;
      bestK = k;
      bestContract = contractK;
    }
  }
  DiscardPair(bestK, pick1, pick2);
  if (!misere) contract = bestContract;
  return best;
}
