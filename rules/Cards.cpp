// The card queries and the ASCII card names.
#include "rules/Cards.h"

#include <cctype>
#include <stdexcept>

// Stops at the first '\0', so a code built from one-byte text gives one byte; "##" gives two '#'.
AnsiText TStr2::Text() const {
  AnsiText s;
  for (char c : Ch) {
    if (c == '\0') break;
    s += c;
  }
  return s;
}

namespace {

// Place 0 is never looked at; last must stay below N, as each caller's range does.
template <std::size_t N>
bool CardInRange(const std::array<TStr2, N>& list, TStr2 card, int last) {
  for (int i = 1; i <= last; ++i)
    if (list[i] == card) return true;
  return false;
}

template <std::size_t N>
Byte CountSuitInRange(const std::array<TStr2, N>& list, char suit, int last) {
  Byte n = 0;
  for (int i = 1; i <= last; ++i)
    if (list[i].Suit() == suit) ++n;
  return n;
}


// The first place 1..12 of the suit whose value is v, trying v in the given
// order; "##" when none.
TStr2 FirstOfSuitByValue(const TCardList& cards, const TValueList& values, char suit, int from,
                         int to, int step) {
  // The end test is to + step, so both bounds are tried: HighestOfSuit goes 8, 7, ... 1. Values
  // are the outer loop, so the first place with the best value wins a tie.
  for (int v = from; v != to + step; v += step)
    for (int i = 1; i <= 12; ++i)
      if (cards[i].Suit() == suit && values[i] == v) return cards[i];
  return EmptyCard;
}

}  // namespace

bool CardIn12(const TCardList& list, TStr2 card) { return CardInRange(list, card, 12); }
bool CardIn32(const TCardList& list, TStr2 card) { return CardInRange(list, card, 32); }
bool CardIn4(const TTableCards& table, TStr2 card) { return CardInRange(table, card, 4); }

bool SuitIn12(const TCardList& list, char suit) { return CountSuitInRange(list, suit, 12) > 0; }
bool SuitIn10(const TCardList10& hand, char suit) { return CountSuitInRange(hand, suit, 10) > 0; }

TStr2 HighestOfSuit(const TCardList& cards, const TValueList& values, char suit) {
  return FirstOfSuitByValue(cards, values, suit, 8, 1, -1);
}

TStr2 LowestOfSuit(const TCardList& cards, const TValueList& values, char suit) {
  return FirstOfSuitByValue(cards, values, suit, 1, 8, +1);
}

bool HigherCardOutstanding(TStr2 card, const TCardList& own, const TCardList& gone) {
  // Builds each higher card of the suit from the top down: for a nine (value 3) it tries ace,
  // king, queen, jack and ten, and returns true at the first that is in neither list. A rank
  // outside 1..8 has value 0, so all eight ranks are tried.
  for (int v = 8; v > RankValue(card.Rank()); --v) {
    const TStr2 higher(RankChars[v], card.Suit());
    if (!CardIn12(own, higher) && !CardIn32(gone, higher)) return true;
  }
  return false;
}

Byte TrickTopValue(const TTableCards& table, const TTableValues& values) {
  // An empty place 4 has suit '#', so the suit of place 1 governs when no talon card is turned.
  const char governing = table[4].Suit() != SuitNone ? table[4].Suit() : table[1].Suit();
  // An empty place is never of a suit, so with nothing governing the top is 0.
  if (governing == SuitNone) return 0;
  Byte top = 0;
  for (int i = 1; i <= 3; ++i)
    if (table[i].Suit() == governing && values[i] > top) top = values[i];
  return top;
}

Byte MaxValueOfSuit10(const TCardList10& hand, const TValueList10& values, char suit) {
  Byte best = 0;
  for (int i = 1; i <= 10; ++i)
    if (hand[i].Suit() == suit && values[i] > best) best = values[i];
  return best;
}

Byte CardIndex12(TStr2 card, const TCardList& list) {
  // Counting down returns the highest place when the card appears twice.
  for (int i = 12; i >= 1; --i)
    if (list[i] == card) return static_cast<Byte>(i);
  return 0;
}

// Places 1..36 or 1..24, matched by the second byte only.
Byte CountSuit36(const TCardList& list, char suit) { return CountSuitInRange(list, suit, 36); }
Byte CountSuit24(const TCardList& list, char suit) { return CountSuitInRange(list, suit, 24); }

void SortHandForDisplay(TCardList& cards, TValueList& values, TMarkList& marks, char trump,
                        Byte& count) {
  // The trump suit comes last and the colours alternate.
  std::array<char, 4> order;
  // Spades as trump and any trump that is not a suit share the default order.
  switch (trump) {
    case SuitClubs: order = {SuitHearts, SuitSpades, SuitDiamonds, SuitClubs}; break;
    case SuitDiamonds: order = {SuitClubs, SuitHearts, SuitSpades, SuitDiamonds}; break;
    case SuitHearts: order = {SuitClubs, SuitDiamonds, SuitSpades, SuitHearts}; break;
    default: order = {SuitHearts, SuitClubs, SuitDiamonds, SuitSpades}; break;
  }
  TCardList scratchCards;
  TValueList scratchValues = EmptyValues();
  TMarkList scratchMarks = EmptyValues();
  int n = 0;
  // Suit, then value, then place: the scratch list fills in display order, and places holding the
  // same suit and value keep their relative order.
  for (char suit : order)
    for (int v = 1; v <= 8; ++v)
      for (int i = 1; i <= 12; ++i)
        if (cards[i].Suit() == suit && values[i] == v) {
          ++n;
          scratchCards[n] = cards[i];
          scratchValues[n] = values[i];
          scratchMarks[n] = marks[i];
          cards[i] = EmptyCard;
          values[i] = EmptyValue;
          marks[i] = EmptyValue;
        }
  // Every place 1..12 is rewritten, so an unmatched place, an empty one among them, ends as "##"
  // with value and mark 99.
  for (int i = 1; i <= 12; ++i) {
    cards[i] = i <= n ? scratchCards[i] : EmptyCard;
    values[i] = i <= n ? scratchValues[i] : EmptyValue;
    marks[i] = i <= n ? scratchMarks[i] : EmptyValue;
  }
  count = static_cast<Byte>(n);
}

// The marks exist only to satisfy SortHandForDisplay and are thrown away with the count.
void SortHand12(TCardList& cards, TValueList& values, char trump) {
  TMarkList marks = EmptyValues();
  Byte count = 0;
  SortHandForDisplay(cards, values, marks, trump, count);
}

// ---- ASCII names --------------------------------------------------------------------

namespace {

// Position plus one is the rank value, as CardFromAscii and CardToAscii use.
constexpr std::string_view AsciiRanks = "789TJQKA";  // by rank value 1..8

char AsciiSuitToCode(char c) {
  switch (std::tolower(static_cast<unsigned char>(c))) {
    case 's': return SuitSpades;
    case 'c': return SuitClubs;
    case 'd': return SuitDiamonds;
    case 'h': return SuitHearts;
    default: return '\0';
  }
}

char CodeSuitToAscii(char c) {
  switch (c) {
    case SuitSpades: return 's';
    case SuitClubs: return 'c';
    case SuitDiamonds: return 'd';
    case SuitHearts: return 'h';
    default: return '\0';
  }
}

}  // namespace

std::optional<TStr2> CardFromAscii(std::string_view name) {
  // Checked before the length and the rank lookup, since '#' is not an ASCII rank.
  if (name == "##") return EmptyCard;
  if (name.size() != 2) return std::nullopt;
  // Upper-casing lets "ts" match: 'T' is at position 3, rank value 4, RankTen.
  const char rank = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  const auto r = AsciiRanks.find(rank);
  const char suit = AsciiSuitToCode(name[1]);
  if (r == std::string_view::npos || suit == '\0') return std::nullopt;
  return TStr2(RankChars[r + 1], suit);
}

std::string CardToAscii(TStr2 card) {
  if (card.IsEmpty()) return "##";
  const Byte v = RankValue(card.Rank());
  const char suit = CodeSuitToAscii(card.Suit());
  if (v == 0 || suit == '\0') return "??";
  return std::string{AsciiRanks[v - 1], suit};
}

std::vector<TStr2> CardsFromAscii(std::string_view text) {
  std::vector<TStr2> cards;
  std::size_t i = 0;
  // Any run of whitespace separates tokens; empty or blank text gives an empty list, and a "##"
  // token adds EmptyCard.
  while (i < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    const std::string_view token = text.substr(i, j - i);
    const auto card = CardFromAscii(token);
    if (!card) throw std::invalid_argument("not a card: \"" + std::string(token) + "\"");
    cards.push_back(*card);
    i = j;
  }
  return cards;
}
