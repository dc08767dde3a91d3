// The plain form of the play search, step by step on copied card lists.
#include "ReferencePlaySearch.h"

#include <algorithm>

#include "tests/search/ResultRow.h"
#include "tests/search/SearchRestrictions.h"

namespace {

// ---- Card-list helpers of the plain form ------------------------------------------

Byte CountSuit10(const TCardList10& hand, char suit) {
  // Empty places are counted only if their Suit() equals the asked suit, so the count covers
  // exactly the suit's cards in places 1..10.
  Byte n = 0;
  for (int i = 1; i <= 10; ++i)
    if (hand[i].Suit() == suit) ++n;
  return n;
}

// The lowest value of the suit in places 1..10; 10 when none.
Byte MinValueOfSuit10(const TCardList10& hand, const TValueList10& values, char suit) {
  // Starting at 10 puts the answer above every real value when the suit is absent; the value loops
  // elsewhere in this file only go up to 8.
  Byte best = 10;
  for (int i = 1; i <= 10; ++i)
    if (hand[i].Suit() == suit && values[i] < best) best = values[i];
  return best;
}

// The value of the n-th highest card of the suit (n = 1 its highest); 0 when
// the hand holds fewer cards of the suit.
Byte NthHighestValue10(const TCardList10& hand, const TValueList10& values, char suit, int n) {
  int seen = 0;
  // Values are walked from 8 down and every place is checked at each value, so cards come out
  // highest first whatever their order in the hand. With suit values 7, 3 and 5 and n = 2, the
  // counter reaches 1 at 7 and 2 at 5, so 5 is returned.
  for (int v = 8; v >= 1; --v)
    for (int i = 1; i <= 10; ++i)
      if (hand[i].Suit() == suit && values[i] == v && ++seen == n) return static_cast<Byte>(v);
  return 0;
}

// The places of hand equivalent to the next lower card of the same hand: the
// last non-empty place before them is of the same suit and no card still in
// play elsewhere (the two other hands, table places 1..3) lies between the two.
TPlaceSet MarkEquivalentCards(const TCardList10& hand, const TCardList10& nextHand,
                              const TCardList10& thirdHand, const TValueList10& handValues,
                              const TValueList10& nextValues, const TValueList10& thirdValues,
                              const TTableCards& table, const TTableValues& tableValues) {
  // Per suit, bit v set when a card of value v is in play outside the hand.
  auto outsideOf = [&](char suit) {
    // Bit v of the mask stands for value v; values above 8 are left out, so places holding no card
    // of the suit cannot add a bit.
    unsigned mask = 0;
    for (int i = 1; i <= 10; ++i) {
      if (nextHand[i].Suit() == suit && nextValues[i] <= 8) mask |= 1u << nextValues[i];
      if (thirdHand[i].Suit() == suit && thirdValues[i] <= 8) mask |= 1u << thirdValues[i];
    }
    for (int i = 1; i <= 3; ++i)
      if (table[i].Suit() == suit && tableValues[i] <= 8) mask |= 1u << tableValues[i];
    return mask;
  };
  TPlaceSet set;
  // prev is the last non-empty place seen. A card is judged only against that neighbour, so a
  // change of suit between them leaves it unmarked.
  int prev = 0;
  for (int i = 1; i <= 10; ++i) {
    if (hand[i].IsEmpty()) continue;
    if (prev != 0 && hand[prev].Suit() == hand[i].Suit()) {
      const int lo = std::min(handValues[prev], handValues[i]);
      const int hi = std::max(handValues[prev], handValues[i]);
      const unsigned outside = outsideOf(hand[i].Suit());
      bool separated = false;
      // With neighbours of values 5 and 7, an outside card of value 6 sets bit 6 and keeps the 7
      // unmarked. With no such card, the 7 is marked and inherits the 5's result at the root.
      for (int v = lo + 1; v < hi; ++v)
        if ((outside >> v) & 1u) separated = true;
      if (!separated) set.Add(i);
    }
    // prev moves on even after a mark, so in a run of three touching cards both the second and the
    // third are marked.
    prev = i;
  }
  return set;
}

// The place 1..3 of the card winning a full trick.
Byte TrickWinnerPos(const TTableCards& table, const TTableValues& tableValues, char trump) {
  Byte winner = 0;
  // Trumps are weighed first: the highest trump on the table wins. Only when none was played does
  // the highest card of the suit led at place 1 win.
  if (trump != SuitNone)
    for (Byte p = 1; p <= 3; ++p)
      if (table[p].Suit() == trump && (winner == 0 || tableValues[p] > tableValues[winner]))
        winner = p;
  if (winner != 0) return winner;
  for (Byte p = 1; p <= 3; ++p)
    if (table[p].Suit() == table[1].Suit() &&
        (winner == 0 || tableValues[p] > tableValues[winner]))
      winner = p;
  return winner;
}

// ---- The plain search --------------------------------------------------------------------

struct TReference {
  // Bundles the result and its memo tables, which Solve fills in place through one reference.
  // hashTab is indexed by the number of cards in each hand.
  TReferenceResult& out;
  std::array<std::vector<THash>, HashLastCards + 1>& hashTab;
};

bool MaximisesHere(TBidCode contract, Byte declarerPos) {
  // declarerPos is counted from the mover (1 is the mover itself). In a contract the declarer
  // wants more tricks; in a misère the defenders push the declarer's tricks up.
  return contract == BidMisere ? declarerPos != 1 : declarerPos == 1;
}

// The claim: in a contract the top cards of every suit beat each other
// hand's highest; in a misère every card of a shared suit does.
bool Claims(const TCardList10& hand, const TCardList10& next, const TCardList10& third,
            const TValueList10& handValues, const TValueList10& nextValues,
            const TValueList10& thirdValues, char trump, TBidCode contract) {
  // With trumps, a hand holding fewer trumps than either other hand never claims.
  if (trump != SuitNone &&
      (CountSuit10(hand, trump) < CountSuit10(next, trump) ||
       CountSuit10(hand, trump) < CountSuit10(third, trump)))
    return false;
  for (int s = 1; s <= 4; ++s) {
    const char suit = SuitChars[s];
    const TCardList10* others[2] = {&next, &third};
    const TValueList10* otherValues[2] = {&nextValues, &thirdValues};
    for (int h = 0; h < 2; ++h) {
      const int own = CountSuit10(hand, suit);
      const int other = CountSuit10(*others[h], suit);
      const int highest = MaxValueOfSuit10(*others[h], *otherValues[h], suit);
      if (contract == BidMisere) {
        // Misère: if both hands hold the suit and the mover's lowest card of it is not above the
        // other's highest, the mover could be made to win a trick with it.
        if (own > 0 && other > 0 && MinValueOfSuit10(hand, handValues, suit) <= highest)
          return false;
      } else {
        // Contract: the mover's m-th highest card must beat the other's highest, where m is the
        // shorter holding. For example, mover spades 8, 6, 2 against 9-less spades topped by 7
        // with two cards: m = 2, the second highest 6 ≤ 7, so no claim.
        const int m = std::min(own, other);
        if (m != 0 && NthHighestValue10(hand, handValues, suit, m) <= highest) return false;
      }
    }
  }
  return true;
}

bool Legal(const TCardList10& hand, int i, const TTableCards& table, char trump, Byte trickPos) {
  // The leader plays anything; later seats must follow the led suit, else trump when holding
  // trumps, else discard freely.
  if (trickPos == 1) return true;
  const char led = table[1].Suit();
  if (SuitIn10(hand, led)) return hand[i].Suit() == led;
  if (trump != SuitNone && SuitIn10(hand, trump)) return hand[i].Suit() == trump;
  return true;
}

Byte Solve(TReference& ref, TCardList10 hand, TCardList10 nextHand, TCardList10 thirdHand,
           TValueList10 handValues, TValueList10 nextValues, TValueList10 thirdValues,
           TTableCards table, TTableValues tableValues, char trump, Byte& declarerTricks,
           Byte& defenderTricks, Byte trickPos, TBidCode contract, Byte declarerPos, Byte depth,
           bool parentIsDeclarer, int bound, bool useMemo, bool restrict, TPlaceSet& bestSet,
           Byte trickNo) {
  // Every call counts as a node, the claim and memo exits included; the tests compare this count
  // with the fast search's node for node.
  ++ref.out.Nodes;

  // Places never searched keep NoResult, which the Min/Max and choice steps skip.
  TResultRow declTricks, defTricks;
  declTricks.fill(NoResult);
  defTricks.fill(NoResult);
  const TPlaceSet equivalent = MarkEquivalentCards(hand, nextHand, thirdHand, handValues,
                                                   nextValues, thirdValues, table, tableValues);
  const TPlaceSet allowed =
      restrict ? SearchRestrictions(hand, handValues, nextHand, nextValues, thirdHand, table,
                                    tableValues, trump, contract, trickPos, declarerPos)
               : AllPlaces;
  const Byte n = CountCards10(hand);

  // The claim is tried only at a trick start below the root. The mover takes all n remaining
  // tricks, and 0 is returned because no card is chosen.
  if (trickPos == 1 && depth > 1 &&
      Claims(hand, nextHand, thirdHand, handValues, nextValues, thirdValues, trump, contract)) {
    declarerTricks = declarerPos == 1 ? n : 0;
    defenderTricks = declarerPos == 1 ? 0 : n;
    return 0;
  }

  // At the root a single legal card, counting a run of equivalent cards as one, is returned
  // unsearched, with MarkerResult in both trick counts.
  if (depth == 1) {
    int count = 0, only = 0;
    for (int i = 1; i <= 10; ++i)
      if (!hand[i].IsEmpty() && !equivalent.Has(i) && Legal(hand, i, table, trump, trickPos)) {
        ++count;
        only = i;
      }
    if (count == 1) {
      declarerTricks = MarkerResult;
      defenderTricks = MarkerResult;
      bestSet.Clear();
      bestSet.Add(only);
      return static_cast<Byte>(only);
    }
  }

  // The memo holds trick starts below the root with at least 3 cards a hand. Its key is each
  // hand's EmptyPlacesNumber plus the declarer's relative seat; lookups and stores both need n ≤
  // 9.
  const bool memoNode = useMemo && trickPos == 1 && depth > 1 && n >= 3;
  THash key;
  if (memoNode) {
    key.St1 = EmptyPlacesNumber(hand);
    key.St2 = EmptyPlacesNumber(nextHand);
    key.St3 = EmptyPlacesNumber(thirdHand);
    key.St4 = declarerPos;
    if (n <= 9)
      for (const THash& h : ref.hashTab[n])
        if (h.St1 == key.St1 && h.St2 == key.St2 && h.St3 == key.St3 && h.St4 == key.St4) {
          declarerTricks = h.VzGlav;
          defenderTricks = h.VzHelp;
          return 0;
        }
  }

  const bool maximiser = MaximisesHere(contract, declarerPos);
  const bool moverIsDeclarer = declarerPos == 1;
  bool exact = true;
  for (int k = 1; k <= 10; ++k) {
    // A misère tries places from 1 upward; a contract tries them from 10 down.
    const int i = contract == BidMisere ? k : 11 - k;
    if (hand[i].IsEmpty()) continue;
    if (equivalent.Has(i) || !allowed.Has(i) || !Legal(hand, i, table, trump, trickPos)) continue;

    TCardList10 childHand = hand;
    TValueList10 childValues = handValues;
    childHand[i] = EmptyCard;
    childValues[i] = EmptyValue;
    TTableCards childTable = table;
    TTableValues childTableValues = tableValues;
    childTable[trickPos] = hand[i];
    childTableValues[trickPos] = handValues[i];

    // The best result so far becomes the child's bound for its cutoffs.
    const int best = maximiser ? MaxResult(declTricks) : MinResult(declTricks);
    if (trickPos < 3) {
      // The next seat moves in the child, so hands rotate (next, third, mover) and the declarer's
      // relative seat shifts. A declarer who was the mover (1) becomes 3.
      const Byte childDeclarerPos = declarerPos == 1 ? 3 : declarerPos == 2 ? 1 : 2;
      Solve(ref, nextHand, thirdHand, childHand, nextValues, thirdValues, childValues, childTable,
            childTableValues, trump, declTricks[i], defTricks[i], trickPos + 1, contract,
            childDeclarerPos, depth + 1, moverIsDeclarer, best, useMemo, restrict, bestSet,
            trickNo);
    } else {
      const Byte w = TrickWinnerPos(childTable, childTableValues, trump);
      // Here the mover sits at table place 3. Place 1 is then the mover's next seat and place 2
      // its third, which gives this mapping onto declarerPos.
      const bool declarerTook =
          (w == 1 && declarerPos == 2) || (w == 2 && declarerPos == 3) || (w == 3 && declarerPos == 1);
      // On the last card the value is this trick alone.
      if (CountCards10(childHand) == 0) {
        declTricks[i] = declarerTook ? 1 : 0;
        defTricks[i] = declarerTook ? 0 : 1;
      } else {
        for (int p = 1; p <= 3; ++p) {
          childTable[p] = EmptyCard;
          childTableValues[p] = EmptyValue;
        }
        // The child counts only later tricks, so a trick the declarer just took lowers the bound
        // by one. For example, a best of 4 becomes a bound of 3.
        const int childBound = best == NoResult ? NoResult : declarerTook ? best - 1 : best;
        // The trick's winner leads next: the hands are rotated so that it is the child's mover,
        // and declarerPos is turned to match.
        if (w == 1) {
          const Byte pos = declarerPos == 1 ? 3 : declarerPos == 2 ? 1 : 2;
          Solve(ref, nextHand, thirdHand, childHand, nextValues, thirdValues, childValues,
                childTable, childTableValues, trump, declTricks[i], defTricks[i], 1, contract, pos,
                depth + 1, moverIsDeclarer, childBound, useMemo, restrict, bestSet, trickNo);
        } else if (w == 2) {
          const Byte pos = declarerPos == 1 ? 2 : declarerPos == 2 ? 3 : 1;
          Solve(ref, thirdHand, childHand, nextHand, thirdValues, childValues, nextValues,
                childTable, childTableValues, trump, declTricks[i], defTricks[i], 1, contract, pos,
                depth + 1, moverIsDeclarer, childBound, useMemo, restrict, bestSet, trickNo);
        } else {
          Solve(ref, childHand, nextHand, thirdHand, childValues, nextValues, thirdValues,
                childTable, childTableValues, trump, declTricks[i], defTricks[i], 1, contract,
                declarerPos, depth + 1, moverIsDeclarer, childBound, useMemo, restrict, bestSet,
                trickNo);
        }
        if (declarerTook)
          declTricks[i] = static_cast<Byte>(declTricks[i] + 1);
        else
          defTricks[i] = static_cast<Byte>(defTricks[i] + 1);
      }
    }

    // A misère declarer whose card gives up no trick cannot do better, so the remaining cards stay
    // unsearched.
    if (contract == BidMisere && declarerPos == 1 && declTricks[i] == 0) break;
    const int bestNow = maximiser ? MaxResult(declTricks) : MinResult(declTricks);
    const bool otherSide = parentIsDeclarer != moverIsDeclarer;
    // Cutoffs apply only when the parent's side is the opposite one. Going past the bound, or
    // tying it within the first three tricks, stops the loop and clears exact.
    if (bestNow != NoResult && bound != NoResult && otherSide) {
      if (!maximiser) {
        if (bestNow < bound) {
          exact = false;
          break;
        }
        if (trickNo <= 3 && bestNow == bound) {
          declTricks[i] = 0;
          defTricks[i] = MarkerResult;
          exact = false;
          break;
        }
      } else {
        if (bestNow > bound) {
          exact = false;
          break;
        }
        if (trickNo <= 3 && bestNow == bound) {
          declTricks[i] = MarkerResult;
          defTricks[i] = 0;
          exact = false;
          break;
        }
      }
    }
  }

  int chosen = 0;
  if (depth > 1) {
    // Below the root, the maximiser takes the fewest defender tricks and the minimiser the fewest
    // declarer tricks. On ties the lowest place wins.
    const TResultRow& row = maximiser ? defTricks : declTricks;
    for (int p = 1; p <= 10; ++p)
      if (row[p] != NoResult && (chosen == 0 || row[p] < row[chosen])) chosen = p;
  } else {
    // At the root, equivalent cards take the values of the place before them; a chain passes them
    // down.
    int prev = 0;
    for (int p = 1; p <= 10; ++p) {
      if (hand[p].IsEmpty()) continue;
      if (equivalent.Has(p) && allowed.Has(p) && Legal(hand, p, table, trump, trickPos) &&
          prev != 0 && declTricks[prev] != NoResult) {
        declTricks[p] = declTricks[prev];
        defTricks[p] = defTricks[prev];
      }
      prev = p;
    }
    const int best = maximiser ? MaxResult(declTricks) : MinResult(declTricks);
    bestSet.Clear();
    // Every place with the best value joins bestSet, and ChooseAmongBest picks the card from that
    // set.
    for (int p = 1; p <= 10; ++p)
      if (best != NoResult && declTricks[p] == best) {
        if (chosen == 0) chosen = p;
        bestSet.Add(p);
      }
    if (chosen != 0)
      chosen = ChooseAmongBest(bestSet, TSearchHand{hand, handValues}, table, tableValues, trump,
                               contract, trickPos, declarerPos);
  }

  // When no card was searched, NoResult is reported and place 1 is returned.
  if (chosen == 0) {
    declarerTricks = NoResult;
    defenderTricks = NoResult;
    return 1;
  }
  declarerTricks = declTricks[chosen];
  defenderTricks = defTricks[chosen];
  // Only exact values are stored, and a full table takes no new entry.
  if (memoNode && exact && n <= 9 && ref.hashTab[n].size() < HashCapacity) {
    key.VzGlav = declarerTricks;
    key.VzHelp = defenderTricks;
    ref.hashTab[n].push_back(key);
  }
  return static_cast<Byte>(chosen);
}

}  // namespace

// The root is called at depth 1 with NoResult as its bound, so no cutoff applies there, and its
// memo is the result's own HashTab.
TReferenceResult ReferenceSolvePlay(const TSearchRequest& request) {
  TReferenceResult result;
  TReference ref{result, result.HashTab};
  const TSearchRequest& q = request;
  result.Place = Solve(ref, q.Hands[1].Cards, q.Hands[2].Cards, q.Hands[3].Cards,
                       q.Hands[1].Values, q.Hands[2].Values, q.Hands[3].Values, q.Table,
                       q.TableValues, q.Trump, result.DeclarerTricks, result.DefenderTricks,
                       q.TrickPos, q.Contract, q.DeclarerPos, 1, false, NoResult, q.UseMemo,
                       q.Restrict, result.BestSet, q.TrickNo);
  return result;
}
