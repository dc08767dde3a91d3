// A fresh deal: the shuffle, the deal put on the table (a new series or the
// next deal of one), the first hand, and the one way a hand is redrawn.
//
// The deal flow (this header, Bidding.h, Talon.h, StartPlay.h, TrickPlay.h,
// EndOfDeal.h) moves a deal from the shuffle to its score. Its routines are
// the only writers of GameState (besides the bidding dialog and the network
// handlers, which set the fields a step needs and call them); each expects
// the phase named with it and leaves the next one in GameState.Phase. What
// the player sees and hears goes through the table port (TablePort.h); what
// the peers must learn goes through the deal announcer (DealAnnouncer.h).
#pragma once

#include "rules/Cards.h"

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

// The first hand of the deal on this machine, as NewDeal chooses it.
Byte FirstHandSeat();
