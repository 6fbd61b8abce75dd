/*
 * Counts combinations and factorials, either in 64 bits or as GMP big integers.
 */
#include "common/Combinatorics.h"

#include <limits>

std::uint64_t CombinationCount(int n, int r)
{
    if (n < 0 || r < 0 || r > n)
        return 0;
    // C(n, r) equals C(n, n - r): C(49, 43) takes 6 steps instead of 43.
    if (n - r < r)
        r = n - r;
    // The product before the division can exceed 64 bits although the result still fits.
    unsigned __int128 result = 1;
    for (int i = 1; i <= r; ++i) {
        // result * (n - r + i) / i is exact at every step: it is C(n - r + i, i).
        result = result * static_cast<unsigned>(n - r + i) / static_cast<unsigned>(i);
        // Stopping early is right because the partial counts never shrink.
        if (result > std::numeric_limits<std::uint64_t>::max())
            return std::numeric_limits<std::uint64_t>::max();
    }
    return static_cast<std::uint64_t>(result);
}

mpz_class BigCombinationCount(int n, int r)
{
    if (n < 0 || r < 0 || r > n)
        return 0;
    mpz_class out;
    mpz_bin_uiui(out.get_mpz_t(), static_cast<unsigned long>(n), static_cast<unsigned long>(r));
    return out;
}

mpz_class Factorial(int n)
{
    if (n <= 1)
        return 1;
    mpz_class out;
    mpz_fac_ui(out.get_mpz_t(), static_cast<unsigned long>(n));
    return out;
}
