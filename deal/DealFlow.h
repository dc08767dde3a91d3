// The deal flow: the routines that move a deal from the shuffle through the
// bidding, the talon, the declaration and the tricks to its score. They are
// the only writers of GameState (besides the bidding dialog and the network
// handlers, which set the fields a step needs and call these). What the
// player sees and hears goes through the table port (TablePort.h); what the
// peers must learn goes through SendToPeers (PeerSend.h).
//
// Each routine expects the phase named with it and leaves the next one in
// GameState.Phase; the main loop and the table buttons (PhaseMachine.h)
// call them.
#pragma once

#include "base/Text1251.h"
#include "rules/Cards.h"
#include "rules/GameState.h"

// ---- Hands -----------------------------------------------------------------------------

// Puts seat's hand in display order (SortHandForDisplay with the trump of
// the deal, which also sets GameState.CardsLeft[seat]) and has the port draw
// it. Every redraw of a hand goes through here, so every peer holds its
// hands in the same order with or without a window.
void ShowHand(Byte seat, bool showFaces);

// ---- New deal ------------------------------------------------------------------------------

// Fills GameState.Deck, DeckValues and DeckMarks places 1..32 with a random
// order of the 32 cards, drawn from the program's one generator (seeded once
// per run, never here).
void ShuffleDeck();

// Puts a fresh deal on the table, in a bidding phase with StartState 1 and
// the main timer stopped. continueSeries is false when a series starts. A
// network client gets its deck and hands from the deal message first.
void NewDeal(bool continueSeries);

// The first hand of the deal on this machine, as NewDeal chooses it.
Byte FirstHandSeat();

// ---- Bidding --------------------------------------------------------------------------------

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

// ---- Talon, discard and declaration -----------------------------------------------------------

void ShowTalon();  // phase 4 -> 5: the talon turned up for everybody
void TakeTalon();  // phase 5 -> 6: the talon into the declarer's hand
// Phase 6 or 7 -> 11, 12, 13, 14 or 25: the two discards leave the
// declarer's hand and the contract is announced (or conceded). fromNetwork:
// a peer's discard message has set Discard1, Discard2 and the contract (or
// DealResult.WithoutThree), and they have been checked against the hand.
// When the deal ends while the player's contract dialog is open, it stops
// there (DealStillStands).
void DiscardAndDeclare(bool fromNetwork);

// What the table shows when a seat decides on the whist: saying "Whist",
// its bubble, the whist mark on its panel and the sound played to its end;
// passing, its bubble and the sound (waited for when wait).
void ShowWhistSaid(Byte seat);
void ShowWhistPassed(Byte seat, bool wait);

// ---- Trick play --------------------------------------------------------------------------------

// Phase 14 -> 20 + leader: who plays which seat, which hands lie open, the
// all-pass talon turned up or taken away, the defenders' guesses reset.
void StartPlay();

// Seat plays hand place entry (1..12). send: the card was chosen here (the
// peers are told). After the third card the trick is decided (phase 24).
void PlayCard(Byte seat, Byte entry, bool send);
void TakeTrick();
// The seat that played the pos-th card (1..3) of the current trick.
Byte PosToSeat(Byte pos);
// Phase 24 -> the winner's play phase, or 25 after the tenth trick.
void CollectTrick();

// Whether the card at hand place entry (1..10) of seat may not follow:
// suit must be followed, else trump played when held.
bool IsMoveForbidden(Byte seat, Byte entry);
// IsMoveForbidden as the hand input applies it: a lead is free, except in
// tricks 1 and 2 of an all-pass deal with the talon turned up, where the
// talon card's suit must be led when held. Changes nothing.
bool IsPlayForbidden(Byte seat, Byte entry);

// ---- End of the deal ---------------------------------------------------------------------------

// Phase 25 (or 15) -> 30: the deal scored, the running scores, panels and
// score sheet, the buttons for the next deal, and in local play the
// statistics file.
void EndOfDeal();
