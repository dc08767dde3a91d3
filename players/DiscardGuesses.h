// What the defenders make of the declarer's discard. Nobody but the declarer
// knows which two of its twelve cards it laid away, so for open play the
// engine keeps up to ten candidate pairs, best first, and for each seat's
// point of view the two unseen hands under every candidate. The candidates
// are ranked by the estimates a computer declarer discards by, and narrowed
// whenever the declarer shows out of a suit.
#pragma once

#include <array>

#include "rules/Cards.h"
#include "rules/GameState.h"

// DiscardGuesses (rules/GameState.h, the copy's): candidates 1..10
// (TDiscardGuess), best first; candidate 1 is the computer's idea of the
// discard. Kept by TrackVoids; reset by ClearDiscardGuesses.

// Two places of the declarer's pool: 1..10 its dealt cards, 11 and 12 the
// talon cards. (0, 0) marks an empty candidate.
struct TPlacePair {
  Byte First = 0;
  Byte Second = 0;
  friend bool operator==(const TPlacePair&, const TPlacePair&) = default;
};
using TDiscardPairs = std::array<TPlacePair, 11>;  // candidates 1..10

// Ranks the pairs of the declarer's pool (dealtHand places 1..10, talon1,
// talon2) that it may have laid away under contract: never a trump (except
// known itself, when the declarer is known to have laid a trump away), never a
// card on the table (places 1..4) or among the cards gone (places 1..32), and,
// when known is not "##", always with known. Misère ranks by the least misère
// risk left (ties: the first pair), a contract by the most play tricks left
// outside trumps (ties: the last pair). pairs[1] is the best; every other pair
// within 0.51 tricks of it follows in pair order up to pairs[10]. Without any
// possible pair every candidate is (0, 0). Pure.
void EvalDiscard(const TCardList& dealtHand, TStr2 talon1, TStr2 talon2, TBidCode contract,
                 const TTableCards& table, const TCardList& played, TStr2 known,
                 TDiscardPairs& pairs);

// Runs after every card of trick play and once when play starts. Notes in
// GameState.DeclarerVoids the led suit when the declarer, not leading, played
// another suit. In open play (GameState.HandsOpen) it then narrows and
// rebuilds the guesses: may set GameState.KnownDiscard or
// GameState.GuessSettled, rewrites GameState.GuessHands / GuessValues and
// DiscardGuesses. Reads GameState.Declarer, Leader, Table, PlayedCards,
// Contract, TrumpSuit, Hands, HandValues, Deck and DeckValues places 31 and
// 32, DeclarerDealtHand, DeclarerDealtValues, Discard1, Discard2. Does
// nothing without a declarer (an all-pass deal).
void TrackVoids();

// The guesses as trick play starts: places 1..36 of every guessed hand "##"
// (values 99), every place of DiscardGuesses "##", GuessSettled false.
// KnownDiscard and DeclarerVoids belong to the deal and are reset with it.
void ClearDiscardGuesses();
