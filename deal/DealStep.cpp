#include "deal/DealStep.h"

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
#include "rules/NetRoles.h"

namespace {

template <class... F>
struct TOverloaded : F... {
  using F::operator()...;
};
template <class... F>
TOverloaded(F...) -> TOverloaded<F...>;

// The talon turned up, every seat's name in its bubble. A copy that turned
// it up itself tells the peers and keeps its button a moment from a second
// press in a network game.
void OpenTalon(TStepSource source) {
  TTablePort& port = TablePort();
  for (Byte s = 1; s <= 3; ++s) port.ShowSayBubble(s, SeatNames[s], BubbleYellow);
  ShowTalon();
  if (source == TStepSource::Peer || IsLocalGame()) return;
  DealAnnouncer().TalonOpened();
  port.SetButtonEnabled(ActionButton, false);
  port.Wait(1200);
  port.SetButtonEnabled(ActionButton, true);
}

UText ToPlayCaption() { return LangText(TxtToPlay) + ContractName(GameState.Contract); }

UText WhistWith(const TWordEntry& how) { return LangText(TxtWhist) + ", " + LangText(how); }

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

std::string_view TakeDealStep(TStepSource source, const TDealStep& step) {
  return TakeDealStep(OwnTaker(source), step);
}

std::string_view TakeDealStep(const TSeatActor& taker, const TDealStep& step) {
  if (const std::string_view why = StepRefusal(taker, step); !why.empty()) return why;
  const TStepSource source = taker.Actor;
  const bool own = source != TStepSource::Peer;
  std::visit(
      TOverloaded{
          [&](const TBidDealStep& s) {
            TakeBid(source, s.Seat, s.Code);
            const TGameState& g = GameState;
            if (own) DealAnnouncer().BidSaid(s.Seat, s.Code != BidPass, g.Contract, g.Phase);
          },
          [&](const TWhistDealStep& s) { TakeWhistStep(source, s.Seat, s.Whists, s.Next); },
          [&](const TPlayChoiceDealStep& s) { TakePlayChoice(source, s.Seat, s.Closed); },
          [&](const TOpenTalonDealStep&) { OpenTalon(source); },
          [&](const TTakeTalonDealStep&) {
            if (own && !IsLocalGame()) DealAnnouncer().TalonTaken();
            TakeTalon();
          },
          [&](const TDiscardDealStep& s) {
            DiscardAndDeclare(s.First, s.Second, s.GaveUp, s.Contract);
            if (own && !IsLocalGame())
              DealAnnouncer().Discarded(s.First, s.Second, s.GaveUp, GameState.Contract);
          },
          [&](const TLayAwayDealStep& s) { LayAwayDiscards(s.First, s.Second); },
          [&](const TDeclareDealStep& s) {
            DeclareContract(s.GaveUp, s.Contract);
            const TGameState& g = GameState;
            if (own && !IsLocalGame())
              DealAnnouncer().Discarded(g.Discard1, g.Discard2, s.GaveUp, g.Contract);
          },
          [&](const TStartPlayDealStep&) {
            StartPlay();
            if (own) DealAnnouncer().PlayStarted();
          },
          [&](const TCardDealStep& s) { PlayPassedCard(source, s.Seat, s.Entry); },
          [&](const TCollectTrickDealStep&) {
            CollectTrick();
            if (own) {
              DealAnnouncer().TrickCollected();
              TablePort().RestoreCursor();
            }
          },
          [&](const TDealTotalDealStep&) {
            if (own) DealAnnouncer().DealTotalShown();
            ShowHand(1, true);
            ShowHand(2, true);
            EndOfDeal();
          },
      },
      step);
  return {};
}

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
      const Byte lone = LoneWhister(g);
      if (source != TStepSource::Peer && Conv.DarkWhistAllowed != 0 && lone != 0) {
        port.ShowSayBubble(lone, WhistWith(TxtInBright), BubbleBlue);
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

void TakePlayChoice(TStepSource source, Byte seat, bool closed) {
  TTablePort& port = TablePort();
  GameState.DarkWhist = closed;
  ShowPlayChosen(seat, closed);
  // The start of the play is the host's to press in a network game.
  port.SetButtonEnabled(ActionButton, IsLocalGame() || IsNetHost());
  port.SetButtonEnabled(SecondButton, false);
  if (source != TStepSource::Peer) DealAnnouncer().WhistPlayChosen(closed);
}

TCardVerdict PlayCardFrom(const TSeatActor& taker, Byte seat, Byte entry) {
  const TCardVerdict verdict = CardVerdict(taker, seat, entry);
  if (verdict == TCardVerdict::Played) TakeDealStep(taker, TCardDealStep{seat, entry});
  return verdict;
}

TCardVerdict PlayCardFrom(TStepSource source, Byte seat, Byte entry) {
  return PlayCardFrom(OwnTaker(source), seat, entry);
}
