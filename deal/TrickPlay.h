// Trick play (phases 21..24): one card at a time to the table, the trick
// decided after the third and collected, and the rule a card must follow.
// Part of the deal flow (NewDeal.h says what it is).
#pragma once

#include <cstdint>

#include "deal/StepSource.h"
#include "rules/Cards.h"

// What became of a card offered to the table.
enum class TCardVerdict : uint8_t {
  Played,        // it lies on the table
  NotTheirTurn,  // no card of that seat is due now, or not from that source
  NoCard,        // the hand place is empty or no place of a hand
  NotFollowing,  // it does not follow suit (or trump when void), or does not
                 // lead the turned talon card's suit when the hand holds it
};

// Whether seat may play hand place entry (1..10) from source now, without
// playing it: the seat's play phase, a seat the source plays by the rule of
// who plays a card (WhoPlaysCardOf, rules/NetRoles.h: the player's seats for
// the player, the computer's for the computer; a peer's seat is its
// message's sender's to prove) and the rule of following suit
// (IsPlayForbidden).
TCardVerdict CardVerdict(TStepSource source, Byte seat, Byte entry);

// PlayCardFrom's play (deal/DealStep.h) without its check, for a card whose verdict is
// already Played: a peer's card is checked with its message, before the
// host passes the message on, and then played by this.
void PlayPassedCard(TStepSource source, Byte seat, Byte entry);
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
