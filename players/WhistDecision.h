// Whether a computer defender whists against the declared contract.
#pragma once

#include "rules/Cards.h"
#include "rules/GameState.h"

// True to whist against contract (a level bid, 1..15 or 17..26; false for any
// other code). hand: the seat's ten cards; trump: the contract's trump suit,
// SuitNone without trumps. otherSpoke: 1 when the other defender has decided
// already, otherWhist its flag then (1 whists). humanDeclares: the local
// player (seat 3) declares. Pure.
bool DecideWhist(Byte otherWhist, Byte otherSpoke, TBidCode contract, const TCardList& hand,
                 char trump, bool humanDeclares);
