// The two table buttons, drawn from the state of the deal.
#include "deal/TableButtons.h"

#include "deal/TablePort.h"
#include "rules/NetRoles.h"
#include "rules/StepRules.h"

TSeatActor DeclarersHandHere() {
  const Byte d = GameState().Declarer;
  const TSeatActor a = d >= 1 && d <= 3 ? WhoActsFor(d) : OwnTaker(TActor::Player);
  return a.Actor == TActor::Peer ? OwnTaker(TActor::Player) : a;
}

namespace {

// How many steps are under way (TStepUnderWay): one, or none.
int StepsUnderWay = 0;

}  // namespace

TStepUnderWay::TStepUnderWay() {
  ++StepsUnderWay;
  EnableTableButtons();
}

TStepUnderWay::~TStepUnderWay() { --StepsUnderWay; }

TTableButtons TableButtonsNow() {
  const TGameState& g = GameState();
  const bool local = IsLocalGame();
  const TSeatActor player = OwnTaker(TActor::Player);
  TTableButtons b;
  if (StepsUnderWay > 0) return b;
  if (g.StartState == 1) {
    b.Action = g.Phase != PhaseNone && WhoActsFor(g.Leader).Actor != TActor::Peer;
    return b;
  }
  switch (g.Phase) {
    case PhaseTalonClosed:
      b.Action = StepDue(ThisCopy(), DeclarersHandHere(), TOpenTalonDealStep{});
      break;
    case PhaseTalonOpen:
      b.Action = StepDue(ThisCopy(), DeclarersHandHere(), TTakeTalonDealStep{});
      break;
    case PhaseDiscard:
      b.Action = StepDue(ThisCopy(), OwnTaker(TActor::Computer), TDiscardDealStep{});
      break;
    case PhaseDiscardReady:
      // Both halves of the player's discard: the button stays through his
      // contract dialog.
      b.Action = StepDue(ThisCopy(), player, TLayAwayDealStep{}) ||
                 StepDue(ThisCopy(), player, TDeclareDealStep{});
      break;
    case PhaseWhist3:
      b.Action = b.Second = StepDue(ThisCopy(), player, TWhistDealStep{3});
      break;
    case PhaseDarkChoice:
      b.Action = b.Second = StepDue(ThisCopy(), player, TPlayChoiceDealStep{3});
      break;
    case PhaseReady:
      b.Action = StepDue(ThisCopy(), player, TStartPlayDealStep{});
      break;
    case PhaseNoWhist:
      b.Action = StepDue(ThisCopy(), player, TDealTotalDealStep{});
      break;
    case PhaseTrickDone:
      b.Action = StepDue(ThisCopy(), player, TCollectTrickDealStep{});
      break;
    case PhaseResult:
      // The next deal, but not past the hundredth of a local cycle or the
      // end of a network series.
      b.Action = TakesHostSteps() && (local ? g.DealNumber % 100 != 0 : !g.SessionMayEnd);
      b.Second = g.SessionMayEnd;
      break;
    default:
      break;
  }
  return b;
}

void EnableTableButtons() {
  const TTableButtons b = TableButtonsNow();
  TTablePort& port = TablePort();
  port.SetButtonEnabled(ActionButton, b.Action);
  port.SetButtonEnabled(SecondButton, b.Second);
}

void HoldActionButton(int ms) {
  TTablePort& port = TablePort();
  port.SetButtonEnabled(ActionButton, false);
  port.Wait(ms);
  EnableTableButtons();
}

void EnableButtonsAfterScore() {
  if (IsNetHost() && !GameState().SessionMayEnd) HoldActionButton(2000);
  else EnableTableButtons();
}
