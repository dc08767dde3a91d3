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

bool BiddingOver(TGamePhase phase) {
  return phase == PhaseTalonClosed || phase == PhaseTalonOpen || phase == PhaseReady;
}

// The end of the bidding, its contract in GameState.Contract and its phase
// in GameState.Phase. ownStep: a step of this copy's seats (a peer's step
// leaves the window's caption alone).
void EndBidding(bool ownStep) {
  TGameState& g = GameState();
  TTablePort& port = TablePort();
  const TBidCode bid = g.Contract;
  if (bid == BidPass)
    port.SetButtonCaption(ActionButton, LangText(TxtPlayRaspasy));
  else
    port.SetButtonCaption(ActionButton, Conv().OpenTalon != 0 ? LangText(TxtOpenTalon) : "Ok");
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
}

// The step of seat with its code in bid (a bid) or the contract standing (a
// pass): announced, recorded, and the next phase set.
void TakeBidStep(Byte seat, bool bids, TBidCode& bid, TGamePhase& phase, bool ownStep) {
  TGameState& g = GameState();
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

void WorkOutBidLimits() {
  TGameState& g = GameState();
  g.BidLimit1 = ChooseBid(g.Hands[1], g.Extreme1);
  g.BidLimit2 = ChooseBid(g.Hands[2], g.Extreme2);
}

void TakeBid(TStepSource source, Byte seat, TBidCode code) {
  TGameState& g = GameState();
  const bool peer = source == TStepSource::Peer;
  if (peer && IsNetHost()) WorkOutBidLimits();
  const bool bids = code != BidPass;
  const bool numbered = bids && code != BidMisere;
  // A computer seat never jumps, so only a player's bid can pass over an
  // open lower code.
  if (numbered && !IsComputerSeat(seat) && SkipsOpenBid(BidSituationOf(seat), code))
    g.MineState = MineSkippedOpen;
  if (numbered && seat == 3 && !peer) TorgNumberBid() = true;
  if (bids) g.Contract = code;
  TakeBidStep(seat, bids, g.Contract, g.Phase, !peer);
}
