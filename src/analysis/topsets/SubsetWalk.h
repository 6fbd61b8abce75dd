/*
 * Adds up one weight per position along a recursion over an ascending index list, so each complete
 * subset reaches the sink as its rank. run() stores the list and picks walkWhole when the range
 * covers every rank, or walk, which tests blocks of ranks against [lo, hi). Weights and sink are
 * held by reference and the list by pointer, so they must outlive the walk. Ranks handed over
 * before a stop are not taken back.
 */
#pragma once
#include "analysis/topsets/Progress.h"
#include "analysis/topsets/SetRanks.h"

namespace topsets {

// Calls sink(rank) for every k-subset of the ascending indexes a[0..n-1] whose rank lies in the range; blocks of
// subsets outside the range are skipped whole. False when stopped.
template <class Sink>
class SubsetWalk {
public:
    SubsetWalk(const KeyWeights& w, const RankRange& range, Sink& sink, const std::atomic<bool>* stop)
        : w_(w), k_(w.k()), lo_(range.lo), hi_(range.hi), whole_(range.whole), sink_(sink), stop_(stop)
    {
    }
    bool run(const u8* a, int n)
    {
        // Too few indexes hold no subset; that counts as finished, not as stopped.
        if (n < k_)
            return true;
        a_ = a;
        n_ = n;
        return whole_ ? walkWhole(0, 0, 0) : walk(0, 0, 0);
    }

private:
    // Every rank counts: no bounds to test, and the last two or three positions in nested loops.
    bool walkWhole(int j, int from, u64 acc)
    {
        // Last index that leaves enough numbers for the later positions: with n = 6 and k = 3 it
        // is 3 at j = 0, leaving 4 and 5.
        const int last = n_ - (k_ - j);
        const u64* w = w_.row(j);
        if (j == k_ - 1) {
            for (int q = from; q <= last; ++q)
                sink_(acc + w[a_[q]]);
            return true;
        }
        if (j == k_ - 2) {
            const u64* next = w_.row(j + 1);
            for (int q = from; q <= last; ++q) {
                // Tested here and not in the inner loop, which stays a bare addition per set.
                if (isStopped(stop_))
                    return false;
                const u64 base = acc + w[a_[q]];
                for (int r = q + 1; r < n_; ++r)
                    sink_(base + next[a_[r]]);
            }
            return true;
        }
        if (j == k_ - 3) {
            const u64* second = w_.row(j + 1);
            const u64* third = w_.row(j + 2);
            for (int q = from; q <= last; ++q) {
                if (isStopped(stop_))
                    return false;
                const u64 one = acc + w[a_[q]];
                for (int r = q + 1; r < n_ - 1; ++r) {
                    const u64 two = one + second[a_[r]];
                    for (int t = r + 1; t < n_; ++t)
                        sink_(two + third[a_[t]]);
                }
            }
            return true;
        }
        for (int q = from; q <= last; ++q)
            if (isStopped(stop_) || !walkWhole(j + 1, q + 1, acc + w[a_[q]]))
                return false;
        return true;
    }

    bool walk(int j, int from, u64 acc)
    {
        const int last = n_ - (k_ - j);
        const u64* w = w_.row(j);
        if (j == k_ - 1) {
            for (int q = from; q <= last; ++q) {
                const u64 key = acc + w[a_[q]];
                // Ranks rise with the last number, so the rest lie above the range too.
                if (key >= hi_)
                    break;
                if (key >= lo_)
                    sink_(key);
            }
            return true;
        }
        for (int q = from; q <= last; ++q) {
            const int v = a_[q];
            // A partial sum can wrap modulo 2^64, so the bound test needs the block's true first
            // rank.
            const u64 start = acc + w_.first(j, v);
            if (start >= hi_)
                break;
            // With U = 5, k = 2 and range [5, 8), number 0 holds ranks 0..3 and is skipped, 1
            // holds 4..6 and is entered, and 3 starts at 9 and ends the loop.
            if (start + w_.span(j, v) <= lo_)
                continue;
            if (isStopped(stop_) || !walk(j + 1, q + 1, acc + w[v]))
                return false;
        }
        return true;
    }

    const KeyWeights& w_;
    const int k_;
    const u64 lo_;
    const u64 hi_;
    const bool whole_;
    Sink& sink_;
    const std::atomic<bool>* stop_;
    const u8* a_ = nullptr;
    int n_ = 0;
};

}
