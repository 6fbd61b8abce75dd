#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"
#include "wheels/AbbrCoverage.h"
#include "wheels/AbbrResult.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>

// What an abbreviated search is built from, taken on the main thread when it starts.
struct AbbrInputs {
    GameShape shape;              // r = shape.Selection; MaxNumber bounds the unlikely steps
    TSmallIntArray standard;      // the f standard numbers, in the panel's order
    TSmallIntArray variable;      // the n variable numbers, in the panel's order: positions 0 .. n - 1
    int W = 0;                    // drawn numbers assumed to lie among the variable numbers
    int G = 0;                    // hits guaranteed then
    bool optimize = false;        // seed the system with a spread combination (SeedOptimized)
    bool eliminateUnlikely = false;   // skip candidates that form an unlikely sequence (IsUnlikelySequence)
};

// A run of neighbour steps that players do not expect to be drawn: with m numbers (ascending) and d from 1 to
// maxNumber div m, either at least m - 2 steps of 1 in one block, or every step equal to d >= 2. A rule holds only
// when some step makes it true, so a single number, or two numbers further apart than maxNumber div 2, are
// likely.
bool IsUnlikelySequence(std::span<const TSmallIntArray::value_type> ascending, int maxNumber);
bool IsUnlikelySequence(const TSmallIntArray& candidate, int maxNumber);

// The spread first row of an optimized search: with b = (r - 1) div 2 + 1, the variable numbers at positions
// 0 .. b - 1 and the r - b from position n - b on, ascending unless the game keeps its numbers unsorted. None when
// the two ranges do not fit the variable list apart (n < 2b).
std::optional<TSmallIntArray> SeedOptimized(const TSmallIntArray& variable, int r, bool unsorted);

// The abbreviated system search: every candidate of the partial system (the f standard numbers with k = r - f of
// the variable numbers, positions in lexicographic order) is accepted unless the rows accepted so far cover it
// (greedy cover, see AbbrCoverage), optionally after a seed row and skipping unlikely candidates.
//
// Pull style: next() searches on to the next accepted row, so a generator run can drive it from its worker thread
// and hand the rows on in batches. cancel() and the counters may be used from any thread; the poll function is
// called on the searching thread every few thousand candidates, where a run can hold a pause or stop the search.
class AbbrSearch {
public:
    // Deepest enumeration of candidates and of subsets.
    static constexpr int MaxDepth = 20;
    static constexpr int PollInterval = 4096;

    explicit AbbrSearch(const AbbrInputs& inputs, AbbrCoverageTuning tuning = {});
    ~AbbrSearch();
    AbbrSearch(const AbbrSearch&) = delete;
    AbbrSearch& operator=(const AbbrSearch&) = delete;

    // Not empty when the inputs cannot be searched at all (more numbers than a row can be compared over).
    QString refusal() const { return refusal_; }
    // n + f < r: no row and no status text.
    bool tooFewNumbers() const { return tooFew_; }
    int depth() const { return k_; }
    // C(n, k), the candidates of the enumeration; saturated at the largest qint64. 0 with more standard numbers
    // than r.
    qint64 total() const { return total_; }
    // The same as decimal digits, exact however large.
    QString totalDigits() const { return totalDigits_; }
    // The search starts with the optimized seed.
    bool seeded() const { return seed_.has_value(); }

    // The next accepted row (the seed first, then candidates in order): ascending, duplicates kept; the seed in
    // position order when the game keeps its numbers unsorted. False when the search is over or was cancelled.
    bool next(TSmallIntArray& row);
    // Called on the searching thread every PollInterval candidates; returning false cancels the search.
    void setPoll(std::function<bool()> poll) { poll_ = std::move(poll); }
    // Ends the search after the candidate in hand; from any thread.
    void cancel() { cancel_.store(true, std::memory_order_relaxed); }

    bool isFinished() const { return finished_.load(std::memory_order_acquire); }
    bool wasCancelled() const { return cancelled_.load(std::memory_order_acquire); }
    // Candidates of the enumeration tried so far (the seed not counted) and rows accepted; from any thread, the
    // first brought up to date at least every PollInterval candidates.
    qint64 candidatesTried() const { return tried_.load(std::memory_order_relaxed); }
    qint64 accepted() const { return accepted_.load(std::memory_order_relaxed); }

    // What the tab's status panel shows for the search as it stands (the main thread's number format).
    ShowAbbrResult result() const;

private:
    // Moves to the next position tuple; false after the last.
    bool advance();
    // Whether the candidate in hand is accepted.
    bool TryCandidate();
    // The variable part of the candidate in hand, built from the positions that changed.
    const AbbrMask& partMask();
    // The candidate in hand: its variable copies and the standard numbers.
    AbbrMask rowMask();
    TSmallIntArray rowOf(const AbbrMask& row) const;
    void publish();
    void finish(bool cancelled);

    AbbrInputs inputs_;
    int r_ = 0;
    int f_ = 0;
    int n_ = 0;
    int k_ = 0;
    bool tooFew_ = false;
    bool searches_ = false;
    QString refusal_;
    qint64 total_ = 0;
    QString totalDigits_;
    std::optional<TSmallIntArray> seed_;

    std::unique_ptr<AbbrSlots> slots_;
    std::unique_ptr<AbbrCoverage> coverage_;
    AbbrMask standardMask_;
    bool standardApart_ = true;   // no standard number is also a variable one: a row is two masks joined
    std::array<int, MaxDepth> positions_{};
    std::array<AbbrMask, MaxDepth + 1> prefix_{};   // prefix_[j]: the variable copies at positions_[0 .. j - 1]
    int maskValid_ = 0;                              // prefix_[0 .. maskValid_] are up to date
    bool prefixTest_ = false;                        // the cover test takes the positions (see AbbrCoverage)
    bool prefixSet_ = false;
    bool started_ = false;
    bool enumerating_ = false;
    bool firstCandidate_ = true;   // the next candidate not skipped is accepted without a test
    qint64 triedHere_ = 0;
    qint64 nextPoll_ = PollInterval;
    qint64 acceptedHere_ = 0;
    TSmallIntArray::value_type sorted_[AbbrSlots::MaxSlots] = {};

    std::function<bool()> poll_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> cancelled_{false};
    std::atomic<qint64> tried_{0};
    std::atomic<qint64> accepted_{0};
};

// Runs a search to its end, handing every accepted row to `row`; the result to show.
ShowAbbrResult RunAbbrSearch(AbbrSearch& search, const std::function<void(const TSmallIntArray&)>& row);
