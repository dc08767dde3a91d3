// The bidding of a deal, one step per seat, and the visible names of the bids.
#include "deal/Bidding.h"

#include <array>

#include "base/State.h"
#include "base/Words.h"
#include "deal/TablePort.h"
#include "players/ComputerBid.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"

namespace {

// The next seat after seat, in the order 1 -> 2 -> 3 -> 1, that is still in
// the bidding by states; 0 when neither other seat is.
Byte NextBidder(Byte seat, const std::array<Byte, 4>& states) {
  for (Byte s = NextSeat(seat); s != seat; s = NextSeat(s))
    if (states[s] != 0) return s;
  return 0;
}

bool BiddingOver(TGamePhase phase) {
  return phase == PhaseTalonClosed || phase == PhaseTalonOpen || phase == PhaseReady;
}

// The end of the bidding, its contract in GameState.Contract and its phase
// in GameState.Phase. ownStep: a step of this copy's seats (a peer's step
// leaves the window's caption alone).
void EndBidding(bool ownStep) {
  TGameState& g = GameState;
  TTablePort& port = TablePort();
  const TBidCode bid = g.Contract;
  if (IsLocalGame()) port.SetButtonEnabled(ActionButton, true);
  if (bid == BidPass)
    port.SetButtonCaption(ActionButton, LangText(TxtPlayRaspasy));
  else
    port.SetButtonCaption(ActionButton, Conv.OpenTalon != 0 ? LangText(TxtOpenTalon) : "Ok");
  port.DrawKonPanel(true);
  if (bid != BidPass) {
    for (Byte s = 1; s <= 3; ++s)
      if (g.BidState[s] != 0) g.Declarer = s;
    if (g.Declarer != 0)
      port.DrawPlayerTablo(g.Declarer, 0, TabloKeep, TabloKeep, TabloKeep, false, 0, bid);
    if (ownStep && InfoMode != 0 &&
        ((g.Declarer == 1 && g.Extreme1) || (g.Declarer == 2 && g.Extreme2)))
      port.AppendCaption(LangText(TxtInfoExtreme));
  }
  // In a network game the copy that takes the next step gets the button:
  // the declarer's (the host's for its computer seat), or the host, which
  // starts an all-pass deal.
  if (!IsLocalGame() &&
      (g.Declarer == 3 || (g.Declarer == 2 && IsHostWithOneClient()) ||
       (g.Declarer == 0 && IsNetHost())))
    port.SetButtonEnabled(ActionButton, true);
}

// The step of seat with its code in bid (a bid) or the contract standing (a
// pass): announced, recorded, and the next phase set.
void TakeBidStep(Byte seat, bool bids, TBidCode& bid, TGamePhase& phase, bool ownStep) {
  TGameState& g = GameState;
  TTablePort& port = TablePort();
  const TBidStepResult r = BidStepResult(seat, bids, bid, g.MineState);
  if (bids) {
    port.ShowSayBubble(seat, LangText(TxtIPlay) + ContractName(bid), BubbleBlue);
    port.PlaySoundResource(bid < BidMisere ? "WDiPlay" : "WPlMore", true);
    g.BidState[seat] = 2;
  } else {
    port.ShowSayBubble(seat, LangText(TxtPass), BubbleGreen);
    port.PlaySoundResource("WDiPass", true);
    g.BidState[seat] = 0;
  }
  g.MineState = r.MineState;
  bid = r.Contract;
  phase = r.Phase;
  if (BiddingOver(phase)) {
    g.Contract = bid;
    EndBidding(ownStep);
  }
}

}  // namespace

void ContractName(TBidCode code, UText& text) {
  if (code > BidHighest) return;
  if (code == BidPass) {
    text = LangText(TxtRaspasy);
    return;
  }
  if (code == BidMisere) {
    text = LangText(TxtMisere);
    return;
  }
  static const TWordEntry* const strainWords[6] = {nullptr,         &TxtSuitSpades,
                                                   &TxtSuitClubs,   &TxtSuitDiamonds,
                                                   &TxtSuitHearts,  &TxtNoTrump};
  text = std::to_string(BidLevel(code)) + " " + LangText(*strainWords[BidStrain(code)]);
}

UText ContractName(TBidCode code) {
  UText text;
  ContractName(code, text);
  return text;
}

TBidSituation BidSituationOf(Byte seat) {
  const TGameState& g = GameState;
  TBidSituation s;
  s.K = g.Contract;
  s.NumberBid = seat == 3 ? TorgNumberBid : g.BidState[seat] == 2;
  s.JumpsAllowed = Conv.JumpsAllowed != 0;
  s.MineAllowed = Conv.MineAllowed != 0;
  s.MineState = g.MineState;
  return s;
}

TBidStepResult BidStepResult(Byte seat, bool bids, TBidCode bid, Byte mineState) {
  std::array<Byte, 4> states = GameState.BidState;
  states[seat] = bids ? 2 : 0;
  TBidStepResult r;
  r.Contract = bid;
  r.MineState = mineState;
  bool over = false;
  if (bids) {
    over = NextBidder(seat, states) == 0;
  } else {
    // A pass ends the bidding when no other seat is still in, or when the
    // one still in has bid; a seat that has not spoken yet gets its turn.
    const Byte a = NextSeat(seat);
    const Byte b = NextSeat(a);
    const int stillIn = (states[a] != 0) + (states[b] != 0);
    over = stillIn == 0 || (stillIn == 1 && (states[a] == 2 || states[b] == 2));
  }
  const bool mine = Conv.MineAllowed != 0;
  if (!over) {
    r.Phase = PhaseBid(NextBidder(seat, states));
    if (bids && mine) {
      switch (r.MineState) {
        case 0: r.MineState = 1; break;
        case 1: r.MineState = 2; break;
        case 2: r.MineState = 1; break;
        case 4: r.MineState = 1; break;
        default: break;
      }
      // Every other bid stands a step below the one announced, so that the
      // next bidder's raise announces the same level again (holding it).
      if (r.MineState == 1 && bid != BidMisere) r.Contract = PrevNumberedBid(bid);
    }
    return r;
  }
  // The step held back comes back at the end.
  if (mine && r.MineState == 1 && r.Contract != BidMisere) r.Contract = NextBid(r.Contract);
  if (r.Contract == BidPass) r.Phase = PhaseReady;
  else r.Phase = Conv.OpenTalon != 0 ? PhaseTalonClosed : PhaseTalonOpen;
  return r;
}

void BidStep(Byte seat, bool bids, TBidCode& bid, bool misere, TGamePhase& phase) {
  if (bids && (seat == 1 || seat == 2)) {
    if (misere) {
      bid = BidMisere;
      GameState.Contract = BidMisere;
    } else {
      bid = NextNumberedBid(bid);
    }
  }
  TakeBidStep(seat, bids, bid, phase, true);
}

void WorkOutBidLimits() {
  TGameState& g = GameState;
  g.BidLimit1 = ChooseBid(g.Hands[1], g.Extreme1);
  g.BidLimit2 = ChooseBid(g.Hands[2], g.Extreme2);
}

void PeerBidStep(Byte seat, TBidCode code, bool skipsOpen) {
  TGameState& g = GameState;
  if (IsNetHost()) WorkOutBidLimits();
  const bool bids = code != BidPass;
  if (bids) g.Contract = code;
  if (skipsOpen) g.MineState = 4;
  TakeBidStep(seat, bids, g.Contract, g.Phase, false);
}
