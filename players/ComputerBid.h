// How high a computer seat will bid: its bid limit, fixed once from its ten
// dealt cards when the bidding starts and never revised during the bidding.
#pragma once

#include "rules/Cards.h"
#include "rules/GameState.h"

// The highest bid the seat holding hand (places 1..10) will make: 0 pass, a
// level bid (1..15, 17..26) or 16 misère. extreme is set to true when the
// limit six spades was reached only because the hand is rich in high cards
// (it holds no bid by its tricks), and to false after every other call.
// Pure: reads nothing but its arguments.
TBidCode ChooseBid(const TCardList& hand, bool& extreme);
