// The whist decision: count the defensive tricks of the hand, trumps twice,
// against a threshold that falls as the contract rises. One whister is enough.
#include "players/WhistDecision.h"

#include "rules/HoldingTable.h"

bool DecideWhist(Byte otherWhist, Byte otherSpoke, TBidCode contract, const TCardList& hand,
                 char trump, bool humanDeclares) {
  const int level = BidLevel(contract);
  if (level == 0) return false;
  if (otherSpoke == 1 && otherWhist == 1) return false;

  TTrickMilli w = 0;
  for (int s = 1; s <= 4; ++s) {
    TSuitEstimates est;
    EvaluateSuit(hand, SuitChars[s], est);
    w += est.WhistTricks;
    if (SuitChars[s] == trump) w += est.WhistTricks;
  }
  // Six needs 5 tricks, seven 4, eight 3, nine 2, ten 1.
  const TTrickMilli threshold = (11 - level) * 1000;
  bool whist = w >= threshold;

  // Against a computer's nine only trump control counts: the ace, or the king
  // guarded by a second trump. Without trumps nothing qualifies.
  if (level == 9 && !humanDeclares) {
    whist = IsSuitChar(trump) &&
            (CardIn12(hand, TStr2(RankAce, trump)) ||
             (CardIn12(hand, TStr2(RankKing, trump)) && CountSuit36(hand, trump) >= 2));
  }
  return whist;
}
