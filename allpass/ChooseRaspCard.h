// The card a computer seat plays in an all-pass deal by the rule table.
#pragma once

#include "rules/Cards.h"

// For every suit the rule table gives a candidate card and a lead priority
// from the seat's own holding, the holding still out and the top card of the
// trick. On a free lead the suit of the highest priority 6..1 that has a
// candidate is led (ties go to the earlier suit in SuitChars order; 0 is never
// led); otherwise the candidate of the suit to follow is played. The result is
// "##" when the rules give no card, or a card not among places 1..10 of the
// hand; the caller then chooses by its own means.
//
// Hand: the seat's cards in places 1..10. Table: places 1..3 the trick in the
// order played, 4 the talon card turned up for this trick. TableValues: the
// rank values of the table places. Gone: the cards that have left play, in
// places 1..32. Pure: reads nothing else and keeps no state.
TStr2 ChooseRaspCard(const TCardList& Hand, const TTableCards& Table,
                     const TTableValues& TableValues, const TCardList& Gone);
