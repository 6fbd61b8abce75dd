#pragma once
#include "analysis/TopSets.h"

#include <atomic>

// The caller's stop flag and progress as every stage of a search reads and advances them.
namespace topsets {

inline bool isStopped(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

inline void advance(TopSetsProgress* progress, qint64 n)
{
    if (!progress || !n)
        return;
    const qint64 done = progress->done.fetch_add(n, std::memory_order_relaxed) + n;
    if (progress->advanced)
        progress->advanced(done);
}

}
