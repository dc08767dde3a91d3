// Checks the play search against its plain form (tests/engine) on full
// positions: for each line of the files named, both search the leader's
// card with the switches of that trick, and any difference in the card, the
// best set, the trick counts, the node count or the memo's entries is
// reported. Slow: the plain form scans its memo lists from the start.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/Positions.h"
#include "tests/search/ReferencePlaySearch.h"

int main(int argc, char** argv) {
  int differences = 0, checked = 0;
  for (int f = 1; f < argc; ++f) {
    std::ifstream file(argv[f]);
    std::string line;
    while (std::getline(file, line)) {
      const TParsedLine parsed = ParsePositionLine(line);
      if (!parsed.Position) continue;
      const TMoveArgs a = LeaderMoveArgs(*parsed.Position);
      const TSearchSwitches sw = SearchSwitches(a.Contract, a.TrickNo);
      const Byte declarerPos =
          a.OwnRole == RoleDeclarer || a.OwnRole == RoleMisereDeclarer   ? 1
          : a.NextRole == RoleDeclarer || a.NextRole == RoleMisereDeclarer ? 2
                                                                           : 3;
      TCardList10 hands[3];
      TValueList10 values[3];
      const TCardList* lists[3] = {&a.Hand, &a.NextGuesses[1], &a.ThirdGuesses[1]};
      const TValueList* valueLists[3] = {&a.HandValues, &a.NextGuessValues[1],
                                         &a.ThirdGuessValues[1]};
      for (int s = 0; s < 3; ++s)
        for (int i = 1; i <= 10; ++i) {
          hands[s][i] = (*lists[s])[i];
          values[s][i] = (*valueLists[s])[i];
        }
      TSearchContext context;
      context.FixedOrder = true;
      Byte d = 0, e = 0;
      TPlaceSet best;
      const auto t0 = std::chrono::steady_clock::now();
      const Byte place = SolvePlay(context, hands[0], hands[1], hands[2], values[0], values[1],
                                   values[2], a.Table, a.TableValues, a.Trump, d, e, 1,
                                   a.Contract, declarerPos, sw.UseMemo, sw.Restrict, false, best,
                                   a.TrickNo);
      const auto t1 = std::chrono::steady_clock::now();
      const TReferenceResult ref = ReferenceSolvePlay(
          hands[0], hands[1], hands[2], values[0], values[1], values[2], a.Table, a.TableValues,
          a.Trump, 0, 0, 1, a.Contract, declarerPos, sw.UseMemo, sw.Restrict, a.TrickNo);
      const auto t2 = std::chrono::steady_clock::now();
      bool same = place == ref.Place && best == ref.BestSet && d == ref.DeclarerTricks &&
                  e == ref.DefenderTricks && context.Nodes() == ref.Nodes;
      for (int n = HashFirstCards; n <= HashLastCards; ++n)
        same = same && context.HashTab(n) == ref.HashTab[n];
      ++checked;
      if (!same) ++differences;
      using ms = std::chrono::milliseconds;
      std::printf("%s %s nodes %llu / %llu  %lld ms / %lld ms\n", parsed.Position->Id.c_str(),
                  same ? "same" : "DIFFERENT", static_cast<unsigned long long>(context.Nodes()),
                  static_cast<unsigned long long>(ref.Nodes),
                  static_cast<long long>(std::chrono::duration_cast<ms>(t1 - t0).count()),
                  static_cast<long long>(std::chrono::duration_cast<ms>(t2 - t1).count()));
      std::fflush(stdout);
    }
  }
  std::printf("%d checked, %d different\n", checked, differences);
  return differences == 0 ? 0 : 1;
}
