#include "analysis/topsets/SetRanks.h"

#include <vector>

namespace topsets {

Binomials::Binomials()
{
    for (int n = 0; n <= MaxUniverse; ++n) {
        c_[n][0] = 1;
        for (int r = 1; r <= TopSetsMaxK; ++r)
            c_[n][r] = n == 0 ? 0 : c_[n - 1][r - 1] + c_[n - 1][r];
    }
}

// With G_j(y) = sum over x < y of C(U-1-x, k-1-j), the rank is sum_j G_j(s_j) - G_j(s_{j-1} + 1), which regroups
// into one term per position: w[j][v] = G_j(v) - G_{j+1}(v + 1).
KeyWeights::KeyWeights(int k, int universe)
    : k_(k), u_(universe)
{
    const Binomials& c = binom();
    std::vector<std::vector<u64>> g(size_t(k + 1), std::vector<u64>(size_t(universe + 1), 0));
    for (int j = 0; j < k; ++j)
        for (int y = 1; y <= universe; ++y)
            g[size_t(j)][size_t(y)] = g[size_t(j)][size_t(y - 1)] + c(universe - y, k - 1 - j);
    for (int j = 0; j < k; ++j)
        for (int v = 0; v < universe; ++v)
            w_[j][v] = g[size_t(j)][size_t(v)] - g[size_t(j + 1)][size_t(v + 1)];
    // A block begins with the smallest completion v+1, v+2, ... and holds C(U-1-v, k-1-j) sets.
    for (int j = 0; j < k; ++j)
        for (int v = 0; v + (k - 1 - j) < universe; ++v) {
            u64 first = w_[j][v];
            for (int t = j + 1; t < k; ++t)
                first += w_[t][v + t - j];
            first_[j][v] = first;
            span_[j][v] = c(universe - 1 - v, k - 1 - j);
        }
}

RankRange rankRange(u64 ranks, int s, int shares, const KeyWeights& w)
{
    RankRange r;
    r.whole = false;
    r.lo = u64((unsigned __int128)ranks * unsigned(s) / unsigned(shares));
    r.hi = u64((unsigned __int128)ranks * unsigned(s + 1) / unsigned(shares));
    if (r.lo < r.hi) {
        int set[TopSetsMaxK];
        w.decode(r.lo, set);
        const int from = set[0];
        w.decode(r.hi - 1, set);
        for (int v = from; v <= set[0]; ++v)
            r.firsts.set(v);
    }
    return r;
}

}
