/*
 * Counts sets in hash tables keyed by rank, so memory follows the different sets met, not all
 * possible ranks. Threads take range numbers from a shared counter; for each range a thread clears
 * its own table, counts the draws into it and offers the counts to its own selector. The
 * selectors' picks are merged once the threads are done.
 */
#include "analysis/topsets/Count.h"
#include "analysis/topsets/Parallel.h"

namespace topsets {
namespace {

// The slot comes from the low bits alone, so the shifts fold the high bits of the rank into them.
u64 mix(u64 x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// Rank -> count, open addressing.
class HashCounts {
public:
    HashCounts() { reset(1024); }

    void add(u64 key)
    {
        size_t i = size_t(mix(key)) & mask_;
        for (;;) {
            if (keys_[i] == key) {
                ++counts_[i];
                return;
            }
            if (keys_[i] == Empty) {
                keys_[i] = key;
                counts_[i] = 1;
                // At most half the slots stay filled: the 513th key in 1024 slots doubles the
                // table. The free slots also end the probe for a key not yet present.
                if (++used_ * 2 > keys_.size())
                    grow();
                return;
            }
            i = (i + 1) & mask_;
        }
    }
    template <class F>
    void transform(F f)
    {
        // A key stays even when f gives 0, since emptying its slot would cut the probe runs that
        // pass through it; forEach skips it, and a later add() counts on from 0.
        for (size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] != Empty)
                counts_[i] = f(counts_[i]);
    }
    template <class F>
    void forEach(F f) const
    {
        for (size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] != Empty && counts_[i])
                f(keys_[i], counts_[i]);
    }
    // Emptying the keys is enough when the arrays are kept, as add() writes a fresh 1 when it
    // claims a slot.
    void clear()
    {
        if (used_ == 0)
            return;
        // A table that grew large for one range starts the next one small again.
        if (keys_.size() > 4096)
            reset(1024);
        else
            std::fill(keys_.begin(), keys_.end(), Empty);
        used_ = 0;
    }

private:
    static constexpr u64 Empty = ~u64(0);   // no rank reaches it: ranks are below C(128, 15)

    void reset(size_t capacity)
    {
        keys_.assign(capacity, Empty);
        counts_.assign(capacity, 0);
        mask_ = capacity - 1;
        used_ = 0;
    }
    void grow()
    {
        std::vector<u64> keys = std::move(keys_);
        std::vector<u32> counts = std::move(counts_);
        reset(keys.size() * 2);
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == Empty)
                continue;
            size_t j = size_t(mix(keys[i])) & mask_;
            while (keys_[j] != Empty)
                j = (j + 1) & mask_;
            keys_[j] = keys[i];
            counts_[j] = counts[i];
            ++used_;
        }
    }

    std::vector<u64> keys_;
    std::vector<u32> counts_;
    size_t mask_ = 0;
    size_t used_ = 0;
};

}

void CountHashed(const Job& job, const Plan& plan, TopSelector& best)
{
    std::vector<Cands> found(static_cast<size_t>(plan.threads));
    std::atomic<int> next{0};
    parallel(plan.threads, [&](int t) {
        HashCounts table;
        auto sink = [&table](u64 key) { table.add(key); };
        TopSelector sel = best.fresh();
        for (int r; (r = next.fetch_add(1)) < plan.ranges && !isStopped(job.stop);) {
            const RankRange range = rankRange(job.ranks, r, plan.ranges, job.weights);
            table.clear();
            job.countRange(plan, range, sink,
                           [&] { table.transform([&](u32 v) { return convertLarge(plan.pairwise, v); }); });
            u32 floor = sel.floor();
            table.forEach([&sel, &floor](u64 key, u32 count) {
                // A count equal to the floor is still offered, because equal counts are ranked by
                // set text.
                if (count < floor)
                    return;
                sel.offer(key, count);
                floor = sel.floor();
            });
        }
        found[size_t(t)] = sel.take();
    });
    for (const Cands& c : found)
        best.merge(c);
}

}
