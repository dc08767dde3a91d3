// Whole deals without a window, for the self-play tool and the tests: the
// computer takes the local player's part too (bids by its bid limit, lays
// away and names the contract as a computer declarer, whists as a computer
// defender, plays every card by ComputerMove), and each deal runs through
// the same phase machine and deal flow as at the table.
#pragma once

#include <cstdint>
#include <functional>

#include "deal/TablePort.h"
#include "rules/Cards.h"
#include "rules/GameState.h"

// A silent table whose bidding dialog answers for the player by the
// computer's judgement: in bidding mode as a computer seat within the bid
// limit of the player's ten cards (no jumps, misère only before any
// numbered bid), in contract mode the contract chosen with the discard.
class TAutoPlayerPort : public TSilentTablePort {
 public:
  TBidCode ShowBiddingDialog() override;

  TBidCode PlayerContract = BidPass;  // chosen with the player's discard (AutoDiscard)
};

// The player's steps as the computer would take them:
// the two discards of the player as declarer, picked as his clicks pick
// them (phase 6 -> 7), the contract kept in port for the dialog that
// follows;
void AutoDiscard(TAutoPlayerPort& port);
// whether the player whists (phase 13).
bool AutoWhists();

// What AutoPlayerStep did.
enum class TAutoStep : uint8_t {
  None,         // no step of the player is due in this phase
  Taken,        // the step was taken
  CardRefused,  // the player's card did not follow suit and stays in the hand
};

// The one step of this copy's player that is due in the phase on the table,
// taken as the computer would take it: the discards and the contract of the
// player as declarer, laid away with the action button (phase 6); the whist
// decision with the two buttons (13); the lone whister's open or closed
// play (8, when it is the player's choice: closed when playClosed says so,
// open without one); a card of a seat the player plays (21..23, chosen by
// the move driver and played as a click plays it, PlayCardFrom). Every
// other step (the computer seats', the main timer's, the buttons of the
// phases between) is the caller's: whole deals at one table, or one copy of
// a network game.
TAutoStep AutoPlayerStep(TAutoPlayerPort& port, const std::function<bool()>& playClosed = {});

// What one deal came to.
struct TAutoDealReport {
  TBidCode Contract = 0;      // 0 all-pass, 16 misère, else a contract
  Byte Declarer = 0;
  int Cards = 0;              // cards played
  int Illegal = 0;            // cards chosen that did not follow suit (refused)
  double Imbalance = 0;       // |sum of the three balances|
  bool Finished = false;      // reached the score (phase 30)
};

// Plays the deal that NewDeal has just put on the table (phase 1..3,
// StartState 1) to its score with port installed as the table port (the
// caller installs it): the player's steps by AutoPlayerStep, the computer
// seats' by the main timer's ticks, the other steps by the action button.
// With CardSearchJob installed, a computer card that is searched on the
// worker is waited for.
TAutoDealReport PlayDealAutomatically(TAutoPlayerPort& port);
