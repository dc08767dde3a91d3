#include "deal/PhaseMachine.h"

#include <array>

#include "base/State.h"
#include "base/Words.h"
#include "deal/Bidding.h"
#include "deal/DealAnnouncer.h"
#include "deal/EndOfDeal.h"
#include "deal/NewDeal.h"
#include "deal/StartPlay.h"
#include "deal/TablePort.h"
#include "deal/Talon.h"
#include "deal/TrickPlay.h"
#include "players/ComputerBid.h"
#include "players/ComputerMove.h"
#include "players/WhistDecision.h"
#include "rules/BidRules.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"

namespace {

UText ToPlayCaption() { return LangText(TxtToPlay) + ContractName(GameState.Contract); }

UText WhistWith(const TWordEntry& how) { return LangText(TxtWhist) + ", " + LangText(how); }

bool SeatPlaysByComputer(Byte seat) { return GameState.SeatPlayer[seat] == SeatComputer; }

// Whether this copy's computer takes the seat's bids and whist decision.
bool ComputerSpeaksFor(Byte seat) { return WhoActsFor(seat).Actor == TActor::Computer; }

}  // namespace

void ComputerBidTurn(Byte seat) {
  TGameState& g = GameState;
  const int32_t limit = seat == 1 ? g.BidLimit1 : g.BidLimit2;
  const TBidCode said = ComputerBidOf(BidSituationOf(seat), limit);
  const bool bids = said != BidPass;
  BidStep(seat, bids, g.Contract, said == BidMisere, g.Phase);
  // The peers hear of every step this copy takes; a computer seat in a
  // network game is the host's seat 2 (WhoActsFor), and a local game's
  // announcer is silent.
  DealAnnouncer().BidSaid(seat, bids, g.Contract, g.Phase);
}

void PlayerBidTurn() {
  TGameState& g = GameState;
  if (g.Contract > 25) {
    g.BidState[3] = 0;
    BidStep(3, false, g.Contract, false, g.Phase);
  } else {
    g.Phase = PhaseHumanBid;
    // Phase 100 ticks at 300 ms as every phase from 11 on; its own ticks
    // never come while the dialog runs inside this one, so it is set here
    // (the bidding after the dialog keeps that pace).
    TablePort().SetTimerInterval(300);
    TorgMode = TorgModeBidding;
    const TDealStamp stamp = CurrentDealStamp();
    TablePort().ShowBiddingDialog();
    // The dialog's event loop may have seen the deal end (a peer's abort).
    if (!DealStillStands(stamp)) return;
    if (g.BidState[3] != 0) g.BidState[3] = 2;
    if (g.BidState[3] == 2)
      BidStep(3, true, g.Contract, g.Contract == BidMisere, g.Phase);
    else
      BidStep(3, false, g.Contract, false, g.Phase);
  }
  DealAnnouncer().BidSaid(3, g.BidState[3] == 2, g.Contract, g.Phase);
}

void ComputerWhistTurn(Byte seat) {
  const TGameState& g = GameState;
  const Byte d = g.Declarer;
  // The other defender has decided before this one: seat 3 before seat 1
  // against declarer 2, seat 1 before seat 2 against declarer 3.
  const bool second = seat == PrevSeat(d);
  const Byte partner = NextSeat(d);
  const Byte partnerFlag = second ? g.WhistFlags[partner] : 0;
  const Byte decided = second ? 1 : 0;
  const bool whists = DecideWhist(partnerFlag, decided, g.Contract, g.Hands[seat], g.TrumpSuit, d == 3);
  std::array<Byte, 4> flags = g.WhistFlags;
  flags[seat] = whists ? 1 : 0;
  TakeWhistStep(TStepSource::Computer, seat, whists,
                PhaseAfterWhist(d, seat, flags, Conv.DarkWhistAllowed != 0, 3));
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
  TGameState& g = GameState;
  if (!g.GameOn) return false;
  if (g.Phase >= PhaseWhist1) TablePort().SetTimerInterval(300);
  const bool local = IsLocalGame();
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
      // A local game's computer plays the seats its options give it; in a
      // network game this copy's computer plays only the hands the rule of
      // who plays a card gives its own seat (the host's seat 2 with one
      // client: its own hand, or the passer's it whists against open).
      const Byte seat = static_cast<Byte>(g.Phase - PhasePlay1 + 1);
      if (!SeatPlaysByComputer(seat)) return false;
      if (!local && WhoPlaysCardOf(seat).First.Actor != TActor::Computer) return false;
      return ComputerCardStep(seat);
    }
    case PhaseDealOver:
      EndOfDeal();
      return true;
    default:
      return false;
  }
}

// ---- The buttons --------------------------------------------------------------------

namespace {

// The player's whist decision (phase 13): the next phase as this copy works
// it out.
void PlayerWhistStep(bool whists) {
  const TGameState& g = GameState;
  const Byte d = g.Declarer;
  TGamePhase next = g.Phase;
  if (d == 1 || d == 2) {
    std::array<Byte, 4> flags = g.WhistFlags;
    flags[3] = whists ? 1 : 0;
    next = PhaseAfterWhist(d, 3, flags, Conv.DarkWhistAllowed != 0, 3);
  }
  TakeWhistStep(TStepSource::Player, 3, whists, next);
}

}  // namespace

void PlayerWhists() { PlayerWhistStep(true); }
void PlayerPassesWhist() { PlayerWhistStep(false); }

void TakeWhistStep(TStepSource source, Byte seat, bool whists, TGamePhase next) {
  TGameState& g = GameState;
  TTablePort& port = TablePort();
  g.WhistFlags[seat] = whists ? 1 : 0;
  if (whists)
    ShowWhistSaid(seat);
  else
    ShowWhistPassed(seat, source == TStepSource::Peer);
  // The player has decided: his buttons are done with.
  if (source == TStepSource::Player) {
    port.SetButtonEnabled(ActionButton, false);
    port.SetButtonEnabled(SecondButton, false);
  }
  g.Phase = next;
  // The start of the play and the total of a deal nobody whists are the
  // host's to press in a network game.
  const bool startsHere = IsLocalGame() || IsNetHost();
  switch (next) {
    case PhaseWhist3:
      port.SetButtonCaption(ActionButton, LangText(TxtWhist));
      port.SetButtonEnabled(ActionButton, true);
      port.SetButtonEnabled(SecondButton, true);
      break;
    case PhaseDarkChoice:
      // This copy worked the phase out with its own player as the chooser;
      // a peer's phase 8 is its own player's choice.
      if (source == TStepSource::Peer) break;
      port.SetButtonCaption(ActionButton, LangText(TxtInBright));
      port.SetButtonCaption(SecondButton, LangText(TxtInDark));
      port.SetButtonEnabled(ActionButton, true);
      port.SetButtonEnabled(SecondButton, true);
      break;
    case PhaseReady: {
      // Under closed play allowed, a lone whister that is no one's to ask
      // here (a computer seat) plays open.
      const Byte a = NextSeat(g.Declarer);
      const Byte b = PrevSeat(g.Declarer);
      if (source != TStepSource::Peer && Conv.DarkWhistAllowed != 0 && g.WhistFlags[a] != g.WhistFlags[b]) {
        port.ShowSayBubble(g.WhistFlags[a] == 1 ? a : b, WhistWith(TxtInBright), BubbleBlue);
        port.PlaySoundResource("WDiPlay", true);
      }
      port.SetButtonCaption(ActionButton, ToPlayCaption());
      port.SetButtonEnabled(ActionButton, startsHere);
      break;
    }
    case PhaseNoWhist:
      port.SetButtonCaption(ActionButton, LangText(TxtTotalOfGame));
      port.SetButtonEnabled(ActionButton, startsHere);
      break;
    default:  // another defender decides next
      break;
  }
  // The peers hear of every step this copy takes: its player's and its
  // computer seat's (in a network game the host's seat 2, WhoActsFor).
  if (source != TStepSource::Peer) DealAnnouncer().WhistSaid(seat, whists, g.Phase);
}

void BeginPeerStep() {
  GameState.StartState = 2;
  TablePort().SetTimerEnabled(true);
}

namespace {

// The lone whister seat's choice shown (phase 8 -> 14), with the captions
// for the start of play.
void ShowPlayChosen(Byte seat, bool closed) {
  TTablePort& port = TablePort();
  GameState.Phase = PhaseReady;
  port.ShowSayBubble(seat, WhistWith(closed ? TxtInDark : TxtInBright), BubbleBlue);
  port.PlaySoundResource("WDiPlay", true);
  port.SetButtonCaption(ActionButton, ToPlayCaption());
  port.SetButtonCaption(SecondButton, LangText(TxtPass));
}

}  // namespace

void PlayOpen() { TakePlayChoice(TStepSource::Player, 3, false); }
void PlayClosed() { TakePlayChoice(TStepSource::Player, 3, true); }

void TakePlayChoice(TStepSource source, Byte seat, bool closed) {
  TTablePort& port = TablePort();
  GameState.DarkWhist = closed;
  ShowPlayChosen(seat, closed);
  // The start of the play is the host's to press in a network game.
  port.SetButtonEnabled(ActionButton, IsLocalGame() || IsNetHost());
  port.SetButtonEnabled(SecondButton, false);
  if (source != TStepSource::Peer) DealAnnouncer().WhistPlayChosen(closed);
}

void PeerShowsTotal() {
  EndOfDeal();
  ShowHand(1, true);
  ShowHand(2, true);
}

bool PlayerChoosesOpenOrClosed() {
  const TGameState& g = GameState;
  if (g.Phase != PhaseDarkChoice || g.Declarer < 1 || g.Declarer > 2) return false;
  const Byte other = g.Declarer == 1 ? 2 : 1;
  return g.WhistFlags[3] == 1 && g.WhistFlags[other] == 0;
}

TButtonResult ActionButtonClick() {
  TGameState& g = GameState;
  TTablePort& port = TablePort();
  const bool network = !IsLocalGame();
  if (g.StartState == 1) {
    g.StartState = 2;
    port.SetButtonEnabled(ActionButton, false);
    port.SetButtonCaption(ActionButton, "Ok");
    port.SetTimerEnabled(true);
    WorkOutBidLimits();
    if (!network && g.Phase == PhaseBid3) port.SetButtonEnabled(ActionButton, true);
    port.SetHelpTopic(5);
    return TButtonResult::Done;
  }
  switch (g.Phase) {
    case PhaseTalonClosed:
      for (Byte s = 1; s <= 3; ++s) port.ShowSayBubble(s, SeatNames[s], BubbleYellow);
      ShowTalon();
      if (network) {
        DealAnnouncer().TalonOpened();
        port.SetButtonEnabled(ActionButton, false);
        port.Wait(1200);
        port.SetButtonEnabled(ActionButton, true);
      }
      return TButtonResult::Done;
    case PhaseTalonOpen:
      if (network) DealAnnouncer().TalonTaken();
      TakeTalon();
      return TButtonResult::Done;
    case PhaseDiscard:
    case PhaseDiscardReady: {
      if ((g.Phase == PhaseDiscard) == (g.Declarer == 3)) return TButtonResult::Nothing;
      const uint32_t serial = DealSerial;
      DiscardAndDeclare(false);
      // The contract dialog's event loop may have seen the deal end.
      if (!g.GameOn || DealSerial != serial) return TButtonResult::Done;
      if (network)
        DealAnnouncer().Discarded(g.Discard1, g.Discard2, g.Phase == PhaseDealOver, g.Contract);
      return TButtonResult::Done;
    }
    case PhaseWhist3:
      PlayerWhists();
      return TButtonResult::Done;
    case PhaseDarkChoice:
      if (!PlayerChoosesOpenOrClosed()) return TButtonResult::Nothing;
      PlayOpen();
      return TButtonResult::Done;
    case PhaseNoWhist:
      DealAnnouncer().DealTotalShown();
      ShowHand(1, true);
      ShowHand(2, true);
      EndOfDeal();
      return TButtonResult::Done;
    case PhaseReady:
      StartPlay();
      DealAnnouncer().PlayStarted();
      return TButtonResult::Done;
    case PhaseTrickDone:
      CollectTrick();
      DealAnnouncer().TrickCollected();
      port.RestoreCursor();
      return TButtonResult::Done;
    case PhaseResult:
      port.SetTimerEnabled(false);
      NewDeal(true);
      return TButtonResult::Done;
    default:
      return TButtonResult::Nothing;
  }
}

TButtonResult SecondButtonClick() {
  TGameState& g = GameState;
  if (g.SessionMayEnd) return TButtonResult::EndSeries;
  switch (g.Phase) {
    case PhaseWhist3:
      PlayerPassesWhist();
      return TButtonResult::Done;
    case PhaseDarkChoice:
      if (!PlayerChoosesOpenOrClosed()) return TButtonResult::Nothing;
      PlayClosed();
      return TButtonResult::Done;
    default:
      return TButtonResult::Nothing;
  }
}
