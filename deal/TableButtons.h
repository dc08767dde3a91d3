// Whether the two table buttons take a press: the action button (Button7)
// and the second button (Button8), drawn from the state of the deal by the
// rule of the steps (rules/StepRules.h). Part of the deal flow (NewDeal.h
// says what it is): it sets them after every step and every change of the
// deal that is no step (a new deal, "To Begin", the discards picked, the
// score); nothing else does.
#pragma once

#include "rules/GameState.h"
#include "rules/NetRoles.h"

struct TTableButtons {
  bool Action = false;
  bool Second = false;
};

// The buttons as the deal on the table has them. A button takes a press
// where the step it carries in this phase is due from this copy (StepDue):
// "To Begin" at the copy that acts for the first hand; the talon steps and
// the discard at the copy that acts for the declarer (a computer
// declarer's by the player's press); the player's whist decision and the
// lone whister's choice (both buttons); the start of play, the collection
// of a trick, the total of a deal nobody whists and the next deal at the
// copy that takes the host's steps; the end of the series (second button,
// SessionMayEnd). Nowhere else is a button lit: not while a step is under
// way (TStepUnderWay), and not where the main timer takes the deal on (the
// bidding, a computer defender's decision, a deal over until its score).
TTableButtons TableButtonsNow();

// The hand of this copy that takes the declarer's talon steps and discard
// on the action button: its player's, or its computer seat's (pressed for
// it by the player). A peer declarer's steps are none of this copy's: its
// player stands in, and the rule of the steps refuses him.
TSeatActor DeclarersHandHere();

// Both buttons set as TableButtonsNow has them.
void EnableTableButtons();
// A step of the deal under way (TakeDealStep): from its start until it is
// on the table, neither button is lit nor takes a press, whatever the step
// shows meanwhile (a card's flight, a pause).
class TStepUnderWay {
 public:
  TStepUnderWay();
  ~TStepUnderWay();
  TStepUnderWay(const TStepUnderWay&) = delete;
  TStepUnderWay& operator=(const TStepUnderWay&) = delete;
};
// The action button kept from a second press for ms, the table paused
// meanwhile, then both buttons as TableButtonsNow has them.
void HoldActionButton(int ms);
// The buttons after the deal is scored (EndOfDeal): the host holds the
// next deal a moment for the score sheet.
void EnableButtonsAfterScore();
