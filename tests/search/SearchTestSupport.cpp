// Random endings and the plain minimax of the search tests.
#include "SearchTestSupport.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "base/Random.h"

namespace {

// Card numbers 0..31: suit index (hearts, diamonds, clubs, spades) * 8 + value - 1.
TStr2 CardOf(int n) { return TStr2(RankChars[n % 8 + 1], SuitChars[n / 8 + 1]); }
// Inverse of CardOf: the second suit at value 3 gives 1*8+3-1 = 10; a suit not found in
// SuitChars[1..4] gives -1.
int NumberOf(TStr2 card) {
  for (int s = 1; s <= 4; ++s)
    if (SuitChars[s] == card.Suit()) return (s - 1) * 8 + RankValue(card.Rank()) - 1;
  return -1;
}

}  // namespace

// Cards fill places from 1 in the given order; a list longer than ten is cut at ten, and the
// places after a shorter list keep their default.
TCardList10 Hand10(const char* cards) {
  TCardList10 hand;
  const std::vector<TStr2> list = CardsFromAscii(cards);
  for (std::size_t i = 0; i < list.size() && i < 10; ++i) hand[i + 1] = list[i];
  return hand;
}

TSearchPosition MakePosition(const char* hand, const char* next, const char* third,
                             const char* table, char trump, TBidCode contract, Byte declarerPos) {
  TSearchPosition p;
  p.Hands = {Hand10(hand), Hand10(next), Hand10(third)};
  for (int s = 0; s < 3; ++s) p.Values[s] = ValuesOf(p.Hands[s]);
  const std::vector<TStr2> onTable = CardsFromAscii(table);
  for (std::size_t i = 0; i < onTable.size(); ++i) p.Table[i + 1] = onTable[i];
  p.TableValues = ValuesOf(p.Table);
  p.Trump = trump;
  p.Contract = contract;
  // TrickPos counts the table cards plus one: an empty table gives 1, two cards give 3.
  p.TrickPos = static_cast<Byte>(onTable.size() + 1);
  p.DeclarerPos = declarerPos;
  return p;
}

std::string TSearchPosition::Describe() const {
  std::ostringstream out;
  for (int s = 0; s < 3; ++s) {
    for (int i = 1; i <= 10; ++i) out << CardToAscii(Hands[s][i]) << ' ';
    out << "| ";
  }
  out << "table ";
  for (int i = 1; i < TrickPos; ++i) out << CardToAscii(Table[i]) << ' ';
  out << "trump " << (Trump == SuitNone ? std::string("n") : CardToAscii(TStr2('A', Trump)))
      << " contract " << int(Contract) << " trickPos " << int(TrickPos) << " declarer "
      << int(DeclarerPos);
  return out.str();
}

namespace {

void SortCards(std::vector<int>& cards) { std::sort(cards.begin(), cards.end()); }

// Follow the led suit if possible, else trump if possible, else anything; led -1 means the mover
// leads, and trumpIndex -1 means no trump.
bool LegalCard(const std::vector<int>& hand, int card, int led, int trumpIndex) {
  if (led < 0) return true;
  auto holds = [&](int suit) {
    return std::any_of(hand.begin(), hand.end(), [&](int c) { return c / 8 == suit; });
  };
  if (holds(led)) return card / 8 == led;
  if (trumpIndex >= 0 && holds(trumpIndex)) return card / 8 == trumpIndex;
  return true;
}

}  // namespace

TSearchPosition RandomPosition(int handSize, bool misere, bool leaveGaps) {
  std::vector<int> deck(32);
  for (int i = 0; i < 32; ++i) deck[i] = i;
  // Fisher-Yates shuffle of the 32 card numbers, RandomInt(i + 1) picking the partner of place i.
  for (int i = 31; i > 0; --i) std::swap(deck[i], deck[RandomInt(i + 1)]);

  TSearchPosition p;
  // BidTrump gives the drawn contract's trump, possibly SuitNone; the seven of that suit then
  // yields its suit index.
  p.Contract = misere ? BidMisere : static_cast<TBidCode>(1 + RandomInt(15));
  p.Trump = misere ? SuitNone : BidTrump(p.Contract);
  const int trumpIndex = p.Trump == SuitNone ? -1 : NumberOf(TStr2('7', p.Trump)) / 8;
  p.TrickPos = static_cast<Byte>(1 + RandomInt(3));
  p.DeclarerPos = static_cast<Byte>(1 + RandomInt(3));

  std::array<std::vector<int>, 3> hands;
  for (int s = 0; s < 3; ++s) {
    // Seat s takes deck places from s*handSize, so three seats need 3*handSize of the 32 cards;
    // sorting the numbers orders by suit, then value.
    hands[s].assign(deck.begin() + s * handSize, deck.begin() + (s + 1) * handSize);
    SortCards(hands[s]);
  }
  // Seats before the mover: the leader is the third seat at trick place 2
  // and the next seat at trick place 3.
  std::array<int, 3> gap{0, 0, 0};  // the place a played card leaves, 0 none
  std::vector<int> order;
  // Seat 0 is the mover, 1 the next seat, 2 the third; at trick place 3 the next seat leads and
  // the third seat follows.
  if (p.TrickPos == 2) order = {2};
  if (p.TrickPos == 3) order = {1, 2};
  int led = -1;
  int k = 1;
  for (int seat : order) {
    std::vector<int> legal;
    for (int c : hands[seat])
      if (LegalCard(hands[seat], c, led, trumpIndex)) legal.push_back(c);
    const int card = legal[RandomInt(static_cast<int>(legal.size()))];
    if (led < 0) led = card / 8;
    p.Table[k] = CardOf(card);
    p.TableValues[k] = static_cast<Byte>(card % 8 + 1);
    ++k;
    const auto at = std::find(hands[seat].begin(), hands[seat].end(), card);
    gap[seat] = static_cast<int>(at - hands[seat].begin()) + 1;
    // A -1 keeps the card's place, so the copy below leaves it empty as a "##" gap; erasing closes
    // the hand up instead.
    if (leaveGaps) *at = -1;
    else hands[seat].erase(at);
  }
  for (int s = 0; s < 3; ++s) {
    // Values start empty, so gaps and places past the hand read EmptyValue; place advances even
    // over a -1, which is what makes the gap.
    p.Values[s].fill(EmptyValue);
    int place = 1;
    for (int c : hands[s]) {
      if (c >= 0) {
        p.Hands[s][place] = CardOf(c);
        p.Values[s][place] = static_cast<Byte>(c % 8 + 1);
      }
      ++place;
    }
  }
  return p;
}

namespace {

// Minimax over 32-bit card masks with absolute seats 0 mover, 1 next, 2 third; the memo keys only
// hands and leader, so it is used only at trick starts and holds values for this instance's trump,
// misère flag and declarer.
struct TBrute {
  int trump;
  bool misere;
  int declarer;  // absolute seat 0..2
  struct TKey {
    std::array<uint32_t, 3> Hands;
    int Leader;
    bool operator==(const TKey&) const = default;
  };
  struct THashKey {
    std::size_t operator()(const TKey& k) const {
      uint64_t h = k.Leader;
      // Each mask is xor-ed into the running value and multiplied, then the high bits are folded
      // down.
      for (uint32_t m : k.Hands) h = (h ^ m) * 0x9E3779B97F4A7C15ull;
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
  };
  std::unordered_map<TKey, int, THashKey> memo;

  // A trump beats a non-trump; otherwise only a higher card of the current best's suit takes over,
  // so off-suit discards never win and trump -1 matches no suit; leader 2 with best index 1 gives
  // seat 0.
  static int Winner(const std::array<int, 3>& cards, int leader, int trump) {
    int best = 0;
    for (int k = 1; k < 3; ++k) {
      const int c = cards[k], b = cards[best];
      const bool cTrump = c / 8 == trump, bTrump = b / 8 == trump;
      if (cTrump && !bTrump) best = k;
      else if (cTrump == bTrump && c / 8 == b / 8 && c > b) best = k;
    }
    return (leader + best) % 3;
  }

  // hands: card masks; table: cards played so far in this trick by seats
  // leader, leader+1, ...; returns the declarer's tricks from here.
  int Value(std::array<uint32_t, 3> hands, int leader, std::vector<int> table) {
    const bool trickStart = table.empty();
    const TKey key{hands, leader};
    if (trickStart) {
      const auto it = memo.find(key);
      if (it != memo.end()) return it->second;
    }
    const int seat = (leader + static_cast<int>(table.size())) % 3;
    // A seat with no card left ends the count with no more tricks for the declarer.
    if (hands[seat] == 0) return 0;
    const int led = table.empty() ? -1 : table[0] / 8;
    std::vector<int> hand;
    for (int c = 0; c < 32; ++c)
      if ((hands[seat] >> c) & 1u) hand.push_back(c);
    const bool declarerMoves = seat == declarer;
    // Value counts the declarer's tricks: in a contract the declarer maximises, while in a misère
    // it minimises and the defenders maximise.
    const bool maximise = misere ? !declarerMoves : declarerMoves;
    // The -1 and 99 starts are always replaced, since a nonempty hand has at least one legal card.
    int best = maximise ? -1 : 99;
    for (int c : hand) {
      if (!LegalCard(hand, c, led, trump)) continue;
      std::array<uint32_t, 3> after = hands;
      after[seat] &= ~(1u << c);
      std::vector<int> t = table;
      t.push_back(c);
      int v;
      if (t.size() < 3) {
        v = Value(after, leader, t);
      } else {
        const int w = Winner({t[0], t[1], t[2]}, leader, trump);
        // A full trick scores 1 when the declarer wins it, and the winner leads the next trick
        // from an empty table.
        v = (w == declarer ? 1 : 0) + Value(after, w, {});
      }
      best = maximise ? std::max(best, v) : std::min(best, v);
    }
    if (trickStart) memo[key] = best;
    return best;
  }
};

}  // namespace

TResultRow TrueValues(const TSearchPosition& p) {
  TBrute brute;
  brute.trump = p.Trump == SuitNone ? -1 : NumberOf(TStr2('7', p.Trump)) / 8;
  brute.misere = p.Contract == BidMisere;
  // DeclarerPos 1..3, counted from the mover, becomes an absolute seat: 1 to 0, 2 to 1, 3 to 2.
  brute.declarer = (p.DeclarerPos + 2) % 3;
  std::array<uint32_t, 3> hands{};
  for (int s = 0; s < 3; ++s)
    for (int i = 1; i <= 10; ++i)
      if (!p.Hands[s][i].IsEmpty()) hands[s] |= 1u << NumberOf(p.Hands[s][i]);
  // The leader of the trick, as an absolute seat: the mover at place 1, the
  // third seat at place 2, the next seat at place 3.
  const int leader = p.TrickPos == 1 ? 0 : p.TrickPos == 2 ? 2 : 1;
  std::vector<int> table;
  for (int k = 1; k < p.TrickPos; ++k) table.push_back(NumberOf(p.Table[k]));
  const int led = table.empty() ? -1 : table[0] / 8;
  std::vector<int> hand;
  for (int c = 0; c < 32; ++c)
    if ((hands[0] >> c) & 1u) hand.push_back(c);

  TResultRow row;
  row.fill(NoResult);
  for (int i = 1; i <= 10; ++i) {
    if (p.Hands[0][i].IsEmpty()) continue;
    const int c = NumberOf(p.Hands[0][i]);
    // Empty and illegal places keep NoResult; each legal one is played, and the same minimax, with
    // one memo shared across places, scores the rest.
    if (!LegalCard(hand, c, led, brute.trump)) continue;
    std::array<uint32_t, 3> after = hands;
    after[0] &= ~(1u << c);
    std::vector<int> t = table;
    t.push_back(c);
    int v;
    if (t.size() < 3) {
      v = brute.Value(after, leader, t);
    } else {
      const int w = TBrute::Winner({t[0], t[1], t[2]}, leader, brute.trump);
      v = (w == brute.declarer ? 1 : 0) + brute.Value(after, w, {});
    }
    row[i] = static_cast<Byte>(v);
  }
  return row;
}

TSearchRequest RequestOf(const TSearchPosition& p, bool useMemo, bool restrict, Byte trickNo,
                         bool useClock) {
  TSearchRequest q;
  // Request hands are indexed 1..3 by seat, mover first; an untimed request gets a limit of 0.
  for (int s = 0; s < 3; ++s) q.Hands[s + 1] = {p.Hands[s], p.Values[s]};
  q.Table = p.Table;
  q.TableValues = p.TableValues;
  q.TrickPos = p.TrickPos;
  q.TrickNo = trickNo;
  q.Trump = p.Trump;
  q.Contract = p.Contract;
  q.DeclarerPos = p.DeclarerPos;
  q.UseMemo = useMemo;
  q.Restrict = restrict;
  q.TimeLimitSeconds = useClock ? SearchTimeLimitSeconds : 0;
  return q;
}

TSearchResult RunFast(TSearchContext& context, const TSearchPosition& p, bool useMemo,
                      bool restrict, Byte trickNo, bool useClock) {
  return SolvePlay(context, RequestOf(p, useMemo, restrict, trickNo, useClock));
}
