// The play solver, private to the play search's files: the search over
// bit masks that both forms of the search share (the hands as place and rank
// masks, the claims, the legal and equivalent cards, the restrictions, the
// trick ends and the root's choice), and the solver's class, whose fixed
// order lives in PlaySearchFixedOrder.cpp and whose search by values lives
// in PlaySearchByValues.cpp. SolvePlay (PlaySearchContext.cpp) runs one of
// them.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "search/PlaySearch.h"
#include "search/PlaySearchTables.h"
#include "search/SearchRules.h"

namespace PlaySolver {

inline constexpr int NoSuit = -1;
inline constexpr unsigned AllPlaceBits = 0x7FE;

inline int SuitIndex(char suit) {
  for (int s = 1; s <= 4; ++s)
    if (SuitChars[s] == suit) return s - 1;
  return NoSuit;
}

// Whether a place holds a card the search can play: a real card with a value
// 1..8 in its value list.
inline bool PlayablePlace(TStr2 card, Byte value) {
  return CardValue(card) != EmptyValue && value >= 1 && value <= 8;
}

// Bits set in a mask of up to eleven bits (place masks, a suit's ranks).
inline constexpr std::array<uint8_t, 2048> PopTable = [] {
  std::array<uint8_t, 2048> t{};
  for (int i = 1; i < 2048; ++i) t[i] = static_cast<uint8_t>(t[i >> 1] + (i & 1));
  return t;
}();
inline int Pop(unsigned mask) { return PopTable[mask]; }
inline int HighestBit(unsigned mask) { return 31 - std::countl_zero(mask); }
inline int LowestBit(unsigned mask) { return std::countr_zero(mask); }
inline unsigned LowestBitOnly(unsigned mask) { return mask & (0u - mask); }
inline bool SingleBit(unsigned mask) { return mask != 0 && (mask & (mask - 1)) == 0; }
// The seat after a seat, and the one after that.
inline constexpr int NextSeats[3] = {1, 2, 0};
inline constexpr int ThirdSeats[3] = {2, 0, 1};
inline int NextSeat(int seat) { return NextSeats[seat]; }
inline int ThirdSeat(int seat) { return ThirdSeats[seat]; }

// Ranks are kept four suits to a word, a byte per suit, value v of suit s at
// bit 8 s + v - 1.
inline uint32_t CardBit(int s, int v) { return 1u << (8 * s + v - 1); }
inline unsigned SuitRanks(uint32_t ranks, int s) { return (ranks >> (8 * s)) & 0xFFu; }
inline int TopValue(unsigned suitRanks) { return HighestBit(suitRanks) + 1; }

// The own cards (ranks, four suits to a word) that have a lower own card of
// the suit with no outside card between the two: an own card's rank is
// filled upwards through every rank no outside card holds, and a card is
// equivalent when the rank just below it was reached.
inline uint32_t EquivalentRanks(uint32_t own, uint32_t outside) {
  uint32_t reach = own;
  uint32_t open = ~outside & 0xFEFEFEFEu;  // no step from one suit into the next
  reach |= open & (reach << 1);
  open &= open << 1;
  reach |= open & (reach << 2);
  open &= open << 2;
  reach |= open & (reach << 4);
  return own & (reach << 1) & 0xFEFEFEFEu;
}

// For the claim of a contract, per suit: whether own (a suit's ranks) has at
// least as many cards above other's highest as the shorter of the two
// holdings; true when either is void. The counts come from small tables made
// first and every array is a plain one, so that each of the 65,536 entries
// costs a few steps and the table stays well within every compiler's default
// limits of constant evaluation (clang's step count, GCC's operation count
// with the sanitizers' checks in it).
struct TSuitClaimTable {
  bool Ok[65536];
  bool operator[](unsigned ownOther) const { return Ok[ownOther]; }
};
inline constexpr TSuitClaimTable SuitClaimTable = [] {
  uint8_t count[256] = {};
  for (unsigned m = 1; m < 256; ++m) count[m] = static_cast<uint8_t>(count[m >> 1] + (m & 1u));
  // How far own is shifted down to leave only its cards above other's
  // highest; a void other leaves none (8), and then the shorter holding is
  // the void one, so the claim holds.
  uint8_t aboveShift[256] = {};
  for (unsigned m = 1; m < 256; ++m) aboveShift[m] = static_cast<uint8_t>(aboveShift[m >> 1] + 1);
  aboveShift[0] = 8;
  TSuitClaimTable t{};
  for (unsigned own = 0; own < 256; ++own) {
    const unsigned ownCount = count[own];
    for (unsigned other = 0; other < 256; ++other) {
      const unsigned shorter = ownCount < count[other] ? ownCount : count[other];
      t.Ok[own << 8 | other] = count[own >> aboveShift[other]] >= shorter;
    }
  }
  return t;
}();

// The order of a suit's cards left in play with their holders, as a number
// in base 3 (a card of seat 0 counts 1, of seat 1 2, of seat 2 0, the k-th
// lowest card left weighs 3^k), for the keys of the bounds table: two trick
// starts whose suits hold the same order of holders come to the same value,
// whichever cards went before. RankOrder[all][own], own a part of all (the
// suit's cards left).
inline constexpr std::array<uint32_t, 10> Pow3 = {1,    3,    9,     27,    81,
                                                  243,  729,  2187,  6561,  19683};
struct TRankOrderTable {
  uint16_t Code[256][256];
};
inline constexpr TRankOrderTable RankOrder = [] {
  TRankOrderTable t{};
  for (unsigned all = 0; all < 256; ++all)
    for (unsigned own = 1; own < 256; ++own) {
      const unsigned low = own & (0u - own);
      t.Code[all][own] = static_cast<uint16_t>(t.Code[all][own & (own - 1)] +
                                               Pow3[PopTable[all & (low - 1)]]);
    }
  return t;
}();

// What a node came to: the place it chose (1 when it had nothing to choose,
// 0 for a trick start that claimed or was found in the memo), the tricks of
// each side from there on, whether its lines ran without a cut, and whether
// it set the tricks at all (not when it found the search timed out). Four
// bytes, so that it comes back in a register.
struct TOutcome {
  Byte Chosen = 1;
  Byte Decl = NoResult;
  Byte Def = NoResult;
  Byte Exact : 1 = 1;
  Byte Set : 1 = 1;
};
inline constexpr TOutcome Unset{1, NoResult, NoResult, 1, 0};

// The search over masks. Seats are numbered from the root: 0 the mover, 1
// the next seat, 2 the third. Each seat's place tables are fixed for the
// search; a played card clears its place bit and its rank bit and is taken
// back after the line is searched. Misère, the clock and the restrictions are
// fixed for a search and chosen at compile time.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
class TPlaySolverOf {
 public:
  TPlaySolverOf(TSearchContext& context, const TSearchRequest& in);

  // The root of each form with the trick place given: the fixed order
  // (PlaySearchFixedOrder.cpp) and the search by values
  // (PlaySearchByValues.cpp).
  template <int TrickPos>
  TOutcome RootFixedOrder();
  template <int TrickPos>
  TOutcome RootByValues();
  // A helper's root (PlaySearchByValues.cpp): the exact values of the
  // share's cards, each taken in turn, until none is left or the share is
  // stopped.
  template <int TrickPos>
  TOutcome HelpRoot(TRootShare& share);
  // The root's outcome handed to the caller: the place, the tricks, the
  // best set and the nodes.
  void Finish(const TOutcome& r, TSearchResult& result) const;
  uint64_t Nodes() const { return nodes_; }

 private:
  // ---- Shared by both forms (this header).

  // The table at a trick's last card: who wins with the first two cards,
  // and the table cleared for the next trick (and put back).
  struct TTrickEnd {
    int WinPos = 0, WinSuit = NoSuit, WinValue = 0;
    int Suit1 = NoSuit, Suit2 = NoSuit, Value1 = 0, Value2 = 0;
    uint32_t Ranks = 0;
  };
  TTrickEnd ClearTrick();
  void RestoreTrick(const TTrickEnd& saved);
  // The seat that wins a trick whose last card, of the suit and value given,
  // the mover plays.
  int TrickWinnerSeat(int mover, int suit, int value, const TTrickEnd& trickEnd) const {
    const bool moverWins =  // a trump beats any other suit
        suit == trickEnd.WinSuit ? value > trickEnd.WinValue : suit == trump_;
    return moverWins ? mover : trickEnd.WinPos == 1 ? NextSeat(mover) : ThirdSeat(mover);
  }
  template <bool Root, int TrickPos>
  void Candidates(int mover, unsigned& legal, unsigned& equivalent, unsigned& allowed) const;
  bool ClockExpired();
  bool Claim(int mover) const;
  unsigned EquivalentsByPlace(int mover) const;
  // The places of a seat's cards of the given ranks.
  unsigned PlacesOfRanks(int seat, uint32_t ranks) const {
    return placesOfRanks_[seat][0][ranks & 0xFF] | placesOfRanks_[seat][1][(ranks >> 8) & 0xFF] |
           placesOfRanks_[seat][2][(ranks >> 16) & 0xFF] | placesOfRanks_[seat][3][ranks >> 24];
  }
  // The places of the mover's hand that the restrictions of the first
  // tricks leave for a node (every place when none applies): a misère
  // defender on lead leads only suits the declarer holds (when it holds one);
  // a contract defender who cannot beat the trick and whose partner cannot
  // either plays only its lowest card of the led suit; a contract defender
  // with neither the led suit nor a trump throws no card whose place before
  // still holds a card of its suit. declarerPos: 1 the mover, 2 the next
  // seat, 3 the third.
  unsigned Allowed(int mover, int trickPos, int declarerPos) const;
  int TrickTop() const;
  Byte RootChoice(int trickPos, int declarerPos, Byte* decl, Byte* def, unsigned equivalent,
                  unsigned legalAllowed, bool maximiser);
  // A root whose legal cards are one card and its equals plays that card
  // unsearched, with the tie markers as its tricks.
  bool SingleRootCard(unsigned legal, unsigned equivalent, TOutcome& played) {
    const unsigned single = legal & ~equivalent;
    if (!SingleBit(single)) return false;
    const Byte place = static_cast<Byte>(LowestBit(single));
    bestSet_.Clear();
    bestSet_.Add(place);
    played = {place, MarkerResult, MarkerResult};
    return true;
  }

  // ---- The fixed order (PlaySearchFixedOrder.cpp).

  template <bool Root, int TrickPos>
  TOutcome Node(int mover, int depth, bool parentIsDeclarer, int bound);
  // The node's cards and their lines, from the legal cards to the choice.
  template <bool Root, int TrickPos>
  TOutcome Lines(int mover, int depth, bool parentIsDeclarer, int bound);
  template <bool Root, int TrickPos>
  TOutcome LinesBody(int mover, int depth, bool parentIsDeclarer, int bound);
  // A new trick led by the winner, through the line cache where it may be.
  TOutcome NewTrick(int winner, int cards, int depth, bool parentIsDeclarer, int bound);
  // One card of a node and its lines (the loop body of every node).
  template <int TrickPos>
  TOutcome PlayPlace(int mover, int i, int depth, bool moverIsDeclarer, int best, int ownCards,
                     const TTrickEnd& trickEnd);
  // A trick start whose memo lookup (if any) found nothing: the claim, the
  // lines and the memo store.
  TOutcome TrickStart(int mover, int cards, int depth, bool parentIsDeclarer, int bound,
                      bool memoNode, uint32_t key);
  uint64_t LineTag(int mover, bool parentIsDeclarer, int bound) const;

  // ---- The search by values (PlaySearchByValues.cpp).

  // The value of a position (the declarer's tricks from its trick on) over
  // the same cards, claims and trick ends as the fixed order, found by
  // bounds in an order of its own. The fixed order's outcome at the root
  // depends only on the values of the root's lines (a node that runs
  // without a cut comes to its position's value, and a line that cuts is
  // never better than the root's best), so the root's choice can be made
  // from values found in any order (RootByValues).
  // The value of a node within (alpha, beta): fail-soft, a result at or
  // below alpha is an upper bound and one at or above beta a lower bound.
  template <int TrickPos>
  int Value(int mover, int alpha, int beta);
  // The value after the mover plays place i (the trick's winner and the
  // table cleared come in trickEnd at a trick's last card).
  template <int TrickPos>
  int PlayValue(int mover, int i, int alpha, int beta, const TTrickEnd& trickEnd);
  // The rows of the root's searched cards as the fixed order would have
  // written them where they decide the choice: from the first card's value
  // on, each card tested against the best so far (RowsByFirstCard), or from
  // the root's value, pinned first, each card tested against it
  // (RowsByRootValue). False when the search was stopped before the rows
  // could be made.
  template <int TrickPos>
  bool RowsByFirstCard(unsigned searched, const TTrickEnd& trickEnd, Byte* decl, Byte* def);
  template <int TrickPos>
  bool RowsByRootValue(unsigned searched, const TTrickEnd& trickEnd, Byte* decl, Byte* def);
  // Whether the root's mover is the declarer.
  static constexpr bool RootIsDeclarer = DeclarerSeat == 0;
  // In the first tricks a root's line only as good as the best so far is
  // cut (0), later only one past it (1).
  int CutMargin() const { return trickOneToThree_ ? 0 : 1; }
  // Calls line(i, took, opposed) for each searched root card in the fixed
  // order, moving the progress bar, while it returns true. took: the
  // declarer takes the trick the card ends; opposed: the line below may cut
  // against the root (its next mover is on the other side, and it neither
  // ends the deal nor claims).
  template <int TrickPos, class TLine>
  void ForRootCards(unsigned searched, const TTrickEnd& trickEnd, TLine line);
  // The next of the places left in the order the fixed order takes a
  // node's cards (a misère's from the lowest place, a contract's from the
  // highest); the rows of the search by values follow it.
  static int FixedOrderNext(unsigned places) {
    return Misere ? LowestBit(places) : HighestBit(places);
  }
  // Whether the line below the root's card at place i may cut against the
  // root (see ForRootCards); took: the declarer takes the trick it ends.
  template <int TrickPos>
  bool RootLineOpposed(int i, const TTrickEnd& trickEnd, int& took);
  // The exact value after the root plays place i, known to lie in low..high.
  template <int TrickPos>
  int RootCardValue(int i, int low, int high, int guess, const TTrickEnd& trickEnd);
  // The order a node of the search by values tries its cards in: first the
  // card that last proved a bound here, then the likely best. root: the
  // order of the root's tests of the whole position.
  template <int TrickPos>
  int OrderPlaces(int mover, unsigned searched, int first, const TTrickEnd& trickEnd, int* order,
                  bool root) const;
  // Whether a misère declarer takes no further trick whatever is played: at
  // a trick start, every card he holds lies below every card the defenders
  // hold in its suit, and when he is on lead he holds a suit they hold too.
  bool DeclarerClean(int mover) const;
  // The key of a trick start in the bounds table: each suit's order of
  // holders (RankOrder) and the seat on lead. A hand not kept in suit order
  // has restrictions that follow its places, so there the key is its places.
  uint64_t PositionKey(int mover) const {
    if (!allSorted_)
      return uint64_t{1} << 62 | uint64_t(present_[0] >> 1) | uint64_t(present_[1] >> 1) << 10 |
             uint64_t(present_[2] >> 1) << 20 | uint64_t(mover) << 30;
    uint64_t key = static_cast<uint64_t>(mover);
    for (int s = 0; s < 4; ++s) {
      const unsigned a = SuitRanks(ranks_[0], s);
      const unsigned b = SuitRanks(ranks_[1], s);
      const unsigned all = a | b | SuitRanks(ranks_[2], s);
      key = key * Pow3[9] +
            (Pow3[Pop(all)] + RankOrder.Code[all][a] + 2u * RankOrder.Code[all][b]);
    }
    return key;
  }
  // The cards each defender may throw besides his lowest of each suit,
  // where the restrictions of a contract's first tricks keep a defender
  // with neither the led suit nor a trump to those cards whose place just
  // below holds none of his cards of the suit: after he played a card from
  // the middle of a suit, the card above the gap may be thrown too. The key
  // of a trick start does not tell which cards he played, so this goes
  // beside it: each defender's such cards by their order among his cards
  // left (which the key fixes within a search), nine bits each. Only those
  // that are not equal to his next lower card count (a card with no other
  // hand's card between it and his next lower one is never searched, thrown
  // or not): until that lower card is played the two stay equal, and once
  // it is, the card above it may be thrown in every position of the key.
  uint64_t DiscardMark() const {
    if constexpr (Misere || !Restrict) {
      return 0;
    } else {
      uint64_t mark = 0;
      for (int d = 1; d <= 2; ++d) {
        const int seat = (declarerSeat_ + d) % 3;
        const unsigned present = present_[seat];
        unsigned extra = 0;
        for (int s = 0; s < 4; ++s) {
          const unsigned places = present & suitPlaces_[seat][s];
          extra |= places & ~(places << 1) & ~LowestBitOnly(places);
        }
        if (extra != 0)
          extra &= ~PlacesOfRanks(seat, EquivalentRanks(ranks_[seat], ranks_[NextSeat(seat)] |
                                                                         ranks_[ThirdSeat(seat)]));
        unsigned byOrder = 0;
        int k = 0;
        for (unsigned m = present & ~1u; m != 0 && extra != 0; m &= m - 1, ++k)
          if (extra & LowestBitOnly(m)) byOrder |= 1u << k;
        mark = mark << 9 | (byOrder & 0x1FF);
      }
      return mark;
    }
  }
  // A card of the mover as the bounds table keeps it, so that it names the
  // same card in every trick start of the same key: 1 + 8 * its suit + how
  // many of the mover's cards of the suit lie above it; 0 for none.
  int PlaceCode(int mover, int place) const {
    if (place == 0) return 0;
    const TPlaceCard& c = card_[mover][place];
    return 1 + 8 * c.Suit + Pop(SuitRanks(ranks_[mover], c.Suit) >> c.Value);
  }
  int PlaceOfCode(int mover, int code) const {
    if (code == 0) return 0;
    const int s = (code - 1) >> 3;
    unsigned own = SuitRanks(ranks_[mover], s);
    for (int above = (code - 1) & 7; above > 0 && own != 0; --above)
      own &= ~(1u << HighestBit(own));
    if (own == 0) return 0;
    return LowestBit(placesOfRanks_[mover][s][1u << HighestBit(own)]);
  }
  // Whether the search by values is to stop at a trick start where the
  // mover holds the cards given: asked from another thread, or past the time
  // limit (read at the starts of the two tricks after the root's).
  bool ValuesStopped(int cards);
  int clockCards_ = 0;
  // The bounds table's number of this search (a helper's: its share's).
  uint64_t boundsSearch_ = 0;
  // What stops the search besides its clock: its context's StopRequested,
  // or a helper's share's Stop.
  const std::atomic<bool>* stop_ = nullptr;
  // With helpers: the share they are handed, whether they were started, and
  // the node count at which they start (a search that ends before wants
  // none).
  TRootShare* share_ = nullptr;
  bool helpersStarted_ = false;
  uint64_t helpAt_ = 0;
  static constexpr uint64_t HelpAfterNodes = 1u << 14;
  // Whether this solver is a helper's (HelpRoot).
  bool helping_ = false;
  void StartHelpers();
  // The share is closed and its helpers told to stop (they count their
  // nodes in the context's helpers as they leave it).
  void EndHelpers();
  // A null-window test of the root's card at place i against beta, or its
  // exact value where a helper found it.
  template <int TrickPos>
  int RootTest(int i, int beta, const TTrickEnd& trickEnd);
  // Per seat and card (its rank bit): how often, weighted by 2^cards, a
  // lead of it cut a node of this search (the search by values' order).
  uint64_t leadScores_[3][32]{};

  TSearchContext& ctx_;
  TSearchContext::TMemo& memo_;
  TSearchContext::TBoundsTable& bounds_;
  TSearchContext::TLineCache& lines_;
  const TSearchRequest& in_;
  uint64_t nodes_ = 0;
  uint64_t searchTag_;
  // Fixed for the search.
  struct TPlaceCard {
    uint32_t Bit = 0;  // the card's rank bit, 0 for no card
    uint8_t Suit = 0;
    uint8_t Value = 0;
  };
  TPlaceCard card_[3][11]{};  // [seat][place]
  uint16_t suitPlaces_[3][4]{};
  bool sorted_[3]{};  // suits in runs of places, values rising
  bool allSorted_ = false;
  uint16_t placesOfRanks_[3][4][256]{};  // [seat][suit][ranks of the suit]
  // The declarer's seat is fixed for the search and chosen at compile time
  // too, so that in a trick's lines whose seat is on lead is a constant, and
  // so is who maximises.
  static constexpr int declarerSeat_ = DeclarerSeat;
  static constexpr int declarerPos_[3] = {(DeclarerSeat + 3) % 3 + 1, (DeclarerSeat + 2) % 3 + 1,
                                          (DeclarerSeat + 1) % 3 + 1};  // seen from each seat
  int trump_;
  int governing4_;  // the suit of table place 4, NoSuit when empty
  bool trickOneToThree_;
  bool useMemo_;

  // Changed as cards are played and taken back.
  uint16_t present_[3]{};
  uint32_t ranks_[3]{};
  uint32_t tableRanks_ = 0;  // the cards of table places 1..3
  int tableSuit_[4]{NoSuit, NoSuit, NoSuit, NoSuit};
  int tableValue_[4]{};

  TPlaceSet bestSet_;
};

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::TPlaySolverOf(TSearchContext& context,
                                                      const TSearchRequest& in)
    : ctx_(context),
      memo_(*context.memo_),
      bounds_(*context.bounds_),
      lines_(*context.lines_),
      in_(in),
      searchTag_(context.lines_->NextSearch()),
      trump_(SuitIndex(in.Trump)),
      governing4_(SuitIndex(in.Table[4].Suit())),
      trickOneToThree_(in.TrickNo <= 3),
      useMemo_(in.UseMemo) {
  stop_ = &context.StopRequested;
  for (int seat = 0; seat < 3; ++seat) {
    int lastSuit = NoSuit, lastValue = 0;
    unsigned suitsSeen = 0;
    sorted_[seat] = true;
    for (int p = 1; p <= 10; ++p) {
      const TStr2 card = in.Hands[seat + 1].Cards[p];
      const Byte v = in.Hands[seat + 1].Values[p];
      if (!PlayablePlace(card, v)) continue;
      const int s = SuitIndex(card.Suit());
      card_[seat][p] = {CardBit(s, v), static_cast<uint8_t>(s), v};
      suitPlaces_[seat][s] |= static_cast<uint16_t>(1u << p);
      present_[seat] |= static_cast<uint16_t>(1u << p);
      ranks_[seat] |= CardBit(s, v);
      if (s == lastSuit ? v <= lastValue : (suitsSeen >> s) & 1u) sorted_[seat] = false;
      suitsSeen |= 1u << s;
      lastSuit = s;
      lastValue = v;
    }
  }
  allSorted_ = sorted_[0] && sorted_[1] && sorted_[2];
  for (int seat = 0; seat < 3; ++seat) {
    uint16_t placeOf[4][8]{};  // [suit][value - 1]
    for (int p = 1; p <= 10; ++p)
      if (card_[seat][p].Bit)
        placeOf[card_[seat][p].Suit][card_[seat][p].Value - 1] |= static_cast<uint16_t>(1u << p);
    for (int s = 0; s < 4; ++s)
      for (unsigned m = 1; m < 256; ++m)
        placesOfRanks_[seat][s][m] = static_cast<uint16_t>(placesOfRanks_[seat][s][m & (m - 1)] |
                                                           placeOf[s][LowestBit(m)]);
  }
  // Table places from the trick place on are empty in every search node.
  for (int k = 1; k < in.TrickPos && k <= 3; ++k)
    if (PlayablePlace(in.Table[k], in.TableValues[k])) {
      tableSuit_[k] = SuitIndex(in.Table[k].Suit());
      tableValue_[k] = in.TableValues[k];
      tableRanks_ |= CardBit(tableSuit_[k], tableValue_[k]);
    }
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
bool TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::ClockExpired() {
  const int64_t elapsed = (ctx_.clock_->NowMilliseconds() - ctx_.clockStart_) / 1000;
  const int seconds = static_cast<int>(std::min<int64_t>(elapsed, 1'000'000'000));
  if (seconds != ctx_.lastSecondsShown_) {
    ctx_.lastSecondsShown_ = seconds;
    ctx_.observer_->SearchSeconds(seconds);
  }
  return seconds > ctx_.timeLimitSeconds_;
}

// The player on lead takes every remaining trick: it holds at least as many
// trumps as each other hand and, in every suit, its top cards beat each other
// hand's highest (a contract: its m-th highest, m the shorter holding; a
// misère, where a claim must be forced, its lowest).
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
bool TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::Claim(int mover) const {
  const int a = NextSeat(mover);
  const int b = ThirdSeat(mover);
  const uint32_t own = ranks_[mover];
  if (Misere) {
    // Every own card above both other hands' highest of its suit: the other
    // hands' cards filled downwards within each suit meet no own card.
    uint32_t below = ranks_[a] | ranks_[b];
    below |= (below >> 1) & 0x7F7F7F7Fu;
    below |= (below >> 2) & 0x3F3F3F3Fu;
    below |= (below >> 4) & 0x0F0F0F0Fu;
    return (own & below) == 0;
  }
  for (int s = 0; s < 4; ++s) {
    const unsigned o = SuitRanks(own, s) << 8;
    if (!SuitClaimTable[o | SuitRanks(ranks_[a], s)] || !SuitClaimTable[o | SuitRanks(ranks_[b], s)])
      return false;
  }
  if (trump_ != NoSuit) {
    const int t = Pop(SuitRanks(own, trump_));
    if (t < Pop(SuitRanks(ranks_[a], trump_)) || t < Pop(SuitRanks(ranks_[b], trump_)))
      return false;
  }
  return true;
}

// The equivalent places of a hand not kept in suit order, by walking it.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
unsigned TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::EquivalentsByPlace(int mover) const {
  const int a = NextSeat(mover);
  const int b = ThirdSeat(mover);
  const uint32_t outside = ranks_[a] | ranks_[b] | tableRanks_;
  unsigned equivalent = 0;
  int prevSuit = NoSuit;
  int prevValue = 0;
  for (unsigned m = present_[mover]; m != 0; m &= m - 1) {
    const int p = LowestBit(m);
    const int s = card_[mover][p].Suit;
    const int v = card_[mover][p].Value;
    if (s == prevSuit) {
      const int lo = std::min(prevValue, v);
      const int hi = std::max(prevValue, v);
      const unsigned between = ((1u << (hi - 1)) - 1) & ~((1u << lo) - 1);
      if ((SuitRanks(outside, s) & between) == 0) equivalent |= 1u << p;
    }
    prevSuit = s;
    prevValue = v;
  }
  return equivalent;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
int TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::TrickTop() const {
  const int governing = governing4_ != NoSuit ? governing4_ : tableSuit_[1];
  int top = 0;
  if (governing == NoSuit) return 0;
  for (int k = 1; k <= 3; ++k)
    if (tableSuit_[k] == governing) top = std::max(top, tableValue_[k]);
  return top;
}

// Inlined: the mover and the trick place are constants where it is called.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
[[gnu::always_inline]] inline unsigned
TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::Allowed(int mover, int trickPos,
                                                              int declarerPos) const {
  if (declarerPos == 1) return AllPlaceBits;
  const int a = NextSeat(mover);
  const int b = ThirdSeat(mover);

  if (Misere) {
    if (trickPos != 1) return AllPlaceBits;
    const uint32_t d = ranks_[declarerPos == 2 ? a : b];
    unsigned keep = 0;
    for (int s = 0; s < 4; ++s)
      if (SuitRanks(d, s) != 0 && SuitRanks(ranks_[mover], s) != 0) keep |= suitPlaces_[mover][s];
    return keep != 0 ? keep : AllPlaceBits;
  }

  if (trickPos < 2) return AllPlaceBits;
  const int led = tableSuit_[1];
  const unsigned ownLed = led != NoSuit ? SuitRanks(ranks_[mover], led) : 0;
  const bool holdsLed = ownLed != 0;
  const int v1 = tableValue_[1];
  const int v2 = tableValue_[2];
  const int s2 = tableSuit_[2];
  auto hasTrump = [this](int seat) {
    return trump_ != NoSuit && SuitRanks(ranks_[seat], trump_) != 0;
  };

  bool lowestOnly = false;
  if (holdsLed) {
    const int highestLed = TopValue(ownLed);
    if (trickPos == 2 && declarerPos == 3) {
      const unsigned partnerLed = SuitRanks(ranks_[a], led);
      const bool partnerCannotBeat = partnerLed != 0 ? TopValue(partnerLed) < v1 : !hasTrump(a);
      lowestOnly = highestLed < v1 && partnerCannotBeat;
    } else if (trickPos == 3 && declarerPos == 2) {
      const bool partnerNotAbove = (s2 == led && v2 < v1) || (s2 != led && s2 != trump_);
      lowestOnly = highestLed < v1 && partnerNotAbove;
    } else if (trickPos == 3 && declarerPos == 3) {
      const bool declarerWinning = (s2 == led && v2 > v1) || (led != trump_ && s2 == trump_);
      lowestOnly = highestLed < TrickTop() && declarerWinning;
    }
  }
  if (lowestOnly) return LowestBitOnly(present_[mover] & suitPlaces_[mover][led]);
  if (!holdsLed && !hasTrump(mover)) {
    unsigned out = 0;
    for (int s = 0; s < 4; ++s) {
      const unsigned places = present_[mover] & suitPlaces_[mover][s];
      out |= places & (places << 1);
    }
    return AllPlaceBits & ~out;
  }
  return AllPlaceBits;
}

// The legal places of a node's mover, those equivalent to the next lower
// card, and those the restrictions allow.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <bool Root, int TrickPos>
[[gnu::always_inline]] inline void TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::Candidates(
    int mover, unsigned& legal, unsigned& equivalent, unsigned& allowed) const {
  const int next = NextSeat(mover);
  const int third = ThirdSeat(mover);
  const int declarerPos = declarerPos_[mover];
  const unsigned own = present_[mover];
  const uint32_t ownRanks = ranks_[mover];
  legal = own;
  if (TrickPos > 1) {
    const int led = tableSuit_[1];
    if (SuitRanks(ownRanks, led) != 0)
      legal = own & suitPlaces_[mover][led];
    else if (trump_ != NoSuit && SuitRanks(ownRanks, trump_) != 0)
      legal = own & suitPlaces_[mover][trump_];
  }
  const bool several = !SingleBit(legal);
  // Equivalent cards: by rank in a hand kept in suit order, all at once; by
  // walking the places otherwise. A single legal card has no lower card of
  // its suit beside it.
  const bool byRank = sorted_[mover];
  const uint32_t outside = ranks_[next] | ranks_[third] | tableRanks_;
  equivalent = 0;
  if (byRank && (several || Root))
    equivalent = PlacesOfRanks(mover, EquivalentRanks(ownRanks, outside));
  else if (several)
    equivalent = EquivalentsByPlace(mover);
  // The restrictions never take out a single legal card.
  allowed =
      Restrict && (several || Root) ? Allowed(mover, TrickPos, declarerPos) : AllPlaceBits;

}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
typename TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::TTrickEnd
TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::ClearTrick() {
  TTrickEnd t;
  t.WinPos = 1;
  if (trump_ != NoSuit && tableSuit_[2] == trump_ &&
      (tableSuit_[1] != trump_ || tableValue_[2] > tableValue_[1]))
    t.WinPos = 2;
  else if (tableSuit_[2] == tableSuit_[1] && tableValue_[2] > tableValue_[1])
    t.WinPos = 2;
  t.WinSuit = tableSuit_[t.WinPos];
  t.WinValue = tableValue_[t.WinPos];
  t.Suit1 = tableSuit_[1], t.Suit2 = tableSuit_[2];
  t.Value1 = tableValue_[1], t.Value2 = tableValue_[2];
  t.Ranks = tableRanks_;
  tableSuit_[1] = tableSuit_[2] = NoSuit;
  tableRanks_ = 0;
  return t;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
void TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::RestoreTrick(const TTrickEnd& t) {
  tableSuit_[1] = t.Suit1, tableSuit_[2] = t.Suit2;
  tableValue_[1] = t.Value1, tableValue_[2] = t.Value2;
  tableRanks_ = t.Ranks;
}

// The root's choice: equivalent places take the values of the next lower
// card of their run when that card has a value (written into the rows); the
// best value's places form the best set; the situation picks one of them.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
Byte TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::RootChoice(int trickPos, int declarerPos,
                                                        Byte* decl, Byte* def,
                                                        unsigned equivalent,
                                                        unsigned legalAllowed, bool maximiser) {
  int prev = 0;
  for (int p = 1; p <= 10; ++p) {
    const unsigned bit = 1u << p;
    if (!(present_[0] & bit)) continue;
    if ((equivalent & bit) && (legalAllowed & bit) && prev != 0 && decl[prev] != NoResult) {
      decl[p] = decl[prev];
      def[p] = def[prev];
    }
    prev = p;
  }
  int rootBest = NoResult;
  for (int p = 1; p <= 10; ++p)
    if (decl[p] != NoResult &&
        (rootBest == NoResult || (maximiser ? decl[p] > rootBest : decl[p] < rootBest)))
      rootBest = decl[p];
  bestSet_.Clear();
  int chosen = 0;
  for (int p = 1; p <= 10; ++p)
    if (rootBest != NoResult && decl[p] == rootBest) {
      if (chosen == 0) chosen = p;
      bestSet_.Add(p);
    }
  if (chosen != 0)
    chosen = ChooseAmongBest(bestSet_, in_.Hands[1], in_.Table, in_.TableValues, in_.Trump,
                             in_.Contract, static_cast<Byte>(trickPos),
                             static_cast<Byte>(declarerPos));
  ctx_.observer_->SearchTrace(BestSetTrace(bestSet_));
  return static_cast<Byte>(chosen);
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
void TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::Finish(const TOutcome& r,
                                                                  TSearchResult& result) const {
  // A search that found itself timed out before its root had a value leaves
  // the tricks unknown.
  if (r.Set) {
    result.DeclarerTricks = r.Decl;
    result.DefenderTricks = r.Def;
  }
  result.BestSet = bestSet_;
  result.Place = r.Chosen;
  result.Nodes = nodes_;
}

// Runs root(solver, trick place) on the solver made for the search's
// switches (misère, clock, restrictions, the declarer's seat) and the root's
// trick place and hands the outcome back in result. Each form's file calls
// it with its own root, so the solver's code for each form is made only
// there.
template <class TRoot>
void RunSolver(TSearchContext& context, const TSearchRequest& in, TSearchResult& result,
               TRoot root) {
  auto at = [&]<bool Misere, bool Clock, bool Restrict>() {
    auto run = [&]<int DeclarerSeat>() {
      auto solver =
          std::make_unique<TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>>(context, in);
      TOutcome r;
      switch (in.TrickPos) {
        case 1: r = root(*solver, std::integral_constant<int, 1>{}); break;
        case 2: r = root(*solver, std::integral_constant<int, 2>{}); break;
        default: r = root(*solver, std::integral_constant<int, 3>{}); break;
      }
      solver->Finish(r, result);
    };
    switch ((in.DeclarerPos + 2) % 3) {
      case 0: return run.template operator()<0>();
      case 1: return run.template operator()<1>();
      default: return run.template operator()<2>();
    }
  };
  // A misère is never timed.
  if (in.Contract == BidMisere)
    return in.Restrict ? at.template operator()<true, false, true>()
                       : at.template operator()<true, false, false>();
  if (in.TimeLimitSeconds > 0)
    return in.Restrict ? at.template operator()<false, true, true>()
                       : at.template operator()<false, true, false>();
  return in.Restrict ? at.template operator()<false, false, true>()
                     : at.template operator()<false, false, false>();
}

// The two forms' entries, for SolvePlay.
void SolveInFixedOrder(TSearchContext& context, const TSearchRequest& in, TSearchResult& result);
void SolveByValues(TSearchContext& context, const TSearchRequest& in, TSearchResult& result);

}  // namespace PlaySolver
