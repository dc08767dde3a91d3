// The rule-based card of a computer seat in a contract (not misère, not an
// all-pass deal): fixed playing rules tried in order, without looking at the
// other hands. Used when the hands are played closed and when the play
// search runs out of time.
#pragma once

#include "base/Text1251.h"
#include "rules/Cards.h"
#include "rules/GameState.h"

// The place 1..10 of hand holding the chosen card (0 only for a hand with no
// card). trickPos: the card's place in the trick 1..3; gone: the cards of
// finished tricks; declarerVoids: the suits the declarer has shown out of.
// trace receives the label of the last group of rules tried.
Byte HeuristicMove(const TCardList& hand, const TValueList& handValues, const TTableCards& table,
                   const TTableValues& tableValues, Byte trickPos, bool iAmDeclarer, char trump,
                   const TCardList& gone, const TCharSet& declarerVoids, UText& trace,
                   bool nextIsDeclarer);

// A discard that gives nothing away: the top of the longest run up from the
// seven (a later suit winning a tie), else the lowest card of a long suit,
// else of a suit of three or fewer low cards, else the hand's lowest card.
void ChooseSafeCard(const TCardList& hand, const TValueList& handValues, TStr2& card);

// The highest place 1..10 of the list holding the card; 0 when none or when
// the card is "##".
Byte CardIndex10(TStr2 card, const TCardList& list);
