// What the deal flow tells the other copies of a network game: one call per
// step that the peers must take too, said in the deal's own terms (seats and
// phases of this table). How a step becomes bytes on a connection is the
// protocol's (protocol/), which installs an announcer while a network game
// has its connections. Nothing installed: a local game, and nothing is told.
#pragma once

#include <cstdint>

#include "rules/Cards.h"
#include "rules/Conventions.h"
#include "rules/GameState.h"

class TDealAnnouncer {
 public:
  virtual ~TDealAnnouncer() = default;
  // A seat this copy plays bid (bids) or passed; the contract and the phase
  // after it. In a network game that is seat 3, or the host's computer seat
  // 2 (WhoActsFor).
  virtual void BidSaid(Byte seat, bool bids, TBidCode contract, TGamePhase nextPhase) = 0;
  // A seat this copy plays whists or passes on whist (seat 3, or the host's
  // computer seat 2); the phase after it.
  virtual void WhistSaid(Byte seat, bool whists, TGamePhase nextPhase) = 0;
  // The player of seat 3, whisting alone, chose open or closed play.
  virtual void WhistPlayChosen(bool closed) = 0;
  virtual void TalonOpened() = 0;
  virtual void TalonTaken() = 0;
  // The declarer laid away first and second and declared contract, or gave
  // up (then contract is not told).
  virtual void Discarded(TStr2 first, TStr2 second, bool gaveUp, TBidCode contract) = 0;
  // The total of a deal nobody whists was shown.
  virtual void DealTotalShown() = 0;
  virtual void PlayStarted() = 0;
  // This copy played hand place entry of the seat due.
  virtual void CardPlayed(Byte entry) = 0;
  virtual void TrickCollected() = 0;
  // The host dealt: the deck, the ranks, the misère-ten help option, the
  // deal number and the conventions the clients play the deal with.
  virtual void DealDealt(const TCardList& deck, const TValueList& values, Byte misereTenHelp,
                         int32_t dealNumber, const TConv& conventions) = 0;
};

// The installed announcer; a silent one (a local game) until
// SetDealAnnouncer installs another.
TDealAnnouncer& DealAnnouncer();
// Installs an announcer (not owned; it must outlive its use); null puts the
// silent one back.
void SetDealAnnouncer(TDealAnnouncer* announcer);
