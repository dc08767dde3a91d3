// Writes seeded random full deals as search positions (see Positions.h):
//
//   genpositions SEED COUNT KIND
//
// KIND: cd contract with the declarer leading, cf contract with a defender
// leading, md misère with the declarer leading, mf misère with a defender
// leading. The same seed always gives the same deals.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Random.h"
#include "bench/Positions.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: genpositions SEED COUNT cd|cf|md|mf\n");
    return 2;
  }
  const unsigned long long seed = std::strtoull(argv[1], nullptr, 10);
  const int count = std::atoi(argv[2]);
  const std::string kind = argv[3];
  if (kind != "cd" && kind != "cf" && kind != "md" && kind != "mf") {
    std::fprintf(stderr, "kind: cd, cf, md or mf\n");
    return 2;
  }
  SeedRandom(seed);
  for (int i = 1; i <= count; ++i) {
    const std::string id = kind + "-" + std::to_string(seed) + "-" + std::to_string(i);
    const TBenchPosition p = RandomDeal(id, kind[0] == 'm', kind[1] == 'd');
    std::printf("%s\n", FormatPosition(p).c_str());
  }
  return 0;
}
