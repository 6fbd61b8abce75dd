#include "analysis/topsets/Count.h"

namespace topsets {
namespace {

// One thread, sets of at most three numbers of 0..127: each draw is counted, newest first, straight from its set of
// numbers into one array, through weights indexed by number, so that no draw is turned into indexes first. Ranks
// of such sets fit 32 bits: the weights are taken mod 2^32 and so are their sums.
template <int K>
bool countFromNumberSets(const std::vector<Mask>& numberSets, const u32 (&byNumber)[3][MaxUniverse], u32* counts,
                         const std::atomic<bool>* stop, TopSetsProgress* progress)
{
    int pending = 0;
    for (size_t d = numberSets.size(); d-- > 0;) {
        // The weights of the draw's numbers at each place, ascending: locals, which the counts cannot alias.
        u32 y0[MaxUniverse], y1[MaxUniverse], y2[MaxUniverse];
        int n = 0;
        for (int half = 0; half < 2; ++half)
            for (u64 bits = numberSets[d].w[half]; bits; bits &= bits - 1) {
                const int v = half * 64 + std::countr_zero(bits);
                y0[n] = byNumber[0][v];
                if constexpr (K >= 2)
                    y1[n] = byNumber[1][v];
                if constexpr (K >= 3)
                    y2[n] = byNumber[2][v];
                ++n;
            }
        if (n < K)
            continue;
        if (isStopped(stop)) {
            advance(progress, pending);
            return false;
        }
        if constexpr (K == 1) {
            for (int q = 0; q < n; ++q)
                ++counts[y0[q]];
        } else if constexpr (K == 2) {
            for (int q = 0; q < n - 1; ++q) {
                const u32 one = y0[q];
                for (int r = q + 1; r < n; ++r)
                    ++counts[u32(one + y1[r])];
            }
        } else {
            for (int q = 0; q < n - 2; ++q)
                for (int r = q + 1; r < n - 1; ++r) {
                    const u32 two = y0[q] + y1[r];
                    for (int t = r + 1; t < n; ++t)
                        ++counts[u32(two + y2[t])];
                }
        }
        if (++pending == 64) {
            advance(progress, pending);
            pending = 0;
        }
    }
    advance(progress, pending);
    return true;
}

}

void CountFew(const std::vector<Mask>& numberSets, const std::vector<int>& values, const KeyWeights& w, u64 ranks,
              const std::atomic<bool>* stop, TopSetsProgress* progress, TopSelector& best)
{
    const int k = w.k();
    u32 byNumber[3][MaxUniverse] = {};
    for (int j = 0; j < k; ++j)
        for (size_t i = 0; i < values.size(); ++i)
            byNumber[j][values[i]] = u32(w.row(j)[i]);
    std::vector<u32> counts(size_t(ranks), 0);
    u32* const a = counts.data();
    if (k == 1)
        countFromNumberSets<1>(numberSets, byNumber, a, stop, progress);
    else if (k == 2)
        countFromNumberSets<2>(numberSets, byNumber, a, stop, progress);
    else
        countFromNumberSets<3>(numberSets, byNumber, a, stop, progress);
    offerRanks(best, 0, ranks, [a](u64 r) { return a[r]; });
}

}
