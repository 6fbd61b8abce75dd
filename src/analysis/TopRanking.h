#pragma once
#include "analysis/AnalysisRun.h"

#include <algorithm>
#include <vector>

// The ranking of every top list: TopMax passes over the numbers Low..High, each picking among the numbers not
// yet picked the one whose value beats every lower number's (`better` is strict, so the lowest number wins a
// tie). The search starts from `floor`, so a number must beat it, or, with `fromFirstUnpicked`, from the first
// number not yet picked, so every pass finds one while numbers remain. Returns the picks in rank order.
template <typename Value, typename Better>
std::vector<int> RankNumbers(const AnalysisRun& run, const std::vector<Value>& values, bool fromFirstUnpicked,
                             Value floor, Better better)
{
    std::vector<int> picks;
    std::vector<bool> picked(values.size(), false);
    const int passes = UsedTopMax();
    const int high = std::min(run.High, static_cast<int>(values.size()) - 1);
    for (int k = 0; k < passes; ++k) {
        int best = -1;
        Value bestValue = floor;
        for (int n = run.Low; n <= high; ++n) {
            if (picked[static_cast<size_t>(n)])
                continue;
            const Value v = values[static_cast<size_t>(n)];
            if ((best < 0 && fromFirstUnpicked) || better(v, bestValue)) {
                best = n;
                bestValue = v;
            }
        }
        if (best < 0)
            break;
        picked[static_cast<size_t>(best)] = true;
        picks.push_back(best);
    }
    return picks;
}

// The largest values above 0 first.
template <typename Value>
std::vector<int> RankLargestAboveZero(const AnalysisRun& run, const std::vector<Value>& values)
{
    return RankNumbers(run, values, false, Value(0), [](Value v, Value best) { return v > best; });
}
