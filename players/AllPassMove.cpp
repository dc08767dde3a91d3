// The all-pass card choice: the rule table first where it decides, then the
// fallbacks.
#include "players/AllPassMove.h"

#include <algorithm>
#include <vector>

#include "players/HeuristicMove.h"
#include "rules/Conventions.h"
#include "search/SearchRules.h"

namespace {

// For each suit in order, the lowest card of the last suit the hand holds.
TStr2 LowestOfLastSuit(const TCardList& hand, const TValueList& values) {
  // Each suit the hand holds overwrites card in turn, so the result is the lowest card of the last
  // held suit in SuitChars order; a hand with no cards leaves EmptyCard.
  TStr2 card = EmptyCard;
  for (int s = 1; s <= 4; ++s)
    if (SuitIn12(hand, SuitChars[s])) card = LowestOfSuit(hand, values, SuitChars[s]);
  return card;
}

}  // namespace

Byte ChooseAllPassCard(Byte seat, Byte trickPos, Byte trickNo, const TCardList& hand,
                       const TValueList& handValues, const TTableCards& table,
                       const TTableValues& tableValues, const TGuessCandidates& nextGuesses,
                       const TGuessCandidates& thirdGuesses, const TCardList& gone,
                       const TDiscardGuessList& guesses, Byte ownTricks, Byte nextTricks,
                       Byte thirdTricks, TBidCode contract, TSeatRole ownRole, TSeatRole nextRole,
                       TSeatRole thirdRole, TRaspRule rule) {
  const bool talonLeads = trickNo <= 2 && Conv().RaspOpenTalon == 1;
  const char g = talonLeads ? table[4].Suit() : table[1].Suit();
  const bool holdsG = SuitIn12(hand, g);
  // The rule table is called only on the branches below that ask for it, and at most once on each.
  auto rules = [&] { return rule(hand, table, tableValues, gone); };

  TStr2 card = EmptyCard;
  // When this seat plays first, the rule table chooses first. If it does not, in a talon-led trick
  // the seat follows the talon's suit low or throws away; otherwise it leads a card that an
  // outstanding card beats, else the lowest card of its last held suit.
  if (trickPos == 1) {
    card = rules();
    if (card.IsEmpty()) {
      if (talonLeads) {
        if (holdsG)
          card = LowestOfSuit(hand, handValues, g);
        else
          ChooseThrowAway(hand, handValues, gone, card);
      } else {
        LowestBeatableCard(hand, handValues, gone, card);
        if (card.IsEmpty()) card = LowestOfLastSuit(hand, handValues);
      }
    }
  } else if (!holdsG) {
    ChooseThrowAway(hand, handValues, gone, card);
  } else {
    TStr2 under, over;
    const bool canStayUnder = HighestLosingCard12(hand, handValues, table, under, tableValues);
    const bool canWin = LowestWinningCard12(hand, handValues, table, SuitNone, over, tableValues);
    // No card of the suit stays under, so whatever is played takes the trick: the rule table may
    // choose in second place, else the highest card of the suit is shed.
    if (!canStayUnder) {
      if (trickPos == 2) card = rules();
      if (card.IsEmpty()) card = HighestOfSuit(hand, handValues, g);
    } else if (!canWin) {
      // Every held card of the suit loses here, so the highest one is shed.
      card = HighestOfSuit(hand, handValues, g);
    } else {
      // Both are possible: the rule table decides, else the highest card that still loses.
      card = rules();
      if (card.IsEmpty()) card = under;
    }
  }
  return CardIndex10(card, hand);
}

void LowestBeatableCard(const TCardList& hand, const TValueList& handValues, const TCardList& gone,
                        TStr2& card) {
  for (int v = 1; v <= 8; ++v)
    for (int i = 1; i <= 12; ++i)
      if (handValues[i] == v && !hand[i].IsEmpty() && HigherCardOutstanding(hand[i], hand, gone)) {
        card = hand[i];
        return;
      }
  card = EmptyCard;
}

void ChooseThrowAway(const TCardList& hand, const TValueList& handValues, const TCardList& gone,
                     TStr2& card) {
  // A score is the fraction Num / Den, compared exactly.
  int bestSuit = 0;
  // The start of -10 lies below every score that reaches the comparison, since num is positive
  // there.
  long bestNum = -10, bestDen = 1;
  for (int s = 1; s <= 4; ++s) {
    const char suit = SuitChars[s];
    std::vector<int> own, out;
    for (int i = 1; i <= 12; ++i)
      if (hand[i].Suit() == suit && !hand[i].IsEmpty()) own.push_back(handValues[i]);
    std::sort(own.begin(), own.end());
    for (int v = 1; v <= 8; ++v) {
      const TStr2 c(RankChars[v], suit);
      if (!CardIn12(hand, c) && !CardIn32(gone, c)) out.push_back(v);
    }
    const int q = static_cast<int>(own.size());
    const int r = static_cast<int>(out.size());
    if (q == 0 || r == 0) continue;  // scores 2 and 0 never count
    const int m = std::min(q, r);
    auto pairsAbove = [&](const std::vector<int>& mine) {
      long n = 0;
      for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) n += mine[i] > out[j];
      return n;
    };
    std::vector<int> without = own;
    // Zero lies below every value out, so num counts the cards out that the top card beats, and it
    // is zero unless the top card is among the first m (q <= r). Example: own 3,7 and out 1,5,6
    // give m 2 and num 3 minus 1, so the score is 2/4.
    without[q - 1] = 0;
    const long num = pairsAbove(own) - pairsAbove(without);
    const long den = long{m} * m;
    if (num == 0) continue;
    // Cross-multiplying is exact because both denominators are positive; a tie keeps the earlier
    // suit.
    if (num * bestDen > bestNum * den) {
      bestSuit = s;
      bestNum = num;
      bestDen = den;
    }
  }
  if (bestSuit != 0) {
    card = HighestOfSuit(hand, handValues, SuitChars[bestSuit]);
    return;
  }
  // No suit scored, so the highest card by value is thrown, the first place among equals.
  for (int v = 8; v >= 1; --v)
    for (int i = 1; i <= 12; ++i)
      if (handValues[i] == v && !hand[i].IsEmpty()) {
        card = hand[i];
        return;
      }
  card = EmptyCard;
}
