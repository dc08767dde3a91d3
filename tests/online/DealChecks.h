// What a network test checks of a copy's deal: a digest of everything the
// copies must agree on, and the states no sequence of accepted messages may
// ever lead to.
#pragma once

#include <string>

#include "rules/GameState.h"

// The deal as a text: phase, bidding, contract, whists, hands, trick and
// the cards gone. Two equal digests at one copy mean nothing moved.
inline std::string DealDigest(const TGameState& g) {
  std::string d = "p" + std::to_string(g.Phase) + " s" + std::to_string(g.StartState) + " c" +
                  std::to_string(g.Contract) + " d" + std::to_string(g.Declarer) + " l" +
                  std::to_string(g.Leader) + " t" + std::to_string(g.TrickNo) + "." +
                  std::to_string(g.TrickPos) + (g.DarkWhist ? " dark" : "") +
                  (g.HandsOpen ? " open" : "");
  for (Byte s = 1; s <= 3; ++s) {
    d += " |" + std::to_string(g.BidState[s]) + std::to_string(g.WhistFlags[s]) + ":" +
         std::to_string(g.CardsLeft[s]) + ":";
    for (int i = 1; i <= 12; ++i) d += g.Hands[s][i].Text();
  }
  d += " table:";
  for (int i = 1; i <= 4; ++i) d += g.Table[i].Text();
  d += " gone:";
  for (int i = 1; i < g.PlayedCount && i <= 36; ++i) d += g.PlayedCards[i].Text();
  return d;
}

// Empty while the deal on the table is one the game can reach; else what
// is wrong with it.
inline std::string ImpossibleState(const TGameState& g) {
  if (!g.GameOn) return {};
  const TGamePhase p = g.Phase;
  const bool known = (p >= PhaseBid1 && p <= PhaseDarkChoice) ||
                     (p >= PhaseWhist1 && p <= PhaseNoWhist) ||
                     (p >= PhasePlay1 && p <= PhaseDealOver) || p == PhaseResult;
  if (!known) return "unknown phase " + std::to_string(p);
  if (g.Contract > BidHighest) return "contract code " + std::to_string(g.Contract);
  for (Byte s = 1; s <= 3; ++s) {
    int held = 0;
    for (int i = 1; i <= 12; ++i) held += g.Hands[s][i].IsEmpty() ? 0 : 1;
    if (held != g.CardsLeft[s]) return "seat " + std::to_string(s) + " holds other than it counts";
  }
  const Byte d = g.Declarer;
  if (p >= PhaseBid1 && p <= PhaseBid3 && g.BidState[p] == 0)
    return "bidding turn of a seat that passed";
  if (p >= PhaseTalonClosed && p <= PhaseDiscardReady) {
    if (d < 1 || d > 3 || g.Contract == 0) return "talon phase without a declarer";
    for (Byte s = 1; s <= 3; ++s)
      if ((s == d) != (g.BidState[s] == 2)) return "declarer other than the one who bid";
  }
  if (p == PhaseReady && d == 0 &&
      (g.Contract != 0 || g.BidState[1] != 0 || g.BidState[2] != 0 || g.BidState[3] != 0))
    return "all-pass deal that not every seat made";
  if ((p == PhaseDarkChoice || (p >= PhaseWhist1 && p <= PhaseNoWhist && p != PhaseReady)) &&
      (d < 1 || d > 3))
    return "whist phase without a declarer";
  if (p >= PhaseWhist1 && p <= PhaseWhist3 && p - 10 == d) return "the declarer whists";
  if (d != 0 && g.Contract == 0) return "a declarer without a contract";
  if (p >= PhasePlay1 && p <= PhasePlay3 && g.CardsLeft[p - 20] == 0)
    return "a card due from an empty hand";
  if (p == PhaseTrickDone && g.TrickPos != 4) return "trick done without three cards";
  return {};
}
