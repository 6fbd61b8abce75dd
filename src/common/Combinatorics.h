#pragma once
#include <cstdint>
#include <gmpxx.h>

// C(n, r) exactly; 0 when r > n or either is negative. Counts beyond 64 bits saturate at UINT64_MAX:
// use BigCombinationCount where such counts are shown.
std::uint64_t CombinationCount(int n, int r);
mpz_class BigCombinationCount(int n, int r);

// n! exactly; 1 for 0 and 1 (and for negative n).
mpz_class Factorial(int n);
