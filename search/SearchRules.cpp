// The card finders and the root choice.
#include "search/SearchRules.h"

namespace {

// The suit at place 4 governs the trick whenever it is set; otherwise the suit at place 1 does.
char GoverningSuit(const TTableCards& table) {
  return table[4].Suit() != SuitNone ? table[4].Suit() : table[1].Suit();
}

// A hand with its values as the finders read it: places 1..Places of a
// compact hand (10) or of a hand list (12).
template <std::size_t N>
struct THandView {
  // Both arrays are read from index 1, so index 0 is never used, and Places must not exceed N-1.
  const std::array<TStr2, N>& Cards;
  const std::array<Byte, N>& Values;
  int Places;
};

// Gives 0 when the hand holds no card of the suit, so a void never counts as beating the trick's
// top.
template <std::size_t N>
Byte MaxOfSuit(const THandView<N>& hand, char suit) {
  Byte best = 0;
  for (int i = 1; i <= hand.Places; ++i)
    if (hand.Cards[i].Suit() == suit && hand.Values[i] > best) best = hand.Values[i];
  return best;
}

// Gives 10 when the suit is absent, so HighestLosing finds no losing card unless the top is above
// 10.
template <std::size_t N>
Byte MinOfSuit(const THandView<N>& hand, char suit) {
  Byte best = 10;
  for (int i = 1; i <= hand.Places; ++i)
    if (hand.Cards[i].Suit() == suit && hand.Values[i] < best) best = hand.Values[i];
  return best;
}

// The card of the suit with the smallest value above `above` (first place on
// a tie); "##" when none.
template <std::size_t N>
TStr2 CheapestAbove(const THandView<N>& hand, char suit, int above) {
  TStr2 card = EmptyCard;
  int best = 100;
  // The strict comparison keeps the first place among cards of equal value.
  for (int i = 1; i <= hand.Places; ++i)
    if (hand.Cards[i].Suit() == suit && hand.Values[i] > above && hand.Values[i] < best) {
      best = hand.Values[i];
      card = hand.Cards[i];
    }
  return card;
}

// The card of the suit with the largest value below `below`; "##" when none.
template <std::size_t N>
TStr2 DearestBelow(const THandView<N>& hand, char suit, int below) {
  TStr2 card = EmptyCard;
  int best = -1;
  // As in CheapestAbove, the strict comparison keeps the first place on a tie.
  for (int i = 1; i <= hand.Places; ++i)
    if (hand.Cards[i].Suit() == suit && hand.Values[i] < below && hand.Values[i] > best) {
      best = hand.Values[i];
      card = hand.Cards[i];
    }
  return card;
}

template <std::size_t N>
bool HasSuit(const THandView<N>& hand, char suit) {
  for (int i = 1; i <= hand.Places; ++i)
    if (hand.Cards[i].Suit() == suit) return true;
  return false;
}

// Sets card to the cheapest card that would take the trick and returns true, or leaves "##" and
// returns false; a trump is considered only when the hand is void in the governing suit.
template <std::size_t N>
bool LowestWinning(const THandView<N>& hand, const TTableCards& table, char trump, TStr2& card,
                   const TTableValues& tableValues) {
  card = EmptyCard;
  const char g = GoverningSuit(table);
  const int top = TrickTopValue(table, tableValues);
  const bool noTrump = trump == SuitNone;
  const bool place1Trump = !noTrump && table[1].Suit() == trump;
  const bool place2Trump = !noTrump && table[2].Suit() == trump;
  // Following the governing suit wins only when no trump sits at place 1 or 2, unless there is no
  // trump or the governing suit is trump; e.g. top 5 and suit values 3, 7, 6 give the 6.
  if (MaxOfSuit(hand, g) > top && (noTrump || g == trump || (!place1Trump && !place2Trump))) {
    card = CheapestAbove(hand, g, top);
    return true;
  }
  // Reaching here, the hand either cannot beat the top in a suit it must follow, or has no trump
  // to play.
  if (noTrump || g == trump || HasSuit(hand, g)) return false;
  // Void in the governing suit with no trump at place 2: the cheapest trump of any value wins.
  if (!place2Trump) {
    if (!HasSuit(hand, trump)) return false;
    card = CheapestAbove(hand, trump, 0);
    return true;
  }
  // A trump at place 2 must be beaten by a higher trump.
  const int v2 = tableValues[2];
  if (MaxOfSuit(hand, trump) <= v2) return false;
  card = CheapestAbove(hand, trump, v2);
  return true;
}

template <std::size_t N>
bool HighestLosing(const THandView<N>& hand, const TTableCards& table, TStr2& card,
                   const TTableValues& tableValues) {
  card = EmptyCard;
  const char g = GoverningSuit(table);
  const int top = TrickTopValue(table, tableValues);
  // When no card of the governing suit is below the top, every card of that suit would equal or
  // beat it.
  if (MinOfSuit(hand, g) >= top) return false;
  card = DearestBelow(hand, g, top);
  return true;
}

}  // namespace

bool LowestWinningCard10(const TCardList10& hand, const TValueList10& values,
                         const TTableCards& table, char trump, TStr2& card,
                         const TTableValues& tableValues) {
  // The compact hand has 11 slots, with places 1..10 in use.
  return LowestWinning(THandView<11>{hand, values, 10}, table, trump, card, tableValues);
}

bool LowestWinningCard12(const TCardList& hand, const TValueList& values, const TTableCards& table,
                         char trump, TStr2& card, const TTableValues& tableValues) {
  // Only places 1..12 of the 65-slot list are read.
  return LowestWinning(THandView<65>{hand, values, 12}, table, trump, card, tableValues);
}

bool HighestLosingCard10(const TCardList10& hand, const TValueList10& values,
                         const TTableCards& table, TStr2& card, const TTableValues& tableValues) {
  return HighestLosing(THandView<11>{hand, values, 10}, table, card, tableValues);
}

bool HighestLosingCard12(const TCardList& hand, const TValueList& values, const TTableCards& table,
                         TStr2& card, const TTableValues& tableValues) {
  return HighestLosing(THandView<65>{hand, values, 12}, table, card, tableValues);
}

// Finds the leader among places 1..n-1 already played: the highest trump if any was played,
// otherwise the highest card of place 1's suit, with the first place winning ties. E.g. n=3, place
// 1 leads a 4 and place 2 trumps with a 2, giving 2. Returns 0 when nothing has been played.
Byte PartialTrickWinnerPos(const TTableCards& table, const TTableValues& tableValues, char trump,
                           Byte n) {
  if (n <= 1) return 0;
  Byte winner = 0;
  if (trump != SuitNone)
    for (Byte p = 1; p < n; ++p)
      if (table[p].Suit() == trump && (winner == 0 || tableValues[p] > tableValues[winner]))
        winner = p;
  if (winner != 0) return winner;
  const char led = table[1].Suit();
  for (Byte p = 1; p < n; ++p)
    if (table[p].Suit() == led && (winner == 0 || tableValues[p] > tableValues[winner]))
      winner = p;
  return winner;
}

namespace {

// Kinds of the root choice.
enum TRootKind { KindLowest = 1, KindHighest = 2, KindLowestFrom = 3, KindHighestTo = 4 };

// The first member of the set with value v, trying v from `from` to `to`.
Byte FirstWithValue(TPlaceSet set, const TValueList10& values, int from, int to) {
  // The loop stops at to+step, so both ends are tried, upward or downward; lower places win among
  // equal values.
  const int step = from <= to ? 1 : -1;
  for (int v = from; v != to + step; v += step)
    for (int p = 1; p <= 10; ++p)
      if (set.Has(p) && values[p] == v) return static_cast<Byte>(p);
  return 0;
}

// The first place of the set; 0 when it is empty.
Byte FirstPlace(TPlaceSet set) {
  // A 0 here makes ChooseAmongBest return 0 for an empty set.
  for (int p = 1; p <= 10; ++p)
    if (set.Has(p)) return static_cast<Byte>(p);
  return 0;
}

}  // namespace

// Picks one place from bestSet: the contract, the trick position and the declarer's position
// choose a kind and an optional bound card, then the set is scanned by value in that direction.
Byte ChooseAmongBest(TPlaceSet bestSet, const TSearchHand& mover, const TTableCards& table,
                     const TTableValues& tableValues, char trump, TBidCode contract, Byte trickPos,
                     Byte declarerPos) {
  const TCardList10& hand = mover.Cards;
  const TValueList10& handValues = mover.Values;
  int kind = KindLowest;
  TStr2 suggestion = EmptyCard;

  TStr2 w, h;
  const bool winning = LowestWinningCard10(hand, handValues, table, trump, w, tableValues);
  const bool losing = HighestLosingCard10(hand, handValues, table, h, tableValues);
  const bool holdsLed = SuitIn10(hand, table[1].Suit());
  // Maps declarerPos 2 and 3 to table places 1 and 2; any other position gives 0, which makes
  // declarerWinning false.
  const Byte declarerPlace = declarerPos == 2 ? 1 : declarerPos == 3 ? 2 : 0;
  const bool declarerWinning =
      declarerPlace != 0 &&
      PartialTrickWinnerPos(table, tableValues, trump, trickPos) == declarerPlace;

  auto take = [&](int k, TStr2 s = EmptyCard) {
    kind = k;
    suggestion = s;
  };

  // Outside misere, the lead takes the highest; later moves take the highest or the lowest winning
  // card only in the listed declarer cases, and otherwise go lowest.
  if (contract != BidMisere) {
    if (trickPos == 1) {
      take(KindHighest);
    } else if (trickPos == 2) {
      if (declarerPos == 1)
        winning ? take(KindHighest) : take(KindLowest);
      else if (declarerPos == 3)
        winning ? take(KindLowestFrom, w) : take(KindLowest);
      else
        take(KindLowest);
    } else {
      if (declarerPos == 1 || declarerWinning)
        winning ? take(KindLowestFrom, w) : take(KindLowest);
      else
        take(KindLowest);
    }
  } else {
    // In misere, the lead goes lowest; holding the led suit with a losing card h caps the scan at
    // h, and a bare KindLowestFrom acts as KindLowest.
    if (trickPos == 1) {
      take(KindLowest);
    } else if (trickPos == 2) {
      if (holdsLed && losing)
        take(KindHighestTo, h);
      else if (holdsLed)
        take(KindLowestFrom);
      else
        take(KindHighest);
    } else {
      if ((declarerPos == 1 || declarerWinning) && holdsLed && losing)
        take(KindHighestTo, h);
      else
        take(KindHighest);
    }
  }

  // Without a suggested card r is 1, so KindLowestFrom scans from value 1 and KindHighestTo tries
  // only value 1.
  const int r = suggestion.IsEmpty() ? 1 : CardValue(suggestion);
  Byte pick = 0;
  switch (kind) {
    // Example: bestSet {2,5} with values 6 and 3 tries v=1, 2, 3 and returns place 5.
    case KindLowest: pick = FirstWithValue(bestSet, handValues, 1, 8); break;
    case KindHighest: pick = FirstWithValue(bestSet, handValues, 8, 1); break;
    case KindLowestFrom: pick = FirstWithValue(bestSet, handValues, r, 8); break;
    case KindHighestTo: pick = FirstWithValue(bestSet, handValues, r, 1); break;
  }
  // Falls back to the first place when no member's value lies in the scanned range.
  return pick != 0 ? pick : FirstPlace(bestSet);
}
