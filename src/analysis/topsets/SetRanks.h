#pragma once
#include "analysis/TopSets.h"
#include "analysis/topsets/NumberMask.h"

#include <cstdint>

// Every k-subset of the numbers 0..U-1 (U <= 128) as its lexicographic rank among them, an integer below
// C(U, k) < 2^64. A rank is a sum of one weight per position, so an enumeration carries partial sums and each set
// costs one addition; and the sets that begin with the same numbers form one block of ranks, so a walk limited to
// a range of ranks skips whole blocks.
namespace topsets {

using u64 = std::uint64_t;
using u32 = std::uint32_t;
using u8 = std::uint8_t;

constexpr int MaxUniverse = 128;

class Binomials {
public:
    Binomials();
    // C(n, r); 0 when r > n. Every value fits: C(128, 15) < 2^64.
    u64 operator()(int n, int r) const
    {
        if (n < 0 || r < 0 || r > TopSetsMaxK || n > MaxUniverse || r > n)
            return 0;
        return c_[n][r];
    }

private:
    u64 c_[MaxUniverse + 1][TopSetsMaxK + 1];
};

inline const Binomials& binom()
{
    static const Binomials b;
    return b;
}

inline double binomD(int n, int r) { return double(binom()(n, r)); }

// Lexicographic rank of an ascending k-subset s of 0..U-1 as the sum of w[j][s_j] (mod 2^64; the total is exact).
class KeyWeights {
public:
    KeyWeights(int k, int universe);
    const u64* row(int j) const { return w_[j]; }
    // The sets whose number at position j is v (after given numbers before it) form one block of ranks: the first
    // rank of the block, as the weights of its smallest completion, and how many it holds.
    u64 first(int j, int v) const { return first_[j][v]; }
    u64 span(int j, int v) const { return span_[j][v]; }
    int k() const { return k_; }
    int universe() const { return u_; }

    // The subset of a rank, ascending.
    void decode(u64 rank, int* out) const
    {
        const Binomials& c = binom();
        int x = 0;
        for (int j = 0; j < k_; ++j) {
            for (;; ++x) {
                const u64 block = c(u_ - 1 - x, k_ - 1 - j);
                if (rank < block)
                    break;
                rank -= block;
            }
            out[j] = x++;
        }
    }

private:
    int k_;
    int u_;
    u64 w_[TopSetsMaxK][MaxUniverse] = {};
    u64 first_[TopSetsMaxK][MaxUniverse] = {};
    u64 span_[TopSetsMaxK][MaxUniverse] = {};
};

// A contiguous share [lo, hi) of the ranks and the numbers its sets can begin with; `whole` for every rank.
struct RankRange {
    u64 lo = 0;
    u64 hi = ~u64(0);
    Mask firsts;
    bool whole = true;
};

// Share s of `shares` equal shares of the ranks 0..ranks-1.
RankRange rankRange(u64 ranks, int s, int shares, const KeyWeights& w);

}
