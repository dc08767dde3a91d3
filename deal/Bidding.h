// The bidding of a deal (phases 1..3), one step per seat, and the visible
// names of the bids. Part of the deal flow (NewDeal.h says what it is).
#pragma once

#include <cstdint>

#include "base/Text1251.h"
#include "rules/GameState.h"

// The name of a bid code in the current language; a code above 26 leaves
// text as it was.
void ContractName(TBidCode code, UText& text);
UText ContractName(TBidCode code);

// One bidding step of seat (phases 1..3): a bid or a pass. The caller passes
// GameState.Contract as bid and GameState.Phase as phase. Seats 1 and 2
// raise to the next code (misère when misere); for seat 3 the bidding
// dialog has already written the code. Sets the next bidding phase, or ends
// the bidding: phase 4 or 5 with a declarer, 14 for an all-pass deal.
void BidStep(Byte seat, bool bids, TBidCode& bid, bool misere, TGamePhase& phase);

// The bid last announced. Under the rule of holding the bid the stored
// contract may stand one step below it (MineState 1); otherwise the two agree.
TBidCode AnnouncedBid();

// Whether a computer seat with this bid limit bids now: its limit is above
// the stored contract (which lets it hold a bid under the holding rule),
// and a misère limit only while the announced bid is below nine.
bool ComputerBids(int32_t bidLimit);
