// The bidding of a deal (phases 1..3), one step per seat, and the visible
// names of the bids. Part of the deal flow (NewDeal.h says what it is).
#pragma once

#include <cstdint>

#include "base/Text1251.h"
#include "deal/StepSource.h"
#include "rules/BidRules.h"
#include "rules/GameState.h"

// The name of a bid code in the current language; a code above 26 leaves
// text as it was.
void ContractName(TBidCode code, UText& text);
UText ContractName(TBidCode code);

// The bidding step of seat (phases 1..3), whoever took it: seat says code
// (BidPass for a pass), the code already chosen (by the computer seat, the
// bidding dialog, or a peer's copy). The bid announced in the seat's bubble
// with its sound, the seat's bidding state, and the next bidding phase, or
// the end of the bidding: phase 4 or 5 with a declarer, 14 for an all-pass
// deal. A player's numbered bid bars his misère for the rest of the deal
// (TorgNumberBid), and under the holding rule a bid that passed over an
// open lower code (SkipsOpenBid) is not held. For a peer's step the host
// first works out its computer seats' bid limits: the first bid of a deal
// may come from a client before the host has taken any step of its own.
void TakeBid(TStepSource source, Byte seat, TBidCode code);

// The computer seats' bid limits (GameState.BidLimit1, BidLimit2 and their
// extreme flags), worked out from seats 1 and 2's hands (ChooseBid).
void WorkOutBidLimits();


