// The search restrictions on card lists.
#include "SearchRestrictions.h"

// Starts from every place and strikes places out; the first rule that applies returns, so a misère
// never reaches the contract rules and a lowestOnly case never reaches the discard rule.
TPlaceSet SearchRestrictions(const TCardList10& hand, const TValueList10& handValues,
                             const TCardList10& nextHand, const TValueList10& nextValues,
                             const TCardList10& thirdHand, const TTableCards& table,
                             const TTableValues& tableValues, char trump, TBidCode contract,
                             Byte trickPos, Byte declarerPos) {
  TPlaceSet allowed = AllPlaces;
  if (declarerPos == 1) return allowed;  // the declarer is never restricted

  if (contract == BidMisere) {
    if (trickPos != 1) return allowed;
    // The declarer's hand is the next seat's at 2 and the third seat's at 3; hand 7h 8h 7d against
    // a declarer holding hearts and spades keeps places 1 and 2 and drops place 3.
    const TCardList10& d = declarerPos == 2 ? nextHand : thirdHand;
    bool shares = false;
    for (int i = 1; i <= 10; ++i)
      if (!hand[i].IsEmpty() && SuitIn10(d, hand[i].Suit())) shares = true;
    if (!shares) return allowed;
    for (int i = 1; i <= 10; ++i)
      if (!hand[i].IsEmpty() && !SuitIn10(d, hand[i].Suit())) allowed.Remove(i);
    return allowed;
  }

  // A pass or a lead leaves every place, so from here table place 1 holds the led card.
  if (contract == BidPass || trickPos < 2) return allowed;
  const char led = table[1].Suit();
  const int v1 = tableValues[1];
  const int v2 = tableValues[2];
  const char s2 = table[2].Suit();
  const bool holdsLed = SuitIn10(hand, led);
  const int highestLed = MaxValueOfSuit10(hand, handValues, led);
  auto hasTrump = [trump](const TCardList10& h) { return trump != SuitNone && SuitIn10(h, trump); };

  bool lowestOnly = false;
  if (trickPos == 2 && declarerPos == 3) {
    // Second hand after the declarer's lead; the partner plays third.
    const bool partnerFollows = SuitIn10(nextHand, led);
    const bool partnerCannotBeat =
        (partnerFollows && MaxValueOfSuit10(nextHand, nextValues, led) < v1) ||
        (!partnerFollows && !hasTrump(nextHand));
    lowestOnly = holdsLed && highestLed < v1 && partnerCannotBeat;
  } else if (trickPos == 3 && declarerPos == 2) {
    // Third hand after the declarer's lead; the partner played second.
    const bool partnerNotAbove = (s2 == led && v2 < v1) || (s2 != led && s2 != trump);
    lowestOnly = holdsLed && highestLed < v1 && partnerNotAbove;
  } else if (trickPos == 3 && declarerPos == 3) {
    // Third hand; the declarer played second.
    const bool declarerWinning = (s2 == led && v2 > v1) || (led != trump && s2 == trump);
    lowestOnly = holdsLed && highestLed < TrickTopValue(table, tableValues) && declarerWinning;
  }

  if (lowestOnly) {
    allowed.Clear();
    // The first place holding the led suit stands for the lowest card, so within a suit the places
    // must rise in value, as RandomPosition deals them.
    for (int i = 1; i <= 10; ++i)
      if (hand[i].Suit() == led) {
        allowed.Add(i);
        break;
      }
    return allowed;
  }
  // Place i drops when place i-1 holds its suit, so 7d 8d 7c 9c Tc keeps places 1 and 3; an empty
  // place i-1 keeps place i.
  if (!holdsLed && !hasTrump(hand))
    for (int i = 2; i <= 10; ++i)
      if (!hand[i - 1].IsEmpty() && hand[i - 1].Suit() == hand[i].Suit()) allowed.Remove(i);
  return allowed;
}
