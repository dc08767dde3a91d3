// The play search written the plain way: every node copies its hands and its
// table, the memo is a list per card count scanned from its first entry. It
// exists to prove the fast search equal: the same card, the same best set,
// the same trick counts and the same number of nodes.
#pragma once

#include <cstdint>
#include <vector>

#include "search/PlaySearch.h"

struct TReferenceResult {
  Byte Place = 0;
  Byte DeclarerTricks = 0;
  Byte DefenderTricks = 0;
  TPlaceSet BestSet;
  uint64_t Nodes = 0;
  std::array<std::vector<THash>, HashLastCards + 1> HashTab;  // as stored, per card count
};

// The same arguments as SolvePlay; declarerTricks / defenderTricks start as
// given (a node that returns without writing leaves them).
TReferenceResult ReferenceSolvePlay(const TCardList10& hand, const TCardList10& nextHand,
                                    const TCardList10& thirdHand, const TValueList10& handValues,
                                    const TValueList10& nextValues,
                                    const TValueList10& thirdValues, const TTableCards& table,
                                    const TTableValues& tableValues, char trump,
                                    Byte declarerTricks, Byte defenderTricks, Byte trickPos,
                                    TBidCode contract, Byte declarerPos, bool useMemo,
                                    bool restrict, Byte trickNo);
