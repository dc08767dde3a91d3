// A computer declarer after the talon: which two of its twelve cards to lay
// away and which contract to name. Every way of laying away two cards is
// tried and the ten cards left are valued; the best pair wins.
#pragma once

#include "rules/Cards.h"
#include "rules/GameState.h"
#include "rules/HoldingTable.h"

// The k-th pair of hand places 1..12, in the order (1,2), (1,3), ..., (1,12),
// (2,3), ..., (11,12): k = 1..66. k = 0 gives (0, 0); any other k leaves both
// outputs as they were.
void DiscardPair(Byte k, Byte& first, Byte& second);

// The contract that ten cards (places 1..10) support, never below minBid (the
// winning bid, 1..15 or 17..26), written to contract; returns what it is
// worth: the sure tricks for no trump, else the play tricks (thousandths).
// declarerLeads: the declarer leads to the first trick. Pure.
TTrickMilli ChooseContract(const TCardList& cards, const TValueList& values, bool declarerLeads,
                           TBidCode minBid, TBidCode& contract);

// The two places (pick1 < pick2) of twelve cards (places 1..12) to lay away.
// On entry contract is the winning bid, 16 for misère; except in misère it is
// replaced by the contract to name. Misère keeps the pair that leaves the
// least misère risk, any other bid the pair whose contract is worth most; of
// equal pairs the first. Returns that best value (thousandths). When no pair
// beats the start value (10 tricks of risk in misère, 0 otherwise) the first
// pair (1, 2) is kept, with its own contract. Pure.
TTrickMilli ChooseDiscard(const TCardList& cards, const TValueList& values, bool declarerLeads,
                          TBidCode& contract, Byte& pick1, Byte& pick2);
