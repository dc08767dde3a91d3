// The playing rules of the rule-based move, group by group.
#include "players/HeuristicMove.h"

#include <initializer_list>
#include <utility>

#include "rules/HoldingTable.h"
#include "search/SearchRules.h"

// Searches places 10 down to 1, so if a card stood in two places the higher place wins. It returns
// 0 for the empty card and for a card not in places 1..10. HeuristicMove's result passes through
// here, so a card found only beyond place 10 comes back as 0.
Byte CardIndex10(TStr2 card, const TCardList& list) {
  if (card.IsEmpty()) return 0;
  for (Byte i = 10; i >= 1; --i)
    if (list[i] == card) return i;
  return 0;
}

namespace {

// Value 1..8 indexes RankChars. Value 8 is the ace, as Lead's trumpAce shows.
TStr2 Card(int value, char suit) { return TStr2(RankChars[value], suit); }

bool InHand10(const TCardList& hand, TStr2 card) { return CardIndex10(card, hand) != 0; }

// Every higher card of the suit has been played.
bool IsMaster(TStr2 card, const TCardList& gone) {
  // For the ace (8) the loop never runs, so an ace is always master. A king (7) is master once the
  // ace of its suit is in gone.
  for (int v = CardValue(card) + 1; v <= 8; ++v)
    if (!CardIn32(gone, Card(v, card.Suit()))) return false;
  return true;
}

// The first master card of the hand (places 1..10), by rank from the ace
// down, suits in order; only side suits when sideOnly.
TStr2 FirstMaster(const TCardList& hand, const TCardList& gone, char trump, bool sideOnly) {
  // Rank is the outer loop, so any master ace comes before any master king. Among equal ranks, the
  // SuitChars order decides.
  for (int v = 8; v >= 1; --v)
    for (int s = 1; s <= 4; ++s) {
      const char suit = SuitChars[s];
      if (sideOnly && suit == trump) continue;
      const TStr2 card = Card(v, suit);
      if (InHand10(hand, card) && IsMaster(card, gone)) return card;
    }
  return EmptyCard;
}

// The highest-valued card of places 1..10, trumps left out when asked.
TStr2 HighestCard(const TCardList& hand, const TValueList& values, char skipSuit) {
  // Scanning values from 8 down returns the highest value; of equal values, the lowest place wins.
  // It gives the empty card when no place qualifies, such as a hand of only trumps with skipSuit
  // the trump. Lead's last step then retries with SuitNone.
  for (int v = 8; v >= 1; --v)
    for (int i = 1; i <= 10; ++i)
      if (values[i] == v && !hand[i].IsEmpty() &&
          (skipSuit == SuitNone || hand[i].Suit() != skipSuit))
        return hand[i];
  return EmptyCard;
}

// Ranges are inclusive, and the first match returns true. An empty list gives false.
bool IndexIn(int index, std::initializer_list<std::pair<int, int>> ranges) {
  for (const auto& [from, to] : ranges)
    if (index >= from && index <= to) return true;
  return false;
}

// Rule groups are tried in order, and the first that yields a card wins. trace is left holding the
// label of the last group reached, so it names the group that chose the card.
TStr2 Lead(const TCardList& hand, const TValueList& values, bool iAmDeclarer, char trump,
           const TCardList& gone, const TCharSet& declarerVoids, UText& trace) {
  const bool noTrump = trump == SuitNone;

  trace = "[Step=1; Случай 1]";
  // When the mover's trumps plus the trumps gone number fewer than 8, it leads its highest master
  // trump. v stops at 2, so a trump of value 1 is never led by this rule.
  if (!noTrump && CountSuit36(hand, trump) + CountSuit24(gone, trump) < 8)
    for (int v = 8; v >= 2; --v) {
      const TStr2 card = Card(v, trump);
      if (CardIn12(hand, card) && IsMaster(card, gone)) return card;
    }

  if (iAmDeclarer) {
    trace = "[Step=1; Случай Gl=2.1]";
    const TStr2 trumpAce = Card(8, trump);
    // A declarer with four or more trumps, whose trump ace is neither gone nor held, leads its
    // highest trump.
    if (!noTrump && CountSuit36(hand, trump) >= 4 && !CardIn32(gone, trumpAce) &&
        !CardIn12(hand, trumpAce))
      return HighestOfSuit(hand, values, trump);
    if (const TStr2 master = FirstMaster(hand, gone, trump, true); !master.IsEmpty())
      return master;

    trace = "[Step=1; Случай Gl=3.1]";
    enum { King = 7, Queen = 6, Jack = 5, Ten = 4 };
    // Rules are the outer loop and suits the inner one. So king and queen held in a later suit
    // beat a king with its queen gone in an earlier suit.
    for (int rule = 0; rule < 5; ++rule)
      for (int s = 1; s <= 4; ++s) {
        const char suit = SuitChars[s];
        if (suit == trump) continue;
        auto held = [&](int v) { return CardIn12(hand, Card(v, suit)); };
        auto gonePast = [&](int v) { return CardIn32(gone, Card(v, suit)); };
        switch (rule) {
          case 0:
            if (held(King) && held(Queen)) return Card(King, suit);
            break;
          case 1:
            if (held(King) && gonePast(Queen)) return Card(King, suit);
            break;
          case 2:
            if (held(Queen) && gonePast(King)) return Card(Queen, suit);
            break;
          case 3:
            if (held(Queen) && held(Jack) && held(Ten)) return Card(Queen, suit);
            break;
          case 4:
            // The jack goes when the queen is gone and the ten is held or has
            // been played anywhere in the deal: then nothing but the ace and
            // king can beat it, the same as the queen lead of rule 2. (The
            // ten's whole history counts, as it does for every other card
            // these rules look for among the cards gone.)
            if (held(Jack) && (held(Ten) || gonePast(Ten)) && gonePast(Queen))
              return Card(Jack, suit);
            break;
        }
      }

    trace = "[Step=1; Случай Gl=4.1]";
    for (int s = 1; s <= 4; ++s) {
      const char suit = SuitChars[s];
      if (suit == trump) continue;
      // The count of cards held plus cards gone must reach 4. For example, two held and two gone
      // qualifies, provided the mover still holds the suit.
      if (CountSuit36(hand, suit) + CountSuit36(gone, suit) >= 4 && SuitIn12(hand, suit))
        return HighestOfSuit(hand, values, suit);
    }
  } else {
    trace = "[Step=1; Случай Vist=2.2]";
    for (int s = 1; s <= 4; ++s) {
      const char suit = SuitChars[s];
      // A defender first leads its highest card in a suit the declarer has shown out of.
      if (declarerVoids.Has(suit) && SuitIn12(hand, suit)) return HighestOfSuit(hand, values, suit);
    }

    trace = "[Step=1; Случай Vist=3.2]";
    // Masters of any suit, trumps included, are led only at no trump or once all 8 trumps are
    // gone.
    if (noTrump || CountSuit36(gone, trump) == 8)
      if (const TStr2 master = FirstMaster(hand, gone, trump, false); !master.IsEmpty())
        return master;

    trace = "[Step=1; Случай Vist=4.2]";
    for (int s = 1; s <= 4; ++s) {
      const char suit = SuitChars[s];
      if (suit == trump) continue;
      // EvaluateSuit's holding index is tested against the listed ranges. The first side suit
      // inside any range leads its highest card.
      if (IndexIn(EvaluateSuit(hand, suit),
                  {{1, 10},    {12, 17},   {23, 38},   {42, 43},   {53, 59},   {74, 74},
                   {84, 94},   {98, 98},   {108, 108}, {128, 129}, {149, 149}, {159, 159},
                   {163, 164}, {169, 169}, {184, 185}, {200, 200}, {210, 210}, {216, 216},
                   {219, 220}, {226, 227}, {233, 233}, {238, 238}, {242, 242}, {245, 245},
                   {247, 255}}))
        return HighestOfSuit(hand, values, suit);
    }
  }

  trace = "[Step=1; Случай 5.A]";
  if (const TStr2 card = HighestCard(hand, values, trump); !card.IsEmpty()) return card;
  trace = "[Step=1; Случай 5.B]";
  return HighestCard(hand, values, SuitNone);
}

TStr2 Follow(const TCardList& hand, const TValueList& values, const TTableCards& table,
             const TTableValues& tableValues, char trump, UText& trace) {
  const char led = table[1].Suit();
  const char s2 = table[2].Suit();
  const bool holdsLed = SuitIn12(hand, led);
  const bool holdsTrump = trump != SuitNone && SuitIn12(hand, trump);
  TStr2 winning;

  trace = "[Step=3; Случай 1]";
  // Holding neither the led suit nor a trump, the card to throw comes from ChooseSafeCard.
  if (!holdsLed && !holdsTrump) {
    TStr2 card;
    ChooseSafeCard(hand, values, card);
    return card;
  }
  trace = "[Step=3; Случай 2]";
  if (!holdsLed) {
    // If the second card is not a trump, it plays the lowest trump. If the second card is a trump,
    // it plays the lowest trump that wins, else the lowest trump all the same.
    if (s2 != trump) return LowestOfSuit(hand, values, trump);
    if (LowestWinningCard12(hand, values, table, trump, winning, tableValues)) return winning;
    return LowestOfSuit(hand, values, trump);
  }
  trace = "[Step=3; Случай 3]";
  // Holding the led suit, it plays the lowest winning card, else the lowest card of the led suit.
  if (LowestWinningCard12(hand, values, table, trump, winning, tableValues)) return winning;
  return LowestOfSuit(hand, values, led);
}

}  // namespace

// The result is the place 1..10 of the chosen card, found through CardIndex10, or 0 when no card
// came out.
Byte HeuristicMove(const TCardList& hand, const TValueList& handValues, const TTableCards& table,
                   const TTableValues& tableValues, Byte trickPos, bool iAmDeclarer, char trump,
                   const TCardList& gone, const TCharSet& declarerVoids, UText& trace,
                   bool nextIsDeclarer) {
  TStr2 card;
  if (trickPos == 1) {
    card = Lead(hand, handValues, iAmDeclarer, trump, gone, declarerVoids, trace);
  } else {
    TStr2 winning;
    const char led = table[1].Suit();
    // In second seat, when the mover or the next seat is the declarer and the mover can win the
    // trick in the led suit, it plays its highest card of that suit rather than the lowest winner.
    if (trickPos == 2 && (iAmDeclarer || nextIsDeclarer) && SuitIn12(hand, led) &&
        LowestWinningCard12(hand, handValues, table, trump, winning, tableValues))
      card = HighestOfSuit(hand, handValues, led);
    else
      card = Follow(hand, handValues, table, tableValues, trump, trace);
  }
  return CardIndex10(card, hand);
}

void ChooseSafeCard(const TCardList& hand, const TValueList& handValues, TStr2& card) {
  // Runs up from the seven: holding index and the value of its top card.
  static constexpr std::pair<int, int> Runs[] = {{255, 1}, {247, 2}, {219, 3}, {163, 4},
                                                 {38, 5},  {10, 6},  {2, 7},   {1, 8}};
  int index[5];
  for (int s = 1; s <= 4; ++s) index[s] = EvaluateSuit(hand, SuitChars[s]);

  card = EmptyCard;
  // Every Runs entry is tried for every suit, and later matches overwrite earlier ones. The result
  // is the match from the later Runs entry, and for the same entry the later suit.
  for (const auto& [runIndex, top] : Runs)
    for (int s = 1; s <= 4; ++s)
      if (index[s] == runIndex) card = Card(top, SuitChars[s]);
  if (!card.IsEmpty()) return;

  // With no Runs match, it plays the lowest card of the first suit in these ranges, then of the
  // first suit in the next set.
  for (int s = 1; s <= 4; ++s)
    if (IndexIn(index[s], {{3, 9}, {11, 37}, {39, 93}})) {
      card = LowestOfSuit(hand, handValues, SuitChars[s]);
      return;
    }
  for (int s = 1; s <= 4; ++s)
    if (IndexIn(index[s], {{210, 218}, {238, 246}, {251, 254}})) {
      card = LowestOfSuit(hand, handValues, SuitChars[s]);
      return;
    }
  // The last resort is the lowest-valued card of places 1..10, the lowest place among equals. card
  // stays empty if no place holds a card.
  for (int v = 1; v <= 8; ++v)
    for (int i = 1; i <= 10; ++i)
      if (handValues[i] == v && !hand[i].IsEmpty()) {
        card = hand[i];
        return;
      }
}
