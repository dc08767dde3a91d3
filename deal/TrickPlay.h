// Trick play (phases 21..24): one card at a time to the table, the trick
// decided after the third and collected; which card may be played is the
// rule of the steps (rules/StepRules.h: CardVerdict, IsPlayForbidden).
// Part of the deal flow (NewDeal.h says what it is).
#pragma once

#include <cstdint>

#include "deal/StepSource.h"
#include "rules/Cards.h"
#include "rules/StepRules.h"

// The play of a card step that the rule of the steps has let through
// (TakeDealStep, deal/DealStep.h, which tells the peers once the card lies
// on the table): the card to the table, and after the third card the trick
// decided (phase 24). PlayCard itself is the deal's own.
void PlayPassedCard(Byte seat, Byte entry);
void TakeTrick();
// The seat that played the pos-th card (1..3) of the current trick.
Byte PosToSeat(Byte pos);
// Phase 24 -> the winner's play phase, or 25 after the tenth trick.
void CollectTrick();
