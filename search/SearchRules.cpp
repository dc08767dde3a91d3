// The card finders, the search restrictions and the root choice.
#include "search/SearchRules.h"

namespace {

char GoverningSuit(const TTableCards& table) {
  return table[4].Suit() != SuitNone ? table[4].Suit() : table[1].Suit();
}

template <std::size_t N>
Byte MaxOfSuit(const std::array<TStr2, N>& hand, const std::array<Byte, N>& values, char suit,
               int places) {
  Byte best = 0;
  for (int i = 1; i <= places; ++i)
    if (hand[i].Suit() == suit && values[i] > best) best = values[i];
  return best;
}

template <std::size_t N>
Byte MinOfSuit(const std::array<TStr2, N>& hand, const std::array<Byte, N>& values, char suit,
               int places) {
  Byte best = 10;
  for (int i = 1; i <= places; ++i)
    if (hand[i].Suit() == suit && values[i] < best) best = values[i];
  return best;
}

// The card of the suit with the smallest value above `above` (first place on
// a tie); "##" when none.
template <std::size_t N>
TStr2 CheapestAbove(const std::array<TStr2, N>& hand, const std::array<Byte, N>& values,
                    char suit, int above, int places) {
  TStr2 card = EmptyCard;
  int best = 100;
  for (int i = 1; i <= places; ++i)
    if (hand[i].Suit() == suit && values[i] > above && values[i] < best) {
      best = values[i];
      card = hand[i];
    }
  return card;
}

// The card of the suit with the largest value below `below`; "##" when none.
template <std::size_t N>
TStr2 DearestBelow(const std::array<TStr2, N>& hand, const std::array<Byte, N>& values,
                   char suit, int below, int places) {
  TStr2 card = EmptyCard;
  int best = -1;
  for (int i = 1; i <= places; ++i)
    if (hand[i].Suit() == suit && values[i] < below && values[i] > best) {
      best = values[i];
      card = hand[i];
    }
  return card;
}

template <std::size_t N>
bool HasSuit(const std::array<TStr2, N>& hand, char suit, int places) {
  for (int i = 1; i <= places; ++i)
    if (hand[i].Suit() == suit) return true;
  return false;
}

template <std::size_t N>
bool LowestWinning(const std::array<TStr2, N>& hand, const std::array<Byte, N>& values,
                   int places, const TTableCards& table, char trump, TStr2& card,
                   const TTableValues& tableValues) {
  card = EmptyCard;
  const char g = GoverningSuit(table);
  const int top = TrickTopValue(table, tableValues);
  const bool noTrump = trump == SuitNone;
  const bool place1Trump = !noTrump && table[1].Suit() == trump;
  const bool place2Trump = !noTrump && table[2].Suit() == trump;
  if (MaxOfSuit(hand, values, g, places) > top &&
      (noTrump || g == trump || (!place1Trump && !place2Trump))) {
    card = CheapestAbove(hand, values, g, top, places);
    return true;
  }
  if (noTrump || g == trump || HasSuit(hand, g, places)) return false;
  if (!place2Trump) {
    if (!HasSuit(hand, trump, places)) return false;
    card = CheapestAbove(hand, values, trump, 0, places);
    return true;
  }
  const int v2 = tableValues[2];
  if (MaxOfSuit(hand, values, trump, places) <= v2) return false;
  card = CheapestAbove(hand, values, trump, v2, places);
  return true;
}

template <std::size_t N>
bool HighestLosing(const std::array<TStr2, N>& hand, const std::array<Byte, N>& values,
                   int places, const TTableCards& table, TStr2& card,
                   const TTableValues& tableValues) {
  card = EmptyCard;
  const char g = GoverningSuit(table);
  const int top = TrickTopValue(table, tableValues);
  if (MinOfSuit(hand, values, g, places) >= top) return false;
  card = DearestBelow(hand, values, g, top, places);
  return true;
}

}  // namespace

bool LowestWinningCard10(const TCardList10& hand, const TValueList10& values,
                         const TTableCards& table, char trump, TStr2& card,
                         const TTableValues& tableValues) {
  return LowestWinning(hand, values, 10, table, trump, card, tableValues);
}

bool LowestWinningCard12(const TCardList& hand, const TValueList& values, const TTableCards& table,
                         char trump, TStr2& card, const TTableValues& tableValues) {
  return LowestWinning(hand, values, 12, table, trump, card, tableValues);
}

bool HighestLosingCard10(const TCardList10& hand, const TValueList10& values,
                         const TTableCards& table, TStr2& card, const TTableValues& tableValues) {
  return HighestLosing(hand, values, 10, table, card, tableValues);
}

bool HighestLosingCard12(const TCardList& hand, const TValueList& values, const TTableCards& table,
                         TStr2& card, const TTableValues& tableValues) {
  return HighestLosing(hand, values, 12, table, card, tableValues);
}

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
  const int step = from <= to ? 1 : -1;
  for (int v = from; v != to + step; v += step)
    for (int p = 1; p <= 10; ++p)
      if (set.Has(p) && values[p] == v) return static_cast<Byte>(p);
  return 0;
}

}  // namespace

Byte ChooseAmongBest(TPlaceSet bestSet, Byte chosen, const TCardList10& hand,
                     const TValueList10& handValues, const TTableCards& table,
                     const TTableValues& tableValues, char trump, TBidCode contract, Byte trickPos,
                     Byte declarerPos) {
  int kind = KindLowest;
  TStr2 suggestion = EmptyCard;

  TStr2 w, h;
  const bool winning = LowestWinningCard10(hand, handValues, table, trump, w, tableValues);
  const bool losing = HighestLosingCard10(hand, handValues, table, h, tableValues);
  const bool holdsLed = SuitIn10(hand, table[1].Suit());
  const Byte declarerPlace = declarerPos == 2 ? 1 : declarerPos == 3 ? 2 : 0;
  const bool declarerWinning =
      declarerPlace != 0 &&
      PartialTrickWinnerPos(table, tableValues, trump, trickPos) == declarerPlace;

  auto take = [&](int k, TStr2 s = EmptyCard) {
    kind = k;
    suggestion = s;
  };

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

  const int r = suggestion.IsEmpty() ? 1 : CardValue(suggestion);
  Byte pick = 0;
  switch (kind) {
    case KindLowest: pick = FirstWithValue(bestSet, handValues, 1, 8); break;
    case KindHighest: pick = FirstWithValue(bestSet, handValues, 8, 1); break;
    case KindLowestFrom: pick = FirstWithValue(bestSet, handValues, r, 8); break;
    case KindHighestTo: pick = FirstWithValue(bestSet, handValues, r, 1); break;
  }
  return pick != 0 ? pick : chosen;
}
