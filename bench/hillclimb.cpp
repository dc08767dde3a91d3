// Finds deals on which the search works hardest: deals COUNT seeded random
// whole deals of a kind, takes the one whose first card costs the most
// search nodes, then swaps a card of one hand with a card of another,
// keeping each swap that makes the node count grow, for STEPS swaps (or
// until a swap would take the count past LIMIT nodes). Prints the deal
// found as a position line (bench/Positions.h) and its node count on
// standard error, marked "timed-out" when the clock of a contract's first
// trick cut that search short (the deal costs more than the count says):
//
//   hillclimb [--replies] SEED KIND [COUNT [STEPS [LIMIT]]]
//
// KIND as for genpositions (cd, cf, md, mf); COUNT 200, STEPS 60 and LIMIT
// 400,000,000 by default. --replies climbs instead on the costliest answer
// of the next seat to any lead of the leader (bench/solve --replies). The
// same seed and build always give the same deal; the nodes are those of the
// build that runs it, so deals found by one build of the search are hard for
// that build.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Random.h"
#include "bench/Positions.h"

namespace {

// With replies, the most any answer of the next seat to a lead costs.
bool Replies = false;

// The cost of a deal's search, and whether its clock cut it short.
struct TCost {
  uint64_t Nodes = 0;
  bool TimedOut = false;
};

TCost CostOf(const TBenchPosition& p, TSearchContext& context) {
  if (!Replies) {
    const TMoveResult move = ComputerMove(LeaderMoveArgs(p), context);
    return {move.Nodes, move.TimedOut};
  }
  const TMoveArgs lead = LeaderMoveArgs(p);
  TCost most;
  for (Byte entry = 1; entry <= 10; ++entry) {
    if (lead.Hand[entry].IsEmpty()) continue;
    const TMoveResult move = ComputerMove(ReplyMoveArgs(p, entry), context);
    most.Nodes = std::max(most.Nodes, move.Nodes);
    most.TimedOut = most.TimedOut || move.TimedOut;
  }
  return most;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--replies") {
    Replies = true;
    ++argv;
    --argc;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: hillclimb [--replies] SEED cd|cf|md|mf [COUNT [STEPS [LIMIT]]]\n");
    return 2;
  }
  const unsigned long long seed = std::strtoull(argv[1], nullptr, 10);
  const std::string kind = argv[2];
  const int count = argc > 3 ? std::atoi(argv[3]) : 200;
  const int steps = argc > 4 ? std::atoi(argv[4]) : 60;
  const unsigned long long limit = argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 400'000'000;
  if (kind != "cd" && kind != "cf" && kind != "md" && kind != "mf") {
    std::fprintf(stderr, "kind: cd, cf, md or mf\n");
    return 2;
  }
  SeedRandom(seed);
  TSearchContext context;
  const std::string id = kind + "-hc-" + std::to_string(seed);
  TBenchPosition best;
  TCost bestCost;
  for (int i = 0; i < count; ++i) {
    const TBenchPosition p = RandomDeal(id, kind[0] == 'm', kind[1] == 'd');
    const TCost cost = CostOf(p, context);
    if (i == 0 || cost.Nodes > bestCost.Nodes) {
      best = p;
      bestCost = cost;
    }
  }
  for (int step = 0; step < steps && bestCost.Nodes < limit; ++step) {
    TBenchPosition next = best;
    const int a = 1 + RandomInt(3);
    const int other = (a + RandomInt(2)) % 3 + 1;  // either of the two other seats
    std::swap(next.Hands[a][1 + RandomInt(next.HandSize)],
              next.Hands[other][1 + RandomInt(next.HandSize)]);
    const TCost cost = CostOf(next, context);
    if (cost.Nodes > bestCost.Nodes) {
      best = next;
      bestCost = cost;
    }
  }
  std::printf("%s\n", FormatPosition(best).c_str());
  std::fprintf(stderr, "%s %llu nodes%s\n", id.c_str(), static_cast<unsigned long long>(bestCost.Nodes),
               bestCost.TimedOut ? " timed-out" : "");
  return 0;
}
