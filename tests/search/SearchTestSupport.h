// Positions for the play search tests: random endings dealt from the one
// random generator, a position written in ASCII card names, and a plain
// minimax over card sets that knows nothing of the search's shortcuts.
#pragma once

#include <array>
#include <string>

#include "search/PlaySearch.h"
#include "tests/search/ResultRow.h"

struct TSearchPosition {
  std::array<TCardList10, 3> Hands;  // the mover, the next seat, the third seat
  std::array<TValueList10, 3> Values;
  TTableCards Table;
  TTableValues TableValues = EmptyValues<5>();
  char Trump = SuitNone;
  TBidCode Contract = 1;
  Byte TrickPos = 1;
  Byte DeclarerPos = 1;

  std::string Describe() const;
};

// A compact hand from ASCII names ("As Ks 7h"), in the order given.
TCardList10 Hand10(const char* cards);

// A position from ASCII hands; table cards in play order.
TSearchPosition MakePosition(const char* hand, const char* next, const char* third,
                             const char* table, char trump, TBidCode contract, Byte declarerPos);

// A random ending: each seat holds handSize cards at the start of the trick,
// sorted by suit with rising values; the seats before the mover have played
// random legal cards. leaveGaps: their played cards leave "##" in their place
// instead of closing up. Misère has no trump; a contract has a random trump
// or none.
TSearchPosition RandomPosition(int handSize, bool misere, bool leaveGaps);

// The declarer's tricks from the current trick on, under best play by both
// sides, if the mover plays place i (for every legal place; NoResult for the
// others).
TResultRow TrueValues(const TSearchPosition& position);

// The search's request for a position with the switches given (a timed
// search gets the move driver's time limit).
TSearchRequest RequestOf(const TSearchPosition& p, bool useMemo, bool restrict, Byte trickNo,
                         bool useClock = false);

// The fast search on a position.
TSearchResult RunFast(TSearchContext& context, const TSearchPosition& p, bool useMemo,
                      bool restrict, Byte trickNo, bool useClock = false);
