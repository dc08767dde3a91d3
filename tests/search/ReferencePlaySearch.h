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
  Byte DeclarerTricks = NoResult;
  Byte DefenderTricks = NoResult;
  TPlaceSet BestSet;
  uint64_t Nodes = 0;
  std::array<std::vector<THash>, HashLastCards + 1> HashTab;  // as stored, per card count
};

// The same request as SolvePlay takes (its time limit aside: the plain form
// is never timed); the tricks stay NoResult where the root writes none.
TReferenceResult ReferenceSolvePlay(const TSearchRequest& request);
