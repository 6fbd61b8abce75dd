#pragma once
#include "analysis/TopSets.h"
#include "analysis/topsets/DrawIndexes.h"

#include <optional>

// What a search counts and how: the large draws each on its own or through their pairs, counters indexed by rank
// or hashed, how many threads, how many ranges of ranks, and the work its progress counts.
namespace topsets {

enum class Counting {
    Nothing,          // no draw holds a set of k
    FewOnOneThread,   // sets of up to three, one thread, one array, straight from each draw's set of numbers
    OwnArrays,        // dense: each thread its share of the draws in an array of its own
    SharedArray,      // dense: threads take ranges of ranks of one array
    Tables,           // hashed: threads take ranges of ranks, each range in a table of its own
};

struct Plan {
    Counting counting = Counting::OwnArrays;
    bool withLarge = false;   // two or more large draws: their shared sets count
    bool pairwise = false;    // the large draws through the sets common to pairs of them, else each one's sets
    int threads = 1;
    int ranges = 1;           // ranges of ranks counted one after another
    int largeDraws = 0;
    qint64 work = 0;          // steps of progress

    TopSetsStats stats() const;
};

// Threads that read the draws.
int ReadersFor(size_t draws, const TopSetsTuning& tuning);

// Sets of up to three numbers of 0..127 (no draw is large for them), from each draw's set of numbers: the plan
// when they are counted on one thread in one array straight from those sets, or when nothing is to be counted;
// none when they take the draws as indexes.
std::optional<Plan> PlanFromNumberSets(const std::vector<Mask>& sets, int k, u64 ranks, const TopSetsTuning& tuning);

// The plan for the draws as indexes.
Plan PlanForDraws(const Draws& draws, int k, u64 ranks, const TopSetsTuning& tuning);

}
