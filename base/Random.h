// The program's one random generator. It is seeded once per run (from the
// clock at start, or by a test or tool that wants reproducible deals); nothing
// else in the program draws random numbers.
#pragma once

#include <cstdint>

void SeedRandom(uint64_t seed);

// Seeds from the clock; the seed used is returned so a run can be repeated.
uint64_t SeedRandomFromClock();

// A whole number 0 .. n-1, evenly distributed; 0 when n <= 0.
int RandomInt(int n);
