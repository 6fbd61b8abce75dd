#pragma once
#include "analysis/topsets/CountJob.h"
#include "analysis/topsets/Ranking.h"

// The ways of counting, one unit each; every one offers the best sets it counted to `best`, and stops early, with
// the sets counted so far, when the stop flag is set.
namespace topsets {

// Sets of k <= 3 numbers of 0..127 (each draw's set of them in `numberSets`, oldest first), on one thread in one
// array (CountFew.cpp).
void CountFew(const std::vector<Mask>& numberSets, const std::vector<int>& values, const KeyWeights& w, u64 ranks,
              const std::atomic<bool>* stop, TopSetsProgress* progress, TopSelector& best);

// In arrays indexed by rank: one array per thread, or threads taking ranges of one (CountDense.cpp).
void CountDense(const Job& job, const Plan& plan, TopSelector& best);

// In hash tables: threads take ranges of ranks one after another, each range in a table of its own
// (CountHashed.cpp).
void CountHashed(const Job& job, const Plan& plan, TopSelector& best);

}
