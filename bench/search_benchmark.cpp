// Google Benchmark of the play search on fixed whole deals: the leader's
// first card, every hand known, the switches of the first trick (without the
// clock). Not run by CI; build in Release.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/Positions.h"

namespace {

// One deal of each kind: contract with the declarer or a defender leading,
// misère with the declarer or a defender leading.
constexpr std::array<const char*, 4> Deals = {
    "cd C c 1 1 | 9h Th 7s Kd 9s 8c 8d Ac Kh 8s | 9c Js Jh Qs Jc 8h Td Jd Ks Qc | "
    "Tc Ah 9d Ts Ad As Qd Qh 7h 7d",
    "cf C h 3 1 | Ah Ks Qd 9s Qc 8s As Jh Td Ac | 8h 7h Js Qh Qs 7d Kh Jc 9h Ts | "
    "7s 8c Ad 9d Kc 7c Th 9c Kd Jd",
    "md M n 2 2 | 7s Qh Td 8s 8c 8d Tc Jd Ad 7d | Qd Js 9d Ah Kd Ks Qs Ts Jh Qc | "
    "As Jc Kc 7c Ac 7h 9h 9s 9c Th",
    "mf M n 3 2 | Qh Jc Ts Qd Ah 9h 9s Qs 9d 7c | Td Ks Kd Ad 8d Kh Js As 7d Th | "
    "Jd Tc 7s Kc 8s Qc Jh 8h Ac 9c",
};

void BM_SolveFirstCard(benchmark::State& state) {
  const TBenchPosition p = *ParsePositionLine(Deals[state.range(0)]).Position;
  TMoveArgs args = LeaderMoveArgs(p);
  TSearchContext context;
  uint64_t nodes = 0;
  bool timedOut = false;
  for (auto _ : state) {
    const TMoveResult move = ComputerMove(args, context);
    benchmark::DoNotOptimize(move.Entry);
    nodes = move.Nodes;
    timedOut = timedOut || move.TimedOut;
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  // A search its clock cut short times the clock, not the search.
  state.SetLabel(timedOut ? p.Id + " timed-out" : p.Id);
}
BENCHMARK(BM_SolveFirstCard)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
