// The phase machine of a deal: what one tick of the main timer does for the
// seats this machine plays, and what the two table buttons do in each phase.
// It runs without a window; the window's timer and button handlers call it
// (after their own title and menu steps), and the headless tools drive
// whole deals through the same entry points.
//
// In a network game every step taken here is also told to the peers
// (DealAnnouncer); in a local game no one is told.
#pragma once

#include "deal/CardSearchJob.h"
#include "deal/StepSource.h"
#include "rules/Cards.h"
#include "rules/GameState.h"

// One tick of the main timer for the deal on the table (nothing without
// one): from the whist decisions on the interval becomes 300 ms; then the
// seat whose turn it is acts when this machine plays it: a computer bid
// (phases 1, 2), the player's bid through the bidding dialog or the forced
// pass above ten without trumps (phase 3), a computer whist decision
// (11, 12), a computer card (21..23, ComputerCardStep), the score (25).
// Every other phase waits for a button, the mouse or a peer. Returns
// whether a step was taken (starting a card's search counts as one).
bool DealTimerTick();

// The worker on which the window searches its computer seats' cards; null
// (tools, tests) searches them inside the tick.
inline TCardSearchJob* CardSearchJob = nullptr;

// A computer seat's card (phases 21..23). A move that searches goes to
// CardSearchJob when one is installed: the tick that starts it does nothing
// more, and a later tick plays its card if the same deal and phase still
// stand (a search left behind by its deal is cancelled). Every other move,
// and every move without a worker, is chosen and played at once
// (ComputerCardTurn). Returns whether a step was taken (a card refused by
// the rule of following suit is none).
bool ComputerCardStep(Byte seat);

// The table takes no input while a computer card is being searched.
bool TableInputClosed();

// The steps of the tick, for the seats that this machine plays.
void ComputerBidTurn(Byte seat);    // phases 1, 2: within the seat's bid limit
void PlayerBidTurn();               // phase 3: the dialog, or the pass above 25
void ComputerWhistTurn(Byte seat);  // phases 11, 12
bool ComputerCardTurn(Byte seat);   // phases 21..23: ComputerCardChoice, then PlayComputerCard
// A computer seat's card goes to the table through the one way a card is
// played (PlayCardFrom): a complete trick gives the action button its press
// (it collects the trick). Returns whether it was played.
bool PlayComputerCard(Byte seat, Byte entry);
// The hand place the computer plays for seat now: the move driver on copies
// of the deal (MoveArgsFromGameState), searching in TableSearchContext.
// Changes no game state.
Byte ComputerCardChoice(Byte seat);

// What a button press asks of the window beyond the deal.
enum class TButtonResult : uint8_t {
  Nothing,    // the press matched no step
  Done,       // a step of the deal was taken
  EndSeries,  // the second button ends the series: the window stores the
              // result and returns to the menu
};

// The action button (Button7): "To Begin" (StartState 1, computes the bid
// limits), the talon steps (4, 5), the discard (6 for a computer declarer,
// 7 for the player), the player's whist (13), open play (8), the total of a
// deal nobody whists (15), the start of play (14), the collection of a trick
// (24), the next deal (30).
TButtonResult ActionButtonClick();

// The second button (Button8): the end of the series while SessionMayEnd,
// the player's pass on whist (13), closed play (8).
TButtonResult SecondButtonClick();

// The declarer's discard. A computer declarer's (the action button in phase
// 6): its two cards and contract chosen (ChooseDiscard), then taken whole.
// The player's (phase 7, two cards picked): his cards laid away, then the
// bidding dialog in its contract mode (not for a misère) and the contract
// he names or his concession; nothing more when the deal ended meanwhile.
// Each returns whether its step was taken (the rule of the steps may
// refuse it: the declarer is not this copy's, or its cards are not picked).
bool ComputerDiscards();
bool PlayerDiscards();

// The player's whist decision and the lone whister's choice (phases 13, 8).
// The choice is the player's only when seat 3 is the lone whister; in a
// network game it is told to the peers (WhistPlayChosen), who would
// otherwise wait in phase 8 and play the hands open.
// Each returns whether the rule of the steps let it through.
bool PlayerWhists();
bool PlayerPassesWhist();
bool PlayOpen();
bool PlayClosed();
// Whether phase 8 waits for this copy's player: seat 3 whists alone.
bool PlayerChoosesOpenOrClosed();

// Before every step a peer takes: the deal is under way on this copy (its
// player's "To Begin" is awaited no more) and the main timer runs.
void BeginPeerStep();
