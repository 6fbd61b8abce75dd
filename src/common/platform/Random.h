#pragma once
#include <cstdint>

// The one random generator of the program, seeded once at start (from the clock) unless a test seeds it.
// Safe to call from any thread.
void SeedRandom(std::uint64_t seed);
// A uniform integer 0 <= x < n; 0 when n <= 0.
int RandomBelow(int n);
// A uniform double in [0, 1).
double RandomUnit();
