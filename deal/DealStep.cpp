#include "deal/DealStep.h"

#include "base/State.h"
#include "base/Words.h"
#include "deal/Bidding.h"
#include "deal/DealAnnouncer.h"
#include "deal/EndOfDeal.h"
#include "deal/NewDeal.h"
#include "deal/StartPlay.h"
#include "deal/TableButtons.h"
#include "deal/TablePort.h"
#include "deal/Talon.h"
#include "deal/TrickPlay.h"
#include "rules/NetRoles.h"

namespace {

UText ToPlayCaption() { return LangText(TxtToPlay) + ContractName(GameState().Contract); }

UText WhistWith(const TWordEntry& how) { return LangText(TxtWhist) + ", " + LangText(how); }

// The lone whister seat's choice shown (phase 8 -> 14), with the captions
// for the start of play.
void ShowPlayChosen(Byte seat, bool closed) {
  TTablePort& port = TablePort();
  GameState().Phase = PhaseReady;
  port.ShowSayBubble(seat, WhistWith(closed ? TxtInDark : TxtInBright), BubbleBlue);
  port.PlaySoundResource("WDiPlay", true);
  port.SetButtonCaption(ActionButton, ToPlayCaption());
  port.SetButtonCaption(SecondButton, LangText(TxtPass));
}

// A whist decision of seat, whoever took it (the computer seat, the
// player, a peer), with the next phase as the deciding copy worked it out
// (WhistStepOf): the decision shown, the next phase set, and the captions
// for the step that follows (phase 8's are the chooser's copy's).
void TakeWhistStep(TStepSource source, Byte seat, bool whists, TGamePhase next) {
  TGameState& g = GameState();
  TTablePort& port = TablePort();
  g.WhistFlags[seat] = whists ? 1 : 0;
  if (whists)
    ShowWhistSaid(seat);
  else
    ShowWhistPassed(seat, source == TStepSource::Peer);
  g.Phase = next;
  switch (next) {
    case PhaseWhist3:
      port.SetButtonCaption(ActionButton, LangText(TxtWhist));
      break;
    case PhaseDarkChoice:
      // This copy worked the phase out with its own player as the chooser;
      // a peer's phase 8 is its own player's choice.
      if (source == TStepSource::Peer) break;
      port.SetButtonCaption(ActionButton, LangText(TxtInBright));
      port.SetButtonCaption(SecondButton, LangText(TxtInDark));
      break;
    case PhaseReady: {
      // Under closed play allowed, a lone whister that is no one's to ask
      // here (a computer seat) plays open.
      const Byte lone = LoneWhister(g);
      if (source != TStepSource::Peer && Conv().DarkWhistAllowed != 0 && lone != 0) {
        port.ShowSayBubble(lone, WhistWith(TxtInBright), BubbleBlue);
        port.PlaySoundResource("WDiPlay", true);
      }
      port.SetButtonCaption(ActionButton, ToPlayCaption());
      break;
    }
    case PhaseNoWhist:
      port.SetButtonCaption(ActionButton, LangText(TxtTotalOfGame));
      break;
    default:  // another defender decides next
      break;
  }
}

// The lone whister seat's choice of open or closed play (phase 8 -> 14),
// whoever took it: shown, with the captions for the start of play.
void TakePlayChoice(Byte seat, bool closed) {
  GameState().DarkWhist = closed;
  ShowPlayChosen(seat, closed);
}

// Each step's apply, by the step's type: the deal's own function for it.
void Apply(TStepSource source, const TBidDealStep& s) { TakeBid(source, s.Seat, s.Code); }
void Apply(TStepSource source, const TWhistDealStep& s) {
  TakeWhistStep(source, s.Seat, s.Whists, s.Next);
}
void Apply(TStepSource, const TPlayChoiceDealStep& s) { TakePlayChoice(s.Seat, s.Closed); }
// The talon turned up, every seat's name in its bubble.
void Apply(TStepSource, const TOpenTalonDealStep&) {
  TTablePort& port = TablePort();
  for (Byte s = 1; s <= 3; ++s) port.ShowSayBubble(s, SeatNames()[s], BubbleYellow);
  ShowTalon();
}
void Apply(TStepSource, const TTakeTalonDealStep&) { TakeTalon(); }
void Apply(TStepSource, const TDiscardDealStep& s) {
  DiscardAndDeclare(s.First, s.Second, s.GaveUp, s.Contract);
}
void Apply(TStepSource, const TLayAwayDealStep& s) { LayAwayDiscards(s.First, s.Second); }
void Apply(TStepSource, const TDeclareDealStep& s) { DeclareContract(s.GaveUp, s.Contract); }
void Apply(TStepSource, const TStartPlayDealStep&) { StartPlay(); }
void Apply(TStepSource, const TCardDealStep& s) { PlayPassedCard(s.Seat, s.Entry); }
void Apply(TStepSource, const TCollectTrickDealStep&) { CollectTrick(); }
void Apply(TStepSource, const TDealTotalDealStep&) {
  ShowHand(1, true);
  ShowHand(2, true);
  EndOfDeal();
}

// What the peers are told of a step this copy took, once it is on the
// table, by the step's type: each in its message (the announcer of a
// local game tells no one).
void Tell(TDealAnnouncer& peers, const TBidDealStep& s) {
  peers.BidSaid(s.Seat, s.Code != BidPass, GameState().Contract, GameState().Phase);
}
void Tell(TDealAnnouncer& peers, const TWhistDealStep& s) {
  peers.WhistSaid(s.Seat, s.Whists, GameState().Phase);
}
void Tell(TDealAnnouncer& peers, const TPlayChoiceDealStep& s) { peers.WhistPlayChosen(s.Closed); }
void Tell(TDealAnnouncer& peers, const TOpenTalonDealStep&) { peers.TalonOpened(); }
void Tell(TDealAnnouncer& peers, const TTakeTalonDealStep&) { peers.TalonTaken(); }
void Tell(TDealAnnouncer& peers, const TDiscardDealStep& s) {
  peers.Discarded(s.First, s.Second, s.GaveUp, GameState().Contract);
}
// The player's two steps of his discard leave as one, once he declared.
void Tell(TDealAnnouncer&, const TLayAwayDealStep&) {}
void Tell(TDealAnnouncer& peers, const TDeclareDealStep& s) {
  peers.Discarded(GameState().Discard1, GameState().Discard2, s.GaveUp, GameState().Contract);
}
void Tell(TDealAnnouncer& peers, const TStartPlayDealStep&) { peers.PlayStarted(); }
void Tell(TDealAnnouncer& peers, const TCardDealStep& s) { peers.CardPlayed(s.Entry); }
void Tell(TDealAnnouncer& peers, const TCollectTrickDealStep&) { peers.TrickCollected(); }
void Tell(TDealAnnouncer& peers, const TDealTotalDealStep&) { peers.DealTotalShown(); }

// The buttons after a step: a copy that turned the talon up itself keeps
// its button a moment from a second press in a network game, and the host
// holds the next deal a moment after the score.
void ButtonsAfter(bool own, const TDealStep& step) {
  if (own && !IsLocalGame() && std::holds_alternative<TOpenTalonDealStep>(step))
    HoldActionButton(1200);
  else if (std::holds_alternative<TDealTotalDealStep>(step))
    EnableButtonsAfterScore();
  else
    EnableTableButtons();
}

}  // namespace

std::string_view TakeDealStep(TStepSource source, const TDealStep& step) {
  return TakeDealStep(OwnTaker(source), step);
}

std::string_view TakeDealStep(const TSeatActor& taker, const TDealStep& step) {
  if (const std::string_view why = StepRefusal(ThisCopy(), taker, step); !why.empty()) return why;
  const TStepSource source = taker.Actor;
  const bool own = source != TStepSource::Peer;
  {
    const TStepUnderWay underWay;
    std::visit([&](const auto& s) { Apply(source, s); }, step);
    if (own) std::visit([](const auto& s) { Tell(DealAnnouncer(), s); }, step);
    if (own && std::holds_alternative<TCollectTrickDealStep>(step)) TablePort().RestoreCursor();
  }
  ButtonsAfter(own, step);
  return {};
}

TCardVerdict PlayCardFrom(const TSeatActor& taker, Byte seat, Byte entry) {
  const TCardVerdict verdict = CardVerdict(ThisCopy(), taker, seat, entry);
  if (verdict == TCardVerdict::Played) TakeDealStep(taker, TCardDealStep{seat, entry});
  return verdict;
}

TCardVerdict PlayCardFrom(TStepSource source, Byte seat, Byte entry) {
  return PlayCardFrom(OwnTaker(source), seat, entry);
}
