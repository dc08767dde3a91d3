#include "deal/PhaseMachine.h"

#include <array>

#include "base/State.h"
#include "base/Words.h"
#include "deal/Bidding.h"
#include "deal/DealAnnouncer.h"
#include "deal/DealStep.h"
#include "deal/EndOfDeal.h"
#include "deal/NewDeal.h"
#include "deal/StartPlay.h"
#include "deal/TableButtons.h"
#include "deal/TablePort.h"
#include "deal/Talon.h"
#include "deal/TrickPlay.h"
#include "players/ComputerBid.h"
#include "players/ComputerMove.h"
#include "players/ContractChoice.h"
#include "players/WhistDecision.h"
#include "rules/BidRules.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"

namespace {

// Whether this copy's computer takes the seat's bids and whist decision.
bool ComputerSpeaksFor(Byte seat) { return WhoActsFor(seat).Actor == TActor::Computer; }

}  // namespace

void ComputerBidTurn(Byte seat) {
  TGameState& g = GameState();
  const int32_t limit = seat == 1 ? g.BidLimit1 : g.BidLimit2;
  const TBidCode said = ComputerBidOf(BidSituationOf(seat), limit);
  // A computer seat raises to the next code, or says misère; the peers hear
  // of every step this copy takes (a computer seat in a network game is
  // the host's seat 2, WhoActsFor; a local game's announcer is silent).
  const TBidCode code = said == BidPass     ? BidPass
                        : said == BidMisere ? BidMisere
                                            : NextNumberedBid(g.Contract);
  TakeDealStep(TStepSource::Computer, TBidDealStep{seat, code});
}

void PlayerBidTurn() {
  TGameState& g = GameState();
  if (g.Contract > 25) {
    TakeDealStep(TStepSource::Player, TBidDealStep{3, BidPass});
  } else {
    g.Phase = PhaseHumanBid;
    // Phase 100 ticks at 300 ms as every phase from 11 on; its own ticks
    // never come while the dialog runs inside this one, so it is set here
    // (the bidding after the dialog keeps that pace).
    TablePort().SetTimerInterval(300);
    TorgMode() = TorgModeBidding;
    const TDealStamp stamp = CurrentDealStamp();
    const TBidCode said = TablePort().ShowBiddingDialog();
    // The dialog's event loop may have seen the deal end (a peer's abort).
    if (!DealStillStands(stamp)) return;
    TakeDealStep(TStepSource::Player, TBidDealStep{3, said});
  }
}

void ComputerWhistTurn(Byte seat) {
  const TGameState& g = GameState();
  const Byte d = g.Declarer;
  // The other defender has decided before this one: seat 3 before seat 1
  // against declarer 2, seat 1 before seat 2 against declarer 3.
  const bool second = seat == PrevSeat(d);
  const Byte partner = NextSeat(d);
  const Byte partnerFlag = second ? g.WhistFlags[partner] : 0;
  const Byte decided = second ? 1 : 0;
  const bool whists = DecideWhist(partnerFlag, decided, g.Contract, g.Hands[seat], g.TrumpSuit, d == 3);
  const TSeatActor computer = OwnTaker(TActor::Computer);
  TakeDealStep(computer, WhistStepOf(ThisCopy(), computer, seat, whists));
}

Byte ComputerCardChoice(Byte seat) {
  return ComputerMove(MoveArgsFromGameState(seat), TableSearchContext()).Entry;
}

bool PlayComputerCard(Byte seat, Byte entry) {
  return PlayCardFrom(TStepSource::Computer, seat, entry) == TCardVerdict::Played;
}

bool ComputerCardTurn(Byte seat) { return PlayComputerCard(seat, ComputerCardChoice(seat)); }

bool ComputerCardStep(Byte seat) {
  TCardSearchJob* job = CardSearchJob;
  if (job == nullptr) return ComputerCardTurn(seat);
  if (job->Busy() && !(job->Seat() == seat && job->StillStands())) job->Cancel();
  if (job->Busy()) {
    if (!job->Finished()) return false;
    const Byte entry = job->Take().Entry;
    if (entry == 0) return false;
    return PlayComputerCard(seat, entry);
  }
  const TMoveArgs args = MoveArgsFromGameState(seat);
  if (!MoveSearches(args)) return ComputerCardTurn(seat);
  job->Start(args);
  return true;
}

bool TableInputClosed() { return CardSearchJob != nullptr && CardSearchJob->Busy(); }

bool DealTimerTick() {
  TGameState& g = GameState();
  if (!g.GameOn) return false;
  if (g.Phase >= PhaseWhist1) TablePort().SetTimerInterval(300);
  switch (g.Phase) {
    case PhaseBid1:
      if (!ComputerSpeaksFor(1) || !SeatMaySpeak(g.BidState, 1)) return false;
      ComputerBidTurn(1);
      return true;
    case PhaseBid2:
      if (!ComputerSpeaksFor(2) || !SeatMaySpeak(g.BidState, 2)) return false;
      ComputerBidTurn(2);
      return true;
    case PhaseBid3:
      if (!SeatMaySpeak(g.BidState, 3)) return false;
      PlayerBidTurn();
      return true;
    case PhaseWhist1:
      if (!ComputerSpeaksFor(1)) return false;
      ComputerWhistTurn(1);
      return true;
    case PhaseWhist2:
      if (!ComputerSpeaksFor(2)) return false;
      ComputerWhistTurn(2);
      return true;
    case PhasePlay1:
    case PhasePlay2:
    case PhasePlay3: {
      // This copy's computer plays the hands the rule of who plays a card
      // gives it: a local game's computer seats (and the player's hand with
      // the computer's help), the host's seat 2 with one client (its own
      // hand, or the passer's it whists against open).
      const Byte seat = static_cast<Byte>(g.Phase - PhasePlay1 + 1);
      if (WhoPlaysCardOf(seat).First.Actor != TActor::Computer) return false;
      return ComputerCardStep(seat);
    }
    case PhaseDealOver:
      EndOfDeal();
      EnableButtonsAfterScore();
      return true;
    default:
      return false;
  }
}

// ---- The buttons --------------------------------------------------------------------

namespace {

// The player's whist decision (phase 13): the next phase as this copy works
// it out.
bool PlayerWhistStep(bool whists) {
  const TSeatActor player = OwnTaker(TActor::Player);
  return TakeDealStep(player, WhistStepOf(ThisCopy(), player, 3, whists)).empty();
}

TButtonResult Took(std::string_view refusal) {
  return refusal.empty() ? TButtonResult::Done : TButtonResult::Nothing;
}
TButtonResult Took(bool taken) { return taken ? TButtonResult::Done : TButtonResult::Nothing; }

}  // namespace

bool ComputerDiscards() {
  const TGameState& g = GameState();
  const TSeatActor computer = OwnTaker(TActor::Computer);
  if (!StepDue(ThisCopy(), computer, TDiscardDealStep{})) return false;
  const Byte d = g.Declarer;
  TBidCode contract = g.Contract;
  Byte first = 0, second = 0;
  ChooseDiscard(g.Hands[d], g.HandValues[d], d == g.Leader, contract, first, second);
  return TakeDealStep(computer, TDiscardDealStep{g.Hands[d][first], g.Hands[d][second], false,
                                                 contract})
      .empty();
}

bool PlayerDiscards() {
  const TGameState& g = GameState();
  const TSeatActor player = OwnTaker(TActor::Player);
  if (!TakeDealStep(player, TLayAwayDealStep{g.Hands[3][g.DiscardPick1], g.Hands[3][g.DiscardPick2]})
           .empty())
    return false;
  // A misère is never named again.
  bool gaveUp = false;
  TBidCode contract = g.Contract;
  if (contract != BidMisere) {
    TorgMode() = TorgModeContract;
    const TDealStamp stamp = CurrentDealStamp();
    const TBidCode named = TablePort().ShowBiddingDialog();
    // The dialog's event loop may have seen the deal end (a peer's abort).
    if (!DealStillStands(stamp)) return true;
    gaveUp = named == BidPass;
    if (!gaveUp) contract = named;
  }
  TakeDealStep(player, TDeclareDealStep{gaveUp, contract});
  return true;
}

bool PlayerWhists() { return PlayerWhistStep(true); }
bool PlayerPassesWhist() { return PlayerWhistStep(false); }

void BeginPeerStep() {
  GameState().StartState = 2;
  TablePort().SetTimerEnabled(true);
}

bool PlayOpen() { return TakeDealStep(TStepSource::Player, TPlayChoiceDealStep{3, false}).empty(); }
bool PlayClosed() { return TakeDealStep(TStepSource::Player, TPlayChoiceDealStep{3, true}).empty(); }

bool PlayerChoosesOpenOrClosed() {
  return StepDue(ThisCopy(), OwnTaker(TActor::Player), TPlayChoiceDealStep{3, false});
}

TButtonResult ActionButtonClick() {
  TGameState& g = GameState();
  TTablePort& port = TablePort();
  if (g.StartState == 1) {
    g.StartState = 2;
    port.SetButtonCaption(ActionButton, "Ok");
    EnableTableButtons();
    port.SetTimerEnabled(true);
    WorkOutBidLimits();
    port.SetHelpTopic(5);
    return TButtonResult::Done;
  }
  const TSeatActor player = OwnTaker(TActor::Player);
  switch (g.Phase) {
    case PhaseTalonClosed:
      return Took(TakeDealStep(DeclarersHandHere(), TOpenTalonDealStep{}));
    case PhaseTalonOpen:
      return Took(TakeDealStep(DeclarersHandHere(), TTakeTalonDealStep{}));
    case PhaseDiscard:
      return Took(ComputerDiscards());
    case PhaseDiscardReady:
      return Took(PlayerDiscards());
    case PhaseWhist3:
      return Took(PlayerWhists());
    case PhaseDarkChoice:
      return Took(PlayOpen());
    case PhaseNoWhist:
      return Took(TakeDealStep(player, TDealTotalDealStep{}));
    case PhaseReady:
      return Took(TakeDealStep(player, TStartPlayDealStep{}));
    case PhaseTrickDone:
      return Took(TakeDealStep(player, TCollectTrickDealStep{}));
    case PhaseResult:
      port.SetTimerEnabled(false);
      NewDeal(true);
      return TButtonResult::Done;
    default:
      return TButtonResult::Nothing;
  }
}

TButtonResult SecondButtonClick() {
  TGameState& g = GameState();
  if (g.SessionMayEnd) return TButtonResult::EndSeries;
  switch (g.Phase) {
    case PhaseWhist3:
      return Took(PlayerPassesWhist());
    case PhaseDarkChoice:
      return Took(PlayClosed());
    default:
      return TButtonResult::Nothing;
  }
}
