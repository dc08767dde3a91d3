// The defenders' guesses at the declarer's discard, and how the declarer's
// play narrows them.
#include "players/DiscardGuesses.h"

#include <cstdlib>

#include "players/ContractChoice.h"
#include "rules/HoldingTable.h"

namespace {

// Both discards known: every view holds the true hands at candidate 1 and
// candidate 1 shows the true discard.
void ShowTrueHands() {
  TGameState& g = GameState();
  for (Byte s = 1; s <= 3; ++s)
    for (int h = 1; h <= 2; ++h)
      for (int c = 1; c <= 10; ++c)
        for (int i = 1; i <= 10; ++i) {
          g.GuessHands[s][h][c][i] = EmptyCard;
          g.GuessValues[s][h][c][i] = EmptyValue;
        }
  for (int c = 1; c <= 10; ++c) {
    DiscardGuesses()[c][1] = EmptyCard;
    DiscardGuesses()[c][2] = EmptyCard;
  }
  DiscardGuesses()[1][1] = g.Discard1;
  DiscardGuesses()[1][2] = g.Discard2;
  for (Byte s = 1; s <= 3; ++s) {
    const Byte next = NextSeat(s);
    const Byte after = NextSeat(next);
    g.GuessHands[s][1][1] = g.Hands[next];
    g.GuessValues[s][1][1] = g.HandValues[next];
    g.GuessHands[s][2][1] = g.Hands[after];
    g.GuessValues[s][2][1] = g.HandValues[after];
  }
}

// The declarer has shown out of suit x. Decides from the guessed hands
// whether both discards are now known (true), and otherwise may learn one
// discarded card of x.
bool VoidSettlesGuesses(char x, Byte a) {
  TGameState& g = GameState();
  const auto guess = [&](int c) -> const TCardList& { return g.GuessHands[a][2][c]; };
  // Two cards of x the declarer no longer holds: both were laid away.
  for (int c = 1; c <= 10; ++c)
    if (CountSuit36(guess(c), x) == 2) return true;
  // One card of x left over, and the candidate already lays one away.
  for (int c = 1; c <= 10; ++c)
    if (CountSuit36(guess(c), x) == 1 &&
        (DiscardGuesses()[c][1].Suit() == x || DiscardGuesses()[c][2].Suit() == x))
      return true;
  // One card of x left over beside the discard known already.
  for (int c = 1; c <= 10; ++c)
    if (CountSuit36(guess(c), x) == 1 && !g.KnownDiscard.IsEmpty()) return true;
  // One card of x left over: it must have been laid away.
  for (int c = 1; c <= 10; ++c) {
    if (CountSuit36(guess(c), x) != 1 || !g.KnownDiscard.IsEmpty()) continue;
    for (int i = 1; i <= 36; ++i)
      if (guess(c)[i].Suit() == x) {
        g.KnownDiscard = guess(c)[i];
        return false;
      }
  }
  return false;
}

// The guesses made afresh from the cards still unplayed.
void RebuildGuesses(Byte d, Byte a, Byte b) {
  TGameState& g = GameState();
  for (int c = 1; c <= 10; ++c) {
    for (int i = 1; i <= 10; ++i) {
      g.GuessHands[a][2][c][i] = EmptyCard;
      g.GuessValues[a][2][c][i] = EmptyValue;
      g.GuessHands[b][1][c][i] = EmptyCard;
      g.GuessValues[b][1][c][i] = EmptyValue;
    }
    DiscardGuesses()[c][1] = EmptyCard;
    DiscardGuesses()[c][2] = EmptyCard;
  }
  // What each seat sees for certain.
  g.GuessHands[d][1][1] = g.Hands[a];
  g.GuessValues[d][1][1] = g.HandValues[a];
  g.GuessHands[d][2][1] = g.Hands[b];
  g.GuessValues[d][2][1] = g.HandValues[b];
  g.GuessHands[a][1][1] = g.Hands[b];
  g.GuessValues[a][1][1] = g.HandValues[b];
  g.GuessHands[b][2][1] = g.Hands[a];
  g.GuessValues[b][2][1] = g.HandValues[a];

  TDiscardPairs pairs;
  EvalDiscard(g.DeclarerDealtHand, g.Deck[31], g.Deck[32], g.Contract, g.Table, g.PlayedCards,
              g.KnownDiscard, pairs);
  for (int p = 1; p <= 10; ++p) {
    if (pairs[p] == TPlacePair{}) continue;
    TCardList hand = g.DeclarerDealtHand;
    TValueList values = g.DeclarerDealtValues;
    hand[11] = g.Deck[31];
    values[11] = g.DeckValues[31];
    hand[12] = g.Deck[32];
    values[12] = g.DeckValues[32];
    DiscardGuesses()[p][1] = hand[pairs[p].First];
    DiscardGuesses()[p][2] = hand[pairs[p].Second];
    for (Byte place : {pairs[p].First, pairs[p].Second}) {
      hand[place] = EmptyCard;
      values[place] = EmptyValue;
    }
    for (int i = 1; i <= 12; ++i)
      if (CardIn32(g.PlayedCards, hand[i]) || CardIn4(g.Table, hand[i])) {
        hand[i] = EmptyCard;
        values[i] = EmptyValue;
      }
    SortHand12(hand, values, g.TrumpSuit);
    g.GuessHands[a][2][p] = hand;
    g.GuessValues[a][2][p] = values;
    g.GuessHands[b][1][p] = hand;
    g.GuessValues[b][1][p] = values;
  }
}

}  // namespace

void EvalDiscard(const TCardList& dealtHand, TStr2 talon1, TStr2 talon2, TBidCode contract,
                 const TTableCards& table, const TCardList& played, TStr2 known,
                 TDiscardPairs& pairs) {
  const bool misere = contract == BidMisere;
  const char trump = misere ? SuitNone : BidTrump(contract);

  TCardList pool;
  for (int i = 1; i <= 10; ++i) pool[i] = dealtHand[i];
  pool[11] = talon1;
  pool[12] = talon2;
  // Trumps are never laid away by choice; one the declarer is known to have
  // laid away all the same stays, or no pair could hold it.
  if (IsSuitChar(trump))
    for (int i = 1; i <= 12; ++i)
      if (pool[i].Suit() == trump && pool[i] != known) pool[i] = EmptyCard;

  const auto gone = [&](TStr2 card) { return CardIn4(table, card) || CardIn32(played, card); };
  std::array<TTrickMilli, 67> score{};
  std::array<bool, 67> possible{};
  for (Byte k = 1; k <= 66; ++k) {
    Byte i = 0;
    Byte j = 0;
    DiscardPair(k, i, j);
    score[k] = misere ? 10000 : -1000;
    if (pool[i].IsEmpty() || pool[j].IsEmpty() || gone(pool[i]) || gone(pool[j])) continue;
    if (!known.IsEmpty() && pool[i] != known && pool[j] != known) continue;
    possible[k] = true;
    TCardList rest = pool;
    rest[i] = EmptyCard;
    rest[j] = EmptyCard;
    TTrickMilli sum = 0;
    for (int s = 1; s <= 4; ++s) {
      TSuitEstimates est;
      EvaluateSuit(rest, SuitChars[s], est);
      if (misere)
        sum += est.MisereRisk;
      else if (SuitChars[s] != trump)
        sum += est.PlayTricks;
    }
    score[k] = sum;
  }

  // Misère: the least risk, the first of equals; a contract: the most tricks,
  // the last of equals. Only a pair the declarer can have laid away counts.
  int bestK = 0;
  TTrickMilli best = misere ? 10000 : 0;
  for (int k = 1; k <= 66; ++k) {
    if (!possible[k]) continue;
    if (misere ? score[k] < best : score[k] >= best) {
      best = score[k];
      bestK = k;
    }
  }
  if (bestK == 0)
    for (int k = 1; k <= 66 && bestK == 0; ++k)
      if (possible[k]) bestK = k;

  pairs.fill(TPlacePair{});
  if (bestK == 0) return;  // no pair left: the move driver plays without guesses
  best = score[bestK];
  DiscardPair(static_cast<Byte>(bestK), pairs[1].First, pairs[1].Second);
  int n = 2;
  for (int k = 1; k <= 66 && n <= 10; ++k) {
    if (k == bestK || !possible[k] || std::abs(score[k] - best) > 510) continue;
    DiscardPair(static_cast<Byte>(k), pairs[n].First, pairs[n].Second);
    ++n;
  }
}

void TrackVoids() {
  TGameState& g = GameState();
  const Byte d = g.Declarer;
  if (d < 1 || d > 3) return;  // an all-pass deal: nothing to guess

  // The declarer, following to another seat's lead, played another suit.
  char voidSuit = SuitNone;
  if (g.Leader >= 1 && g.Leader <= 3 && g.Leader != d) {
    const TStr2 card = g.Table[d == NextSeat(g.Leader) ? 2 : 3];
    const char led = g.Table[1].Suit();
    if (!card.IsEmpty() && IsSuitChar(led) && card.Suit() != led) {
      voidSuit = led;
      g.DeclarerVoids.Add(led);
    }
  }

  if (!g.HandsOpen) return;
  const Byte a = NextSeat(d);
  const Byte b = NextSeat(a);
  if (!g.GuessSettled && voidSuit != SuitNone && VoidSettlesGuesses(voidSuit, a))
    g.GuessSettled = true;
  if (g.GuessSettled)
    ShowTrueHands();
  else
    RebuildGuesses(d, a, b);
}

void ClearDiscardGuesses() {
  TGameState& g = GameState();
  for (Byte s = 1; s <= 3; ++s)
    for (int h = 1; h <= 2; ++h)
      for (int c = 1; c <= 10; ++c)
        for (int i = 1; i <= 36; ++i) {
          g.GuessHands[s][h][c][i] = EmptyCard;
          g.GuessValues[s][h][c][i] = EmptyValue;
        }
  for (TDiscardGuess& guess : DiscardGuesses()) guess.fill(EmptyCard);
  g.GuessSettled = false;
}
