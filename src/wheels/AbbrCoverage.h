#pragma once
#include "common/NumberList.h"

#include <bit>
#include <cstdint>
#include <vector>

// The numbers of an abbreviated search as bits. Every distinct number owns as many slots as copies of it a row
// can hold (its standard plus its variable copies), consecutive and in number order, and a list's j-th copy of
// a number takes the number's j-th slot. Two lists then share as many slots as CountCommonNumbers counts
// between them, so a hit count is a popcount.
struct AbbrMask {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;

    bool test(int slot) const { return slot < 64 ? (lo >> slot) & 1 : (hi >> (slot - 64)) & 1; }
    void set(int slot)
    {
        if (slot < 64)
            lo |= std::uint64_t(1) << slot;
        else
            hi |= std::uint64_t(1) << (slot - 64);
    }
    int count() const { return std::popcount(lo) + std::popcount(hi); }
    int common(const AbbrMask& o) const { return std::popcount(lo & o.lo) + std::popcount(hi & o.hi); }
    AbbrMask operator&(const AbbrMask& o) const { return {lo & o.lo, hi & o.hi}; }
    AbbrMask operator|(const AbbrMask& o) const { return {lo | o.lo, hi | o.hi}; }
    bool operator==(const AbbrMask&) const = default;

    // Calls f(slot) for every slot held, ascending (so the numbers come out ascending).
    template <class F>
    void forEachSlot(F&& f) const
    {
        for (std::uint64_t w = lo; w; w &= w - 1)
            f(std::countr_zero(w));
        for (std::uint64_t w = hi; w; w &= w - 1)
            f(64 + std::countr_zero(w));
    }
};

// Moves the positions p[0] < ... < p[k - 1] of 0 .. n - 1 on to the next tuple in lexicographic order (the last
// position moving fastest); the first index that changed, or -1 after the last tuple.
inline int NextTuple(int* p, int k, int n)
{
    int j = k - 1;
    while (j >= 0 && p[j] == n - k + j)
        --j;
    if (j < 0)
        return -1;
    ++p[j];
    for (int i = j + 1; i < k; ++i)
        p[i] = p[i - 1] + 1;
    return j;
}

// The slots of one search's standard and variable numbers (see AbbrMask).
class AbbrSlots {
public:
    static constexpr int MaxSlots = 128;

    AbbrSlots(const TSmallIntArray& standard, const TSmallIntArray& variable);

    // False when the numbers need more than MaxSlots slots.
    bool fits() const { return fits_; }
    int firstSlotOfVariable(int position) const { return variableFirst_[size_t(position)]; }
    int firstSlotOfStandard(int index) const { return standardFirst_[size_t(index)]; }
    int value(int slot) const { return value_[size_t(slot)]; }
    int firstSlot(int slot) const { return first_[size_t(slot)]; }
    // A slot a variable part can hold, the j-th of its number, is numbered by the position of the number's j-th
    // copy in the variable list (so without repeated variable numbers a position's slot is numbered by the
    // position itself); -1 for a slot only a standard copy reaches.
    int coverIndex(int slot) const { return coverIndex_[size_t(slot)]; }
    int coverSlots() const { return coverSlots_; }
    const AbbrMask& coverable() const { return coverable_; }
    // Some number stands more than once among the variable numbers.
    bool variableRepeats() const { return variableRepeats_; }
    // The variable numbers are strictly ascending: cover indexes rise with the slots.
    bool coverIndexesInSlotOrder() const { return variableAscending_; }

    // Adds one copy of the number whose first slot is `first`.
    static void addCopy(AbbrMask& m, int first)
    {
        while (m.test(first))
            ++first;
        m.set(first);
    }

private:
    bool fits_ = true;
    std::vector<int> variableFirst_;
    std::vector<int> standardFirst_;
    std::vector<int> value_;
    std::vector<int> first_;
    std::vector<int> coverIndex_;
    int coverSlots_ = 0;
    AbbrMask coverable_;
    bool variableRepeats_ = false;
    bool variableAscending_ = true;
};

// How the cover test keeps what the accepted rows reach.
struct AbbrCoverageTuning {
    // Largest bit table (of G-subsets reached, of W-subsets known reached) the test keeps.
    std::uint64_t maxTableBits = std::uint64_t(1) << 26;
    // Off: the test compares every subset with the accepted rows, newest first, and keeps no table.
    bool useTables = true;
};

// The greedy cover test of the abbreviated search over slot masks. A candidate's variable part is covered when
// some accepted row shares at least G numbers with it and, unless W = r, every W-subset of it shares at least G
// with some accepted row. Both questions are "does some accepted row share G numbers with this list", answered
// either from a table of every G-subset (of variable slots) that an accepted row holds, or by comparing popcounts
// with the accepted rows, newest first. W-subsets found reached are remembered: rows are only ever added.
class AbbrCoverage {
public:
    AbbrCoverage(const AbbrSlots& universe, int r, int f, int W, int G, AbbrCoverageTuning tuning = {});

    // Adds an accepted row (its whole mask: standard and variable copies).
    void accept(const AbbrMask& row);
    int acceptedCount() const { return accepted_; }

    // (r - f) + (r - W) = G: nothing is covered.
    bool everyCandidateAccepted() const { return everyCandidateAccepted_; }

    bool IsCovered(const AbbrMask& variablePart);
    // Every W-subset of the variable part (its copies of one number counted once) is reached; true when there is
    // no W-subset to test (W above the part's count or above 20, G not above 0).
    bool SubsetsCovered(const AbbrMask& variablePart);
    // Some accepted row shares at least G numbers with the list.
    bool BestMatchReaches(const AbbrMask& list);

    bool usesTables() const { return gTable_; }

    // A quicker IsCovered for a run of candidates whose variable parts share their first positions and differ in
    // the last, when no variable number repeats (a part's cover indexes are then its positions): setPrefix takes
    // the shared positions, ascending; IsCoveredAfterPrefix the last, above them all, and builds the part's mask
    // only when its subsets must be tested.
    bool prefixTest() const { return gTable_ && !slots_.variableRepeats(); }
    void setPrefix(const int* positions, int count);
    template <class PartMask>
    bool IsCoveredAfterPrefix(int last, PartMask&& part)
    {
        if (everyCandidateAccepted_ || accepted_ == 0)
            return false;
        if (G_ > 0 && !prefixReaches(last))
            return false;
        return W_ == r_ || SubsetsCovered(part());
    }

private:
    // A bit table indexed by the rank of a subset of cover indexes.
    struct BitTable {
        std::vector<std::uint64_t> words;
        void reset(std::uint64_t bits) { words.assign(size_t((bits + 63) / 64), 0); }
        bool test(std::uint64_t i) const { return (words[i >> 6] >> (i & 63)) & 1; }
        void set(std::uint64_t i) { words[i >> 6] |= std::uint64_t(1) << (i & 63); }
    };

    // The cover indexes of a mask's slots, ascending; their count.
    int coverIndexes(const AbbrMask& m, int* out) const;
    bool prefixReaches(int last) const;
    void refreshPrefix();
    bool tableReaches(const int* indexes, int count) const;
    bool scanReaches(const AbbrMask& list) const;
    // The rank of an ascending set of cover indexes among the sets of its size (combinatorial number system).
    std::uint64_t rank(const int* indexes, int count) const;
    std::uint64_t binomial(int n, int k) const { return binomial_[size_t(n) * Width + size_t(k)]; }

    const AbbrSlots& slots_;
    int r_;
    int W_;
    int G_;
    bool everyCandidateAccepted_;
    int accepted_ = 0;
    static constexpr int Width = 22;
    std::vector<std::uint64_t> binomial_;   // C(i, j) saturated, i = 0 .. n, j = 0 .. 21
    bool gTable_ = false;
    BitTable reachedG_;        // G-subsets of variable slots that some accepted row holds
    bool wTable_ = false;
    BitTable knownReachedW_;   // W-subsets found reached
    std::vector<AbbrMask> rows_;   // the accepted rows' variable slots, oldest first (without a G table)
    // The prefix of setPrefix: its positions, the ranks of its (G - 1)-subsets, and whether it holds a G-subset
    // that an accepted row holds.
    std::vector<int> prefix_;
    std::vector<std::uint64_t> prefixRanks_;
    bool prefixReached_ = false;
};
