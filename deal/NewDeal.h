// A fresh deal: the shuffle, the deal put on the table (a new series or the
// next deal of one), the first hand, and the one way a hand is redrawn.
//
// The deal flow (this header, Bidding.h, Talon.h, StartPlay.h, TrickPlay.h,
// EndOfDeal.h, DealStep.h, TableButtons.h) moves a deal from the shuffle to
// its score. Its routines write GameState (besides them only the guesses
// they call, and around a deal the window's GameOn and saved cursor: see
// docs/DEVELOPING.md); each step after the dealing is a whole value that
// the one apply (TakeDealStep) takes when the rule of the steps
// (rules/StepRules.h) lets it, whoever made it; each routine expects the
// phase named with it and leaves the next one in GameState.Phase. What
// the player sees and hears goes through the table port (TablePort.h); what
// the peers must learn goes through the deal announcer (DealAnnouncer.h).
#pragma once

#include "rules/Cards.h"
#include "rules/Conventions.h"

// Puts seat's hand in display order (SortHandForDisplay with the trump of
// the deal, which also sets GameState.CardsLeft[seat]) and has the port draw
// it. Every redraw of a hand goes through here, so every peer holds its
// hands in the same order with or without a window.
void ShowHand(Byte seat, bool showFaces);

// Fills GameState.Deck, DeckValues and DeckMarks places 1..32 with a random
// order of the 32 cards, drawn from the program's one generator (seeded once
// per run, never here).
void ShuffleDeck();

// Puts a fresh deal on the table, in a bidding phase with StartState 1 and
// the main timer stopped. continueSeries is false when a series starts. A
// network client gets its deck and hands from the deal message first.
void NewDeal(bool continueSeries);

// On a client, the host's deal as its message brings it: the shuffled deck
// and its values, each seat's ten cards (deck places 1-10 are player 2's,
// 11-20 player 3's, 21-30 the host's, each at its seat of this table), the
// host's choice of who plays the defenders in a misère or a checked ten,
// its deal number and the conventions of the series; then the deal is put
// on the table by NewDeal as the next deal of the series.
void PeerDeal(const TCardList& deck, const TValueList& values, Byte misereTenHelp,
              int32_t dealNumber, const TConv& conventions);

// The first hand of the deal on this machine, as NewDeal chooses it.
Byte FirstHandSeat();
