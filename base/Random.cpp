#include "base/Random.h"

#include <chrono>
#include <random>

namespace {
// mt19937_64's output sequence is fixed by the C++ standard, and RandomInt
// below does its own range reduction, so a seed deals the same cards with
// every compiler and library.
std::mt19937_64& Generator() {
  static std::mt19937_64 gen(20180214u);
  return gen;
}
}  // namespace

void SeedRandom(uint64_t seed) { Generator().seed(seed); }

uint64_t SeedRandomFromClock() {
  const auto seed = static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^
      std::chrono::system_clock::now().time_since_epoch().count());
  SeedRandom(seed);
  return seed;
}

int RandomInt(int n) {
  if (n <= 0) return 0;
  const uint64_t range = static_cast<uint64_t>(n);
  // Reject the top partial block so that every value is equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  uint64_t v;
  do v = Generator()(); while (v >= limit);
  return static_cast<int>(v % range);
}
