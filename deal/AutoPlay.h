// Whole deals without a window, for the self-play tool and the tests: the
// computer takes the local player's part too (bids by its bid limit, lays
// away and names the contract as a computer declarer, whists as a computer
// defender, plays every card by ComputerMove), and each deal runs through
// the same phase machine and deal flow as at the table.
#pragma once

#include <cstdint>

#include "deal/TablePort.h"
#include "rules/Cards.h"
#include "rules/GameState.h"

// A silent table whose bidding dialog answers for the player by the
// computer's judgement: in bidding mode as a computer seat within the bid
// limit of the player's ten cards (no jumps, misère only before any
// numbered bid), in contract mode the contract chosen with the discard.
class TAutoPlayerPort : public TSilentTablePort {
 public:
  void ShowBiddingDialog() override;

  TBidCode PlayerContract = BidPass;  // chosen with the player's discard (AutoDiscard)
};

// The player's steps as the computer would take them:
// the two discards of the player as declarer (phase 6 -> 7), the contract
// kept in port for the dialog that follows;
void AutoDiscard(TAutoPlayerPort& port);
// whether the player whists (phase 13).
bool AutoWhists();

// What one deal came to.
struct TAutoDealReport {
  TBidCode Contract = 0;      // 0 all-pass, 16 misère, else a contract
  Byte Declarer = 0;
  int Cards = 0;              // cards played
  int Illegal = 0;            // cards that did not follow suit, or trump when void
  double Imbalance = 0;       // |sum of the three balances|
  bool Finished = false;      // reached the score (phase 30)
};

// Plays the deal that NewDeal has just put on the table (phase 1..3,
// StartState 1) to its score with port installed as the table port (the
// caller installs it). Every card is checked against the rule of following
// suit before it is played. With CardSearchJob installed, a computer card
// that is searched on the worker is waited for.
TAutoDealReport PlayDealAutomatically(TAutoPlayerPort& port);
