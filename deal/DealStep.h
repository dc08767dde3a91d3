// A step of a deal as a value, and the one function that applies it,
// whoever took it: the player's buttons, the computer seat, the automatic
// player (through the buttons) or a peer's message (after its check). Each
// source only makes the step; TakeDealStep shows it, moves the deal on and
// tells the peers of a step this copy took. Part of the deal flow (NewDeal.h
// says what it is).
#pragma once

#include <variant>

#include "deal/StepSource.h"
#include "deal/TrickPlay.h"
#include "rules/Cards.h"
#include "rules/GameState.h"

// A bid or a pass of seat (phases 1..3): the code said (BidPass for a
// pass).
struct TBidDealStep {
  Byte Seat = 0;
  TBidCode Code = BidPass;
};
// A whist decision of seat and the phase that follows it.
struct TWhistDealStep {
  Byte Seat = 0;
  bool Whists = false;
  TGamePhase Next = 0;
};
// The lone whister seat's choice of open or closed play (phase 8 -> 14).
struct TPlayChoiceDealStep {
  Byte Seat = 0;
  bool Closed = false;
};
struct TOpenTalonDealStep {};  // phase 4 -> 5
struct TTakeTalonDealStep {};  // phase 5 -> 6
// The declarer's discard whole (phase 6): the two cards laid away and the
// contract named, or the concession ("Without 3"), as the computer seat
// chose them (ChooseDiscard) or a peer's copy sent them.
struct TDiscardDealStep {
  TStr2 First, Second;
  bool GaveUp = false;
  TBidCode Contract = BidPass;
};
// The player's discard, in the two steps he takes (phase 7): the two cards
// he picked laid away (the action button), then the contract he names in
// the bidding dialog, or his concession.
struct TLayAwayDealStep {
  TStr2 First, Second;
};
struct TDeclareDealStep {
  bool GaveUp = false;
  TBidCode Contract = BidPass;
};
struct TStartPlayDealStep {};     // phase 14 (or 8) -> the first card
struct TCardDealStep {            // a card judged Played (CardVerdict)
  Byte Seat = 0;
  Byte Entry = 0;
};
struct TCollectTrickDealStep {};  // phase 24 -> the next trick or the end
struct TDealTotalDealStep {};     // phase 15: the total of a deal nobody whists

using TDealStep =
    std::variant<TBidDealStep, TWhistDealStep, TPlayChoiceDealStep, TOpenTalonDealStep,
                 TTakeTalonDealStep, TDiscardDealStep, TLayAwayDealStep, TDeclareDealStep,
                 TStartPlayDealStep, TCardDealStep, TCollectTrickDealStep, TDealTotalDealStep>;

// Applies step, taken by source, once: through the deal's own function for
// it (TakeWhistStep, TakePlayChoice, PlayPassedCard, DiscardAndDeclare, ...),
// and tells the peers unless a peer took it. Whether the seat may take it
// now is checked before: by the buttons' phase, the card's verdict, or the
// check of a peer's message.
void TakeDealStep(TStepSource source, const TDealStep& step);

// A whist decision of seat, whoever took it: the computer seat (its next
// phase worked out here), the player (the buttons above), or a peer (its
// next phase as the deciding copy worked it out, PhaseAfterWhist, checked
// against the decisions on the table). The decision shown, the next phase
// set, the buttons for the step that follows (only the host starts the play
// or shows the total; phase 8 is the chooser's copy's), and the peers told
// of a step this copy took.
void TakeWhistStep(TStepSource source, Byte seat, bool whists, TGamePhase next);
// The lone whister seat's choice of open or closed play (phase 8 -> 14),
// whoever took it: this copy's player (PlayOpen, PlayClosed) or a peer, on
// whose copy the lone whister is its player. The choice shown, the button
// for the start of play (the host's in a network game), and the peers told
// of the player's choice.
void TakePlayChoice(TStepSource source, Byte seat, bool closed);

// The one way a card comes to the table, from whatever source: checked once
// (CardVerdict), then as a TCardDealStep to TakeDealStep: played (the peers
// are told unless it came from one; after the third card the trick is
// decided, phase 24), and then the action button is given its press where
// this copy collects the trick (a local game or the host). Returns the
// verdict; nothing changes unless it is Played.
TCardVerdict PlayCardFrom(TStepSource source, Byte seat, Byte entry);
