// Scoring of one finished deal: the entries each seat gets on the score sheet
// (mountain, pool, whists on the two others) under the conventions in force,
// and their settlement into one balance per seat, in whists. The balances of
// a deal add up to zero; a seat's running score is the sum of its balances.
#pragma once

#include "rules/Conventions.h"
#include "rules/GameState.h"

// Pure: works on copies of the result and the conventions and writes only
// scores (seats 1..3, place 0 cleared). A result that no deal can produce (a
// code above 26, or a contract without a declarer 1..3) scores nothing: every
// entry and balance is 0.
void ScoreDeal(TDealResult result, TConv conv, TDealScores& scores);
