// The steps of a deal after the dealing, as values, and the one rule of
// whether a copy may take one now: for every kind of step, who takes it
// (this copy's player, its computer, or a peer's copy by its sender), in
// which phase, and what it may carry. A pure function of the copy it is
// given (its deal, conventions and place in the series). The deal's one apply
// (TakeDealStep, deal/DealStep.h) asks it of every step whoever took it,
// the two table buttons are enabled by it, and a peer's message is held to
// it before it is applied or passed on; so a copy takes from a peer exactly
// what its own player and computer may take.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "rules/Cards.h"
#include "rules/GameState.h"
#include "rules/NetRoles.h"

// ---- The steps --------------------------------------------------------------------

// A bid or a pass of seat (phases 1..3): the code said (BidPass for a
// pass).
struct TBidDealStep {
  Byte Seat = 0;
  TBidCode Code = BidPass;
};
// A whist decision of seat and the phase that follows it, as the deciding
// copy works it out (WhistStepOf).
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
struct TCardDealStep {            // hand place Entry of Seat to the table
  Byte Seat = 0;
  Byte Entry = 0;
};
struct TCollectTrickDealStep {};  // phase 24 -> the next trick or the end
struct TDealTotalDealStep {};     // phase 15: the total of a deal nobody whists

using TDealStep =
    std::variant<TBidDealStep, TWhistDealStep, TPlayChoiceDealStep, TOpenTalonDealStep,
                 TTakeTalonDealStep, TDiscardDealStep, TLayAwayDealStep, TDeclareDealStep,
                 TStartPlayDealStep, TCardDealStep, TCollectTrickDealStep, TDealTotalDealStep>;

// ---- The rule ---------------------------------------------------------------------

// Why taker may not take step now; empty when it may. Each kind asks, in
// this order: a deal on the table; that taker acts for the seat whose step
// it is (WhoActsFor: the bidder, the defender, the declarer for the talon
// and the discard; who plays the card, WhoPlaysCardOf; the copy that takes
// the host's steps, ActsForHost); the phase that waits for it; then what it
// carries: a bid the bidding offers that seat (a computer seat's own
// choices), the phase after a whist as the deciding copy works it out, the
// lone whister's choice where closed play is allowed, the declarer's own
// two different cards and a contract he may name, a card that may be
// played (IsPlayForbidden).
std::string_view StepRefusal(const TCopyState& copy, const TSeatActor& taker,
                             const TDealStep& step);
// Whether a step of step's kind is due from taker now, whatever it carries:
// StepRefusal without its checks of the values (the buttons ask it before
// anyone has chosen them).
bool StepDue(const TCopyState& copy, const TSeatActor& taker, const TDealStep& step);

// A whist decision of seat as taker's copy makes it: the phase after it
// worked out from the decisions on the table (PhaseAfterWhist), with that
// copy's own player as the one who chooses open or closed play (seat 3
// here, a peer's player's seat for a peer). The one place the phase after
// a whist is worked out: the computer seat, the player's buttons and the
// check of a peer's decision all take it from here.
TWhistDealStep WhistStepOf(const TCopyState& copy, const TSeatActor& taker, Byte seat, bool whists);

// ---- Cards ------------------------------------------------------------------------

// What became of a card offered to the table.
enum class TCardVerdict : uint8_t {
  Played,        // it may go to the table
  NotTheirTurn,  // no card of that seat is due now, or not from that taker
  NoCard,        // the hand place is empty or no place of a hand
  NotFollowing,  // it does not follow suit (or trump when void), or does not
                 // lead the turned talon card's suit when the hand holds it
};

// StepRefusal of a card, as a verdict (the hand cursor, the player's
// click and the computer's card ask it).
TCardVerdict CardVerdict(const TCopyState& copy, const TSeatActor& taker, Byte seat, Byte entry);

// Whether the talon's cards are turned up in the first two tricks of this
// all-pass deal (TConv.RaspOpenTalon).
bool OpenAllPassTalon(const TCopyState& copy);
// Whether the card at hand place entry (1..10) of seat may not follow:
// suit must be followed, else trump played when held.
bool IsMoveForbidden(const TCopyState& copy, Byte seat, Byte entry);
// IsMoveForbidden as the hand input applies it: a lead is free, except in
// tricks 1 and 2 of an all-pass deal with the talon turned up, where the
// talon card's suit must be led when held. Changes nothing.
bool IsPlayForbidden(const TCopyState& copy, Byte seat, Byte entry);
