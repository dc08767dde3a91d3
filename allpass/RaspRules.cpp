// Evaluation of the all-pass rule table for one suit.
#include "allpass/RaspRules.h"

#include <bit>

#include "rules/HoldingTable.h"

TStr2 RaspTopCard(const TTableCards& table, const TTableValues& values) {
  // An empty first place means no card of the trick is played yet.
  if (table[1] == EmptyCard) {
    if (table[4] == EmptyCard) return EmptyCard;  // a free lead
    return TStr2(SuitNone, table[4].Suit());      // the turned talon card sets the suit
  }
  // The turned talon card's suit, when there is one, comes before the first card played as the
  // suit to follow.
  const char ledSuit = table[4].Suit() != SuitNone ? table[4].Suit() : table[1].Suit();
  const Byte top = TrickTopValue(table, values);
  // A top value of 8 gives the rank character of value 8 with the suit; only 1..8 index RankChars.
  if (top == 0) return TStr2(SuitNone, ledSuit);  // nothing of that suit played yet
  if (top > 8) return RaspNoTopCard;
  return TStr2(RankChars[top], ledSuit);
}

namespace {

bool OutTestHolds(const TRaspRule& rule, Byte outMask) {
  switch (rule.OutKind) {
    case TOutTestKind::None:
      return true;
    case TOutTestKind::Equal:
      return outMask == rule.OutMask;
    case TOutTestKind::NotVoid:
      return outMask != 0;
    case TOutTestKind::CardCount: {
      const int cards = std::popcount(outMask);
      return cards >= rule.MinCards && cards <= rule.MaxCards;
    }
    case TOutTestKind::OneOf:
      for (int i = 0; i < rule.OutListCount; ++i)
        if (outMask == rule.OutList[i]) return true;
      return false;
  }
  return false;
}

}  // namespace

bool RaspRuleMatches(const TRaspRule& rule, int own, int out, TStr2 topCard, char suit) {
  // Checking Own keeps a row of another block from ever matching. An index out of range matches
  // nothing.
  if (rule.Own != own || out < 1 || out > HoldingVoid) return false;
  if (!OutTestHolds(rule, HoldingTable[out].Mask)) return false;
  // The code has a first character unless it is empty, and a second only
  // when it has a first.
  const bool hasFirst = topCard.Ch[0] != '\0';
  // With RaspNoTopCard both characters are '\0', so every Lead, Follow, Is and NotHash test fails
  // and only rows without them can match.
  const bool hasSecond = hasFirst && topCard.Ch[1] != '\0';
  switch (rule.Situation) {
    case TSituation::None:
      break;
    case TSituation::Lead:
      if (!hasSecond || topCard.Ch[1] != SuitNone) return false;
      break;
    case TSituation::Follow:
      if (!hasSecond || topCard.Ch[1] != suit) return false;
      break;
  }
  switch (rule.TopKind) {
    case TTopTestKind::None:
      break;
    case TTopTestKind::Is:
      if (!hasFirst || topCard.Ch[0] != rule.TopChar) return false;
      break;
    case TTopTestKind::NotHash:
      if (!hasFirst || topCard.Ch[0] == SuitNone) return false;
      break;
  }
  return true;
}

void ApplyRaspRules(int own, int out, TStr2 topCard, char suit, TRaspVerdict& verdict) {
  if (own < 1 || own > HoldingVoid) return;
  const TRaspBlock block = RaspBlocks[own];
  // Every matching row overwrites the verdict, so the last match gives the candidate. A later row
  // without a priority leaves an earlier row's priority in place.
  for (int i = block.First; i < block.First + block.Count; ++i) {
    const TRaspRule& rule = RaspRules[i];
    if (!RaspRuleMatches(rule, own, out, topCard, suit)) continue;
    // A RaspNoCard row, allowed only in the void block, changes at most the priority.
    if (rule.Card != RaspNoCard) verdict.Candidate = TStr2(rule.Card, suit);
    if (rule.Priority != RaspNoPriority) verdict.Priority = static_cast<Byte>(rule.Priority);
  }
}
