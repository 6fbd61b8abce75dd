#pragma once
#include "analysis/topsets/DrawIndexes.h"
#include "analysis/topsets/Plan.h"
#include "analysis/topsets/SubsetWalk.h"

#include <cmath>
#include <vector>

// What every way of counting the draws as indexes shares: the draws read as streams of ranks, and the counts of
// large draws turned into what counts.
namespace topsets {

// The small draws; the large ones each on its own; the large ones through the pairs of them.
enum class Stream { Small, LargeEach, LargePairs };

// A large draw's set counts once per large draw that holds it, and only when two or more do.
inline u32 largeFromEach(u32 c) { return c >= 2 ? c : 0; }
// From the pairs of large draws that share the set, p = c(c-1)/2, back to c.
inline u32 largeFromPairs(u32 p)
{
    if (p == 0)
        return 0;
    u64 c = u64((1.0 + std::sqrt(1.0 + 8.0 * double(p))) / 2.0);
    while (c * (c - 1) / 2 > p)
        --c;
    while ((c + 1) * c / 2 <= p)
        ++c;
    return u32(c);
}
inline u32 convertLarge(bool pairwise, u32 v) { return pairwise ? largeFromPairs(v) : largeFromEach(v); }

struct Job {
    const Draws& draws;
    const KeyWeights& weights;
    int k;
    u64 ranks;
    const std::atomic<bool>* stop;
    TopSetsProgress* progress;

    int items(Stream s) const { return int(s == Stream::Small ? draws.small.size() : draws.large.size()); }
    void advance(qint64 n) const { topsets::advance(progress, n); }

    // Every rank of the range one draw adds.
    template <class Sink>
    bool emitDraw(Stream s, int item, const RankRange& range, Sink& sink) const
    {
        const int d = s == Stream::Small ? draws.small[size_t(item)] : draws.large[size_t(item)];
        if (!range.whole && !(draws.masks[size_t(d)] & range.firsts).any())
            return true;
        SubsetWalk<Sink> walk(weights, range, sink, stop);
        return walk.run(draws.at(d), draws.size(d));
    }

    // Every rank of the range among the subsets of the numbers large draw `item` shares with each partner.
    template <class Sink>
    bool emitPairs(int item, const int* partners, int partnerCount, const RankRange& range, Sink& sink) const
    {
        SubsetWalk<Sink> walk(weights, range, sink, stop);
        const Mask mine = draws.largeMasks[size_t(item)];
        u8 common[MaxUniverse];
        for (int p = 0; p < partnerCount; ++p) {
            const Mask both = mine & draws.largeMasks[size_t(partners[p])];
            if ((!range.whole && !(both & range.firsts).any()) || both.count() < k)
                continue;
            if (!walk.run(common, both.extract(common)))
                return false;
            if ((p & 255) == 255 && isStopped(stop))
                return false;
        }
        return true;
    }

    template <class Sink>
    bool emitItem(Stream s, int item, const RankRange& range, Sink& sink) const
    {
        if (s != Stream::LargePairs)
            return emitDraw(s, item, range, sink);
        const int after = item + 1;
        return emitPairs(item, draws.largeOrder.data() + after, int(draws.largeOrder.size()) - after, range, sink);
    }

    // One thread reads every item for one range of ranks. In the pairwise pass only the large draws that hold a
    // number the range's sets can begin with take part.
    template <class Sink>
    bool scanAll(Stream s, const RankRange& range, Sink& sink) const
    {
        const int n = items(s);
        if (s == Stream::LargePairs && !range.whole)
            return scanHolders(range, sink);
        int pending = 0;
        for (int i = 0; i < n; ++i) {
            if (isStopped(stop) || !emitItem(s, i, range, sink)) {
                advance(pending);
                return false;
            }
            if (++pending == 64) {
                advance(pending);
                pending = 0;
            }
        }
        advance(pending);
        return true;
    }

    template <class Sink>
    bool scanHolders(const RankRange& range, Sink& sink) const
    {
        const int n = items(Stream::LargePairs);
        std::vector<int> holders;
        for (int i = 0; i < n; ++i)
            if ((draws.largeMasks[size_t(i)] & range.firsts).any())
                holders.push_back(i);
        const int h = int(holders.size());
        for (int a = 0; a < h; ++a) {
            if (isStopped(stop) || !emitPairs(holders[size_t(a)], holders.data() + a + 1, h - a - 1, range, sink))
                return false;
            advance(1);
        }
        advance(n - h);
        return true;
    }

    // The stream the large draws take.
    Stream largeStream(const Plan& plan) const { return plan.pairwise ? Stream::LargePairs : Stream::LargeEach; }

    // One range of ranks: the large draws, their counts turned into what counts, then the small draws.
    template <class Sink, class Convert>
    bool countRange(const Plan& plan, const RankRange& range, Sink& sink, Convert convert) const
    {
        if (plan.withLarge) {
            if (!scanAll(largeStream(plan), range, sink)) {
                convert();
                return false;
            }
            convert();
        }
        return scanAll(Stream::Small, range, sink);
    }
};

}
