// The all-pass card choice: holdings per suit, the rule table, the pick.
#include "allpass/ChooseRaspCard.h"

#include "allpass/RaspRules.h"
#include "rules/HoldingTable.h"

TStr2 ChooseRaspCard(const TCardList& Hand, const TTableCards& Table,
                     const TTableValues& TableValues, const TCardList& Gone) {
  // The cards out: in no place the seat can see, listed by suit and rank from
  // low to high. At most 32 of them, so the list's 36 places never overflow.
  TCardList outstanding;
  int fill = 1;
  for (int s = 1; s <= 4; ++s)
    for (int v = 1; v <= 8; ++v) {
      const TStr2 card(RankChars[v], SuitChars[s]);
      if (!CardIn12(Hand, card) && !CardIn32(Gone, card) && !CardIn4(Table, card))
        outstanding[fill++] = card;
    }

  const TStr2 topCard = RaspTopCard(Table, TableValues);
  std::array<TRaspVerdict, 5> verdicts{};
  for (int s = 1; s <= 4; ++s)
    ApplyRaspRules(EvaluateSuit(Hand, SuitChars[s]), EvaluateSuit(outstanding, SuitChars[s]),
                   topCard, SuitChars[s], verdicts[s]);

  TStr2 result = EmptyCard;
  if (topCard == EmptyCard) {
    for (int p = 6; p >= 1 && result == EmptyCard; --p)
      for (int s = 1; s <= 4; ++s)
        if (verdicts[s].Priority == p && verdicts[s].Candidate != EmptyCard) {
          result = verdicts[s].Candidate;
          break;
        }
  } else if (topCard.Ch[0] != '\0' && topCard.Ch[1] != '\0') {
    for (int s = 1; s <= 4; ++s)
      if (topCard.Ch[1] == SuitChars[s]) result = verdicts[s].Candidate;
  }

  // The rows may name a card the seat does not hold; only a card in the hand
  // is ever played.
  if (result != EmptyCard) {
    bool held = false;
    for (int i = 1; i <= 10; ++i)
      if (Hand[i] == result) held = true;
    if (!held) result = EmptyCard;
  }
  return result;
}
