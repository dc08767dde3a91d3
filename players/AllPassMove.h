// The card of a computer seat in an all-pass deal, where every trick taken
// costs: the all-pass rule table decides where it has a rule, and short
// fallback rules keep the seat out of tricks where it has none (stay under
// the trick with the highest card that still loses, lead a card that an
// outstanding card can beat, throw the most dangerous high card when void).
#pragma once

#include <array>

#include "allpass/ChooseRaspCard.h"
#include "players/DiscardGuesses.h"
#include "rules/Cards.h"
#include "rules/GameState.h"

// The role of a seat in the card play: 1 misère declarer, 2 misère defender,
// 3 declarer, 4 whister, 5 defender who passed (0 when nobody whists).
using TSeatRole = Byte;
inline constexpr TSeatRole RoleMisereDeclarer = 1;
inline constexpr TSeatRole RoleMisereDefender = 2;
inline constexpr TSeatRole RoleDeclarer = 3;
inline constexpr TSeatRole RoleWhister = 4;
inline constexpr TSeatRole RolePassed = 5;

// Candidate hands 1..10 of one seat as another seat guesses them.
using TGuessCandidates = std::array<TCardList, 11>;
using TGuessCandidateValues = std::array<TValueList, 11>;
using TDiscardGuessList = std::array<TDiscardGuess, 11>;

// The all-pass rule table's choice: a legal card of the hand, or "##".
using TRaspRule = TStr2 (*)(const TCardList& hand, const TTableCards& table,
                            const TTableValues& tableValues, const TCardList& gone);

// The place 1..10 of hand holding the chosen card (the last such place; 0
// only when the hand holds no card). The suit to follow is that of the
// turned talon card (table place 4) in tricks 1 and 2 under the open-talon
// convention (read from Conv), else that of place 1. The seat, the guesses,
// the trick counts, the contract and the roles are accepted and not used.
// rule: the rule table (tests put a stand-in there).
Byte ChooseAllPassCard(Byte seat, Byte trickPos, Byte trickNo, const TCardList& hand,
                       const TValueList& handValues, const TTableCards& table,
                       const TTableValues& tableValues, const TGuessCandidates& nextGuesses,
                       const TGuessCandidates& thirdGuesses, const TCardList& gone,
                       const TDiscardGuessList& guesses, Byte ownTricks, Byte nextTricks,
                       Byte thirdTricks, TBidCode contract, TSeatRole ownRole, TSeatRole nextRole,
                       TSeatRole thirdRole, TRaspRule rule = ChooseRaspCard);

// The lowest card (by value, then place 1..12) that some card still out of
// sight beats; "##" when every card is the highest of its suit in play.
void LowestBeatableCard(const TCardList& hand, const TValueList& handValues, const TCardList& gone,
                        TStr2& card);

// The highest card of the suit whose top card beats most of the lowest cards
// still out, among suits where the hand is no longer than the cards out;
// else the hand's highest card.
void ChooseThrowAway(const TCardList& hand, const TValueList& handValues, const TCardList& gone,
                     TStr2& card);
