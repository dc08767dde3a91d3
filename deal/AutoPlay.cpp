#include "deal/AutoPlay.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "deal/Bidding.h"
#include "deal/DealStep.h"
#include "deal/HandInput.h"
#include "deal/PhaseMachine.h"
#include "deal/TrickPlay.h"
#include "players/ComputerBid.h"
#include "players/ContractChoice.h"
#include "players/WhistDecision.h"
#include "rules/NetRoles.h"

namespace {

// A computer seat's card by the main timer's ticks, waiting for a search on
// the worker. Returns whether the card was played.
bool ComputerPlays(Byte seat) {
  const TCardList before = GameState().Hands[seat];
  DealTimerTick();
  // A search on the worker: the ticks that follow play its card.
  while (TableInputClosed())
    if (!DealTimerTick()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return GameState().Hands[seat] != before;
}

}  // namespace

TBidCode TAutoPlayerPort::ShowBiddingDialog() {
  if (TorgMode() == TorgModeContract) return PlayerContract;
  bool extreme = false;
  const TBidCode limit = ChooseBid(GameState().Hands[3], extreme);
  // As a computer seat bids: never a jump, misère only before any numbered bid.
  return ComputerBidOf(BidSituationOf(3), limit);
}

void AutoDiscard(TAutoPlayerPort& port) {
  const TGameState& g = GameState();
  TBidCode contract = g.Contract;
  Byte first = 0, second = 0;
  ChooseDiscard(g.Hands[3], g.HandValues[3], g.Leader == 3, contract, first, second);
  port.PlayerContract = g.Contract == BidMisere ? BidMisere : contract;
  // Picked as the player's clicks pick them.
  DiscardPickClick(first);
  DiscardPickClick(second);
}

bool AutoWhists() {
  const TGameState& g = GameState();
  // Against declarer 1 seat 2 has decided first; against declarer 2 the
  // player is the first.
  const Byte partnerSpoke = g.Declarer == 1 ? 1 : 0;
  const Byte partnerFlag = g.Declarer == 1 ? g.WhistFlags[2] : 0;
  return DecideWhist(partnerFlag, partnerSpoke, g.Contract, g.Hands[3], g.TrumpSuit, false);
}

TAutoStep AutoPlayerStep(TAutoPlayerPort& port, const std::function<bool()>& playClosed) {
  TGameState& g = GameState();
  switch (g.Phase) {
    case PhaseDiscard:
      if (g.Declarer != 3) return TAutoStep::None;
      AutoDiscard(port);
      ActionButtonClick();
      return TAutoStep::Taken;
    case PhaseWhist3:
      if (AutoWhists()) ActionButtonClick();
      else SecondButtonClick();
      return TAutoStep::Taken;
    case PhaseDarkChoice:
      if (!PlayerChoosesOpenOrClosed()) return TAutoStep::None;
      if (playClosed && playClosed()) SecondButtonClick();
      else ActionButtonClick();
      return TAutoStep::Taken;
    case PhasePlay1:
    case PhasePlay2:
    case PhasePlay3: {
      const Byte seat = static_cast<Byte>(g.Phase - 20);
      if (WhoPlaysCardOf(seat).First.Actor != TActor::Player) return TAutoStep::None;
      const TCardVerdict verdict =
          PlayCardFrom(TStepSource::Player, seat, ComputerCardChoice(seat));
      return verdict == TCardVerdict::Played ? TAutoStep::Taken : TAutoStep::CardRefused;
    }
    default:
      return TAutoStep::None;
  }
}

TAutoDealReport PlayDealAutomatically(TAutoPlayerPort& port) {
  TGameState& g = GameState();
  TAutoDealReport report;
  ActionButtonClick();  // "To Begin"

  // Ten tricks of three cards and a dozen other steps: a deal that takes
  // far more has stalled.
  for (int step = 0; step < 400 && g.Phase != PhaseResult; ++step) {
    const bool cardDue = g.Phase >= PhasePlay1 && g.Phase <= PhasePlay3;
    const Byte seat = static_cast<Byte>(g.Phase - 20);
    if (cardDue && WhoPlaysCardOf(seat).First.Actor == TActor::Computer) {
      if (ComputerPlays(seat)) ++report.Cards;
      else ++report.Illegal;
      continue;
    }
    switch (AutoPlayerStep(port)) {
      case TAutoStep::Taken:
        if (cardDue) ++report.Cards;
        continue;
      case TAutoStep::CardRefused:
        ++report.Illegal;
        continue;
      case TAutoStep::None:
        break;
    }
    switch (g.Phase) {
      case PhaseBid1:
      case PhaseBid2:
      case PhaseBid3:
      case PhaseWhist1:
      case PhaseWhist2:
      case PhaseDealOver:
        DealTimerTick();
        break;
      default:  // 4, 5, 6, 7, 8, 14, 15, 24: the action button
        ActionButtonClick();
        break;
    }
  }
  report.Contract = g.Contract;
  report.Declarer = g.Declarer;
  report.Finished = g.Phase == PhaseResult;
  report.Imbalance =
      std::fabs(DealScores()[1].Balance + DealScores()[2].Balance + DealScores()[3].Balance);
  return report;
}
