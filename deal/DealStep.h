// The one function that applies a step of a deal (rules/StepRules.h: the
// steps as values and the rule of who may take which now), whoever took
// it: the player's buttons, the computer seat, the automatic player
// (through the buttons) or a peer's message. Each source only makes the
// step; TakeDealStep asks the rule, shows the step, moves the deal on and
// tells the peers of a step this copy took. Part of the deal flow
// (NewDeal.h says what it is).
#pragma once

#include <string_view>

#include "deal/StepSource.h"
#include "deal/TrickPlay.h"
#include "rules/Cards.h"
#include "rules/GameState.h"
#include "rules/StepRules.h"

// Applies step, taken by taker, once, when the rule of the steps lets taker
// take it now (StepRefusal): through the deal's own function for it
// (TakeBid, TakeWhistStep, TakePlayChoice, DiscardAndDeclare, ...), and
// tells the peers unless a peer took it. Returns the rule's refusal, empty
// when the step was taken; a refused step changes nothing.
std::string_view TakeDealStep(const TSeatActor& taker, const TDealStep& step);
// The same for a step of this copy's own player or computer (OwnTaker).
std::string_view TakeDealStep(TStepSource source, const TDealStep& step);

// The one way a card comes to the table, from whatever taker: checked once
// (CardVerdict), then as a TCardDealStep to TakeDealStep: played (the peers
// are told unless it came from one; after the third card the trick is
// decided, phase 24), and then the action button is given its press where
// this copy collects the trick (a local game or the host). Returns the
// verdict; nothing changes unless it is Played.
TCardVerdict PlayCardFrom(const TSeatActor& taker, Byte seat, Byte entry);
TCardVerdict PlayCardFrom(TStepSource source, Byte seat, Byte entry);
