// The search restrictions written out on card lists, for the plain form of
// the play search that the tests hold the program's search to.
#pragma once

#include "search/SearchRules.h"

// ---- Restrictions ------------------------------------------------------------------

// The places of the mover's hand that the restrictions leave for a search
// node (every place when none applies): a misère defender on lead leads only
// suits the declarer holds; a contract defender who cannot beat the trick
// and whose partner cannot either plays only its lowest card of the led suit;
// a contract defender with neither the led suit nor a trump throws only the
// first card of a suit (a place whose place before holds the same suit stays
// out, a gap left by a played card included). declarerPos: 1 the mover, 2
// the next seat, 3 the third seat.
TPlaceSet SearchRestrictions(const TCardList10& hand, const TValueList10& handValues,
                             const TCardList10& nextHand, const TValueList10& nextValues,
                             const TCardList10& thirdHand, const TTableCards& table,
                             const TTableValues& tableValues, char trump, TBidCode contract,
                             Byte trickPos, Byte declarerPos);
