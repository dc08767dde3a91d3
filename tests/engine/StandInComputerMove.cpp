// A stand-in for the move driver while it is being built elsewhere: the
// lowest legal card of the hand (first place on a tie). It knows the rule of
// following suit and nothing else; the tests that use it check the deal
// flow around the card choice, not the choice.
#include <array>

#include "engine/Cards.h"
#include "engine/DiscardGuesses.h"
#include "engine/GameState.h"

Byte ComputerMove(Byte Seat, Byte TrickPos, Byte TrickNo, char Trump, TCardList Hand,
                  TValueList HandValues, TTableCards Table, TTableValues TableValues,
                  std::array<TCardList, 11> NextGuesses, std::array<TCardList, 11> ThirdGuesses,
                  std::array<TValueList, 11> NextGuessValues,
                  std::array<TValueList, 11> ThirdGuessValues, TCardList Gone,
                  std::array<TDiscardGuess, 11> Guesses, int32_t OwnTricks, int32_t NextTricks,
                  int32_t ThirdTricks, TBidCode Contract, Byte OwnRole, Byte NextRole,
                  Byte ThirdRole, TCharSet DeclarerVoids, bool HandsOpen) {
  // The suit to follow: the turned talon card's in the first all-pass
  // tricks, else the first card's; none on a free lead.
  char lead = SuitNone;
  if (!Table[4].IsEmpty()) lead = Table[4].Suit();
  else if (TrickPos > 1) lead = Table[1].Suit();
  auto holds = [&](char suit) {
    for (int i = 1; i <= 10; ++i)
      if (!Hand[i].IsEmpty() && Hand[i].Suit() == suit) return true;
    return false;
  };
  char must = SuitNone;
  if (lead != SuitNone && holds(lead)) must = lead;
  else if (lead != SuitNone && Trump != SuitNone && holds(Trump)) must = Trump;
  Byte best = 0;
  for (Byte i = 1; i <= 10; ++i) {
    if (Hand[i].IsEmpty() || (must != SuitNone && Hand[i].Suit() != must)) continue;
    if (best == 0 || HandValues[i] < HandValues[best]) best = i;
  }
  return best != 0 ? best : 1;
}
