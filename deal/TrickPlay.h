// Trick play (phases 21..24): one card at a time to the table, the trick
// decided after the third and collected, and the rule a card must follow.
// Part of the deal flow (NewDeal.h says what it is).
#pragma once

#include "rules/Cards.h"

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
