// What the player's seat sees of the bidding now, asked from the table as it
// stands: the tests compare it with what the bidding dialog and the computer
// seats do.
#pragma once

#include <cstdint>

#include "deal/Bidding.h"
#include "rules/BidRules.h"

// The bid last announced. Under the rule of holding the bid the stored
// contract may stand one step below it (MineState 1); otherwise the two agree.
inline TBidCode AnnouncedBid() { return AnnouncedBidOf(BidSituationOf(3)); }

// Whether a computer seat with this bid limit, and no numbered bid of its
// own, bids now (ComputerBidOf).
inline bool ComputerBids(int32_t bidLimit) {
  TBidSituation s = BidSituationOf(3);
  s.NumberBid = false;
  return ComputerBidOf(s, bidLimit) != BidPass;
}
