// Card-play judgement beneath the play search: the set of hand places and
// the hand it takes, the two card finders (the cheapest card that wins the
// trick, the highest card that stays under it) and the choice of one card
// among the root cards the search found equally good. The finders also serve
// the rule-based moves (players/). The restrictions the search applies in
// the first tricks are its own (PlaySolver.h).
#pragma once

#include <cstdint>

#include "rules/Cards.h"
#include "rules/GameState.h"

// A set of hand places 1..10 (bit p for place p).
struct TPlaceSet {
  uint16_t Bits = 0;

  constexpr bool Has(int place) const { return (Bits >> place) & 1u; }
  constexpr void Add(int place) { Bits = static_cast<uint16_t>(Bits | (1u << place)); }
  constexpr void Remove(int place) { Bits = static_cast<uint16_t>(Bits & ~(1u << place)); }
  constexpr bool Empty() const { return Bits == 0; }
  constexpr void Clear() { Bits = 0; }
  friend constexpr bool operator==(TPlaceSet, TPlaceSet) = default;
};

// Every place 1..10.
inline constexpr TPlaceSet AllPlaces{0x7FE};

// One hand as the search takes it: places 1..10, sorted by suit with rising
// values, empty places "##" / 99.
struct TSearchHand {
  TCardList10 Cards;
  TValueList10 Values = EmptyValues<11>();
};

// ---- Card finders ---------------------------------------------------------------
// The governing suit is the suit of table place 4 when it holds a card (a
// turned talon card of an all-pass deal), else the suit of place 1. The
// finders serve the second and third card of a trick, so place 3 is empty
// where they are asked. The "10" forms scan places 1..10 of the search's compact
// hand, the "12" forms places 1..12 of a hand list. Card is "##" when nothing
// is found.

bool LowestWinningCard10(const TCardList10& hand, const TValueList10& values,
                         const TTableCards& table, char trump, TStr2& card,
                         const TTableValues& tableValues);
bool LowestWinningCard12(const TCardList& hand, const TValueList& values, const TTableCards& table,
                         char trump, TStr2& card, const TTableValues& tableValues);
bool HighestLosingCard10(const TCardList10& hand, const TValueList10& values,
                         const TTableCards& table, TStr2& card, const TTableValues& tableValues);
bool HighestLosingCard12(const TCardList& hand, const TValueList& values, const TTableCards& table,
                         TStr2& card, const TTableValues& tableValues);

// The place 1..n-1 of the card that wins the unfinished trick so far: the
// highest trump, else the highest card of the suit of place 1; 0 when n <= 1.
Byte PartialTrickWinnerPos(const TTableCards& table, const TTableValues& tableValues, char trump,
                           Byte n);

// ---- Root choice -------------------------------------------------------------------

// Among the equally good root places bestSet of the mover's hand, the card
// the situation calls for: the lowest or highest card, or the lowest at or
// above (highest at or below) a suggested winning or losing card, values
// compared across suits. Returns the place to play: the first place of
// bestSet when no member matches (0 when bestSet is empty).
Byte ChooseAmongBest(TPlaceSet bestSet, const TSearchHand& mover, const TTableCards& table,
                     const TTableValues& tableValues, char trump, TBidCode contract, Byte trickPos,
                     Byte declarerPos);
