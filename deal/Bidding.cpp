// The bidding of a deal, one step per seat, and the visible names of the bids.
#include "deal/Bidding.h"

#include "base/State.h"
#include "base/Words.h"
#include "deal/TablePort.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"

namespace {

// The next seat after seat, in the order 1 -> 2 -> 3 -> 1, that is still in
// the bidding; 0 when neither other seat is.
Byte NextBidder(Byte seat) {
  for (Byte s = NextSeat(seat); s != seat; s = NextSeat(s))
    if (GameState.BidState[s] != 0) return s;
  return 0;
}

// The end of the bidding (phase 4 after a step).
void EndBidding(TBidCode& bid, TGamePhase& phase) {
  TGameState& g = GameState;
  TTablePort& port = TablePort();
  if (Conv.MineAllowed != 0 && g.MineState == 1 && bid != BidMisere) bid = NextBid(bid);
  if (IsLocalGame()) port.SetButtonEnabled(ActionButton, true);
  if (bid == BidPass) {
    port.SetButtonCaption(ActionButton, LangText(TxtPlayRaspasy));
    phase = PhaseReady;
  } else {
    port.SetButtonCaption(ActionButton, Conv.OpenTalon != 0 ? LangText(TxtOpenTalon) : "Ok");
    phase = Conv.OpenTalon != 0 ? PhaseTalonClosed : PhaseTalonOpen;
  }
  g.Contract = bid;
  port.DrawKonPanel(true);
  if (bid != BidPass) {
    for (Byte s = 1; s <= 3; ++s)
      if (g.BidState[s] != 0) g.Declarer = s;
    if (g.Declarer != 0)
      port.DrawPlayerTablo(g.Declarer, 0, TabloKeep, TabloKeep, TabloKeep, false, 0, bid);
    if (InfoMode != 0 && ((g.Declarer == 1 && g.Extreme1) || (g.Declarer == 2 && g.Extreme2)))
      port.AppendCaption(" Экстрим");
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

TBidCode AnnouncedBid() {
  const TGameState& g = GameState;
  if (Conv.MineAllowed != 0 && g.MineState == 1 && g.Contract != BidMisere)
    return NextBid(g.Contract);
  return g.Contract;
}

bool ComputerBids(int32_t bidLimit) {
  if (bidLimit <= GameState.Contract) return false;
  // Misère ranks below nine: under the holding rule the stored contract can
  // stand a step below an announced nine, which must not let misère in.
  if (bidLimit == BidMisere && AnnouncedBid() > BidMisere) return false;
  return true;
}

void BidStep(Byte seat, bool bids, TBidCode& bid, bool misere, TGamePhase& phase) {
  TGameState& g = GameState;
  TTablePort& port = TablePort();
  if (bids) {
    if (seat == 1 || seat == 2) {
      if (misere) {
        bid = BidMisere;
        g.Contract = BidMisere;
      } else {
        bid = static_cast<TBidCode>(bid + 1);
        if (bid == BidMisere) bid = BidMisere + 1;
      }
    }
    port.ShowSayBubble(seat, LangText(TxtIPlay) + ContractName(bid), BubbleBlue);
    port.PlaySoundResource(bid < BidMisere ? "WDiPlay" : "WPlMore", true);
    g.BidState[seat] = 2;
    const Byte next = NextBidder(seat);
    phase = next == 0 ? PhaseTalonClosed : PhaseBid(next);
    if (phase == PhaseTalonClosed) {
      EndBidding(bid, phase);
      return;
    }
    if (Conv.MineAllowed != 0) {
      switch (g.MineState) {
        case 0: g.MineState = 1; break;
        case 1: g.MineState = 2; break;
        case 2: g.MineState = 1; break;
        case 4: g.MineState = 1; break;
        default: break;
      }
      if (g.MineState == 1 && bid != BidMisere) {
        bid = static_cast<TBidCode>(bid - 1);
        if (bid == BidMisere) bid = BidMisere - 1;
      }
    }
    return;
  }

  port.ShowSayBubble(seat, LangText(TxtPass), BubbleGreen);
  port.PlaySoundResource("WDiPass", true);
  g.BidState[seat] = 0;
  const Byte a = NextSeat(seat);
  const Byte b = NextSeat(a);
  const int stillIn = (g.BidState[a] != 0) + (g.BidState[b] != 0);
  const bool lastHasBid =
      stillIn == 1 && (g.BidState[a] == 2 || g.BidState[b] == 2);
  if (stillIn == 0 || lastHasBid) {
    phase = PhaseTalonClosed;
    EndBidding(bid, phase);
    return;
  }
  phase = PhaseBid(NextBidder(seat));
}
