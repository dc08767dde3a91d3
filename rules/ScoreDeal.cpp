// The scoring of a deal: all-pass deals, misère, the played contracts with
// their whist duties, and the settlement into balances.
#include "rules/ScoreDeal.h"

#include <algorithm>

#include "base/Rounding.h"

namespace {

using TTricks = std::array<int32_t, 4>;  // seats 1..3


// Seat `from` writes k whists on seat `to`.
void WriteWhists(TDealScores& sc, Byte from, Byte to, int32_t k) {
  if (to == NextSeat(from)) sc[from].WhistsOnNext += k;
  else if (to == PrevSeat(from)) sc[from].WhistsOnPrev += k;
}

void ScoreAllPass(const TTricks& t, int32_t factor, const TConv& conv, TDealScores& sc) {
  const int32_t cost = conv.RaspTrickCost;
  if (cost == 1 || cost == 2) {
    // Points up the mountain; a seat without a trick gets a step down.
    for (Byte s = 1; s <= 3; ++s) {
      if (t[s] == 0) sc[s].Mountain -= 10 * factor * cost;
      sc[s].Mountain += t[s] * 10 * factor * cost;
    }
    return;
  }
  if (cost < 3 || cost > 5) return;
  // Whists: the seat with the fewest tricks writes on the others.
  for (Byte s = 1; s <= 3; ++s)
    if (t[s] == 0) sc[s].Mountain -= 10 * factor;
  const int32_t fewest = std::min({t[1], t[2], t[3]});
  int ties = 0;
  for (Byte s = 1; s <= 3; ++s) ties += t[s] == fewest;
  if (ties == 1) {
    for (Byte s = 1; s <= 3; ++s)
      if (t[s] == fewest) {
        WriteWhists(sc, s, NextSeat(s), t[NextSeat(s)] * cost * factor);
        WriteWhists(sc, s, PrevSeat(s), t[PrevSeat(s)] * cost * factor);
      }
  } else if (ties == 2) {
    Byte third = 1;
    while (t[third] == fewest) ++third;
    const int32_t k = RoundToInt(t[third] * cost * factor / 2.0);
    for (Byte s = 1; s <= 3; ++s)
      if (s != third) WriteWhists(sc, s, third, k);
  }
}

void ScoreMisere(const TTricks& t, Byte d, TDealScores& sc) {
  if (t[d] == 0) sc[d].Pool = 100;
  else sc[d].Mountain = 100 * t[d];
}

void ScoreContract(const TDealResult& r, TTricks t, const TConv& conv, TDealScores& sc) {
  const Byte d = r.Declarer;
  const Byte nd = NextSeat(d), pd = PrevSeat(d);
  const int level = BidLevel(r.Contract);
  const int32_t game = std::array{20, 40, 60, 80, 100}[level - 6];
  const int32_t duty = level == 6 ? 4 : level == 7 ? 2 : 1;
  const bool whistNext = r.WhistNext != 0, whistPrev = r.WhistPrev != 0;
  const bool both = whistNext && whistPrev;
  const int32_t duty1 = both && level == 6 ? 2 : both && level == 7 ? 1 : duty;

  // a. Nobody whists: the game goes to the pool; a six or a seven costs the
  // defenders two whists each.
  if (!whistNext && !whistPrev && r.WithoutThree == 0) {
    sc[d].Pool = game;
    if (level <= 7) {
      WriteWhists(sc, nd, d, 2);
      WriteWhists(sc, pd, d, 2);
    }
    return;
  }
  // b. Conceded, three tricks short.
  if (r.WithoutThree != 0) {
    sc[d].Mountain = 3 * game;
    return;
  }
  // c. A checked ten: both defenders count as whisting, without duties.
  if (level == 10 && conv.TenChecked != 0) {
    if (t[d] == 10) {
      sc[d].Pool = game;
      return;
    }
    const int32_t under = 10 - t[d];
    sc[d].Mountain = game * under;
    for (Byte s : {nd, pd}) WriteWhists(sc, s, d, RoundToInt(game / 10.0 * t[s]) + RoundToInt(game / 10.0 * under));
    return;
  }
  // d. A played contract with at least one whister.
  const bool made = t[d] >= level;
  const int32_t under = made ? 0 : level - t[d];
  if (made) sc[d].Pool = game;
  else sc[d].Mountain = game * under;

  const int32_t defenders = t[nd] + t[pd];
  std::array<bool, 4> whists{};
  whists[nd] = whistNext;
  whists[pd] = whistPrev;
  const bool lone = whistNext != whistPrev;
  if (lone) {
    const Byte w = whistNext ? nd : pd;
    t[w] += t[w == nd ? pd : nd];  // a lone whister answers for the passer's tricks too
  }
  const int32_t price = conv.WhistFullResponsible != 0 ? game : RoundToInt(game / 2.0);
  if (defenders < duty)
    for (Byte s : {nd, pd})
      if (whists[s] && t[s] < duty1) sc[s].Mountain = (duty1 - t[s]) * price;
  if (level == 6 && both && t[d] == 7)
    for (Byte s = 1; s <= 3; ++s)
      if (t[s] == 0) sc[s].Mountain -= price;
  if (level >= 8 && conv.BothResponsible == 0 && both && t[d] == 10) sc[nd].Mountain = 0;

  for (Byte s : {nd, pd})
    if (whists[s]) WriteWhists(sc, s, d, RoundToInt(game / 10.0 * t[s]));

  if (!made) {
    int32_t consolation = conv.Consolation == 0 ? RoundToInt(game / 10.0 * under) : conv.Consolation * under;
    if (lone && conv.WhistGreedy != 0) consolation *= 2;
    for (Byte s : {nd, pd})
      if (whists[s] || conv.WhistGreedy == 0) WriteWhists(sc, s, d, consolation);
  }
}

// Whists are settled directly; pools are evened up into mountains, and the
// mountains are shared out against their average.
void Settle(TDealScores& sc) {
  const int32_t maxPool = std::max({sc[1].Pool, sc[2].Pool, sc[3].Pool});
  std::array<int64_t, 4> m{};
  for (Byte s = 1; s <= 3; ++s) m[s] = int64_t{sc[s].Mountain} + (maxPool - sc[s].Pool);
  const int64_t least = std::min({m[1], m[2], m[3]});
  for (Byte s = 1; s <= 3; ++s) m[s] -= least;
  const double avg = static_cast<double>(m[1] + m[2] + m[3]) / 3;
  for (Byte s = 1; s <= 3; ++s) {
    const int64_t net = int64_t{sc[s].WhistsOnNext} + sc[s].WhistsOnPrev -
                        sc[PrevSeat(s)].WhistsOnNext - sc[NextSeat(s)].WhistsOnPrev;
    sc[s].Balance = static_cast<double>(net) + (avg - static_cast<double>(m[s]));
  }
}

}  // namespace

void ScoreDeal(TDealResult result, TConv conv, TDealScores& scores) {
  scores = TDealScores{};
  const TBidCode code = result.Contract;
  if (code > BidHighest) return;
  if (code != BidPass && (result.Declarer < 1 || result.Declarer > 3)) return;

  if (conv.TenChecked != 0 && BidLevel(code) == 10) result.WhistNext = result.WhistPrev = 1;
  if (conv.WithoutThreeAllowed == 0) result.WithoutThree = 0;
  if (conv.RaspProgression == 1) result.RaspFactor = 1;

  const TTricks tricks = {0, result.Tricks[1], result.Tricks[2], result.Tricks[3]};
  if (code == BidPass) ScoreAllPass(tricks, result.RaspFactor, conv, scores);
  else if (code == BidMisere) ScoreMisere(tricks, result.Declarer, scores);
  else ScoreContract(result, tricks, conv, scores);
  Settle(scores);
}
