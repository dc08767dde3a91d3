// Checks the play search against its plain form (tests/search) on full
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
      const Byte declarerPos =
          a.OwnRole == RoleDeclarer || a.OwnRole == RoleMisereDeclarer   ? 1
          : a.NextRole == RoleDeclarer || a.NextRole == RoleMisereDeclarer ? 2
                                                                           : 3;
      // The fixed order is judged untimed, as the plain form runs.
      TSearchRequest request = MoveSearchRequest(a, declarerPos);
      request.TimeLimitSeconds = 0;
      TSearchContext context;
      context.FixedOrder = true;
      const auto t0 = std::chrono::steady_clock::now();
      const TSearchResult found = SolvePlay(context, request);
      const auto t1 = std::chrono::steady_clock::now();
      const TReferenceResult ref = ReferenceSolvePlay(request);
      const auto t2 = std::chrono::steady_clock::now();
      bool same = found.Place == ref.Place && found.BestSet == ref.BestSet &&
                  found.DeclarerTricks == ref.DeclarerTricks &&
                  found.DefenderTricks == ref.DefenderTricks && found.Nodes == ref.Nodes;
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
