#pragma once
#include "analysis/TopSets.h"
#include "analysis/topsets/SetRanks.h"

#include <algorithm>
#include <array>
#include <vector>

// The ranking of the sets counted: the best kept as they are offered (larger count first, then the greater set
// text), and the result lines written from them.
namespace topsets {

// The numbers that occur (index -> number) and the order of their texts.
struct Universe {
    std::vector<int> values;
    std::vector<u8> textRank;   // per index: rank of its text among the texts
    bool keyOrder = true;       // text order of sets is their rank order
};

Universe UniverseOf(const std::vector<int>& values, const GameShape& shape);

// Keeps the best m sets offered: larger count first, then the greater set text.
class TopSelector {
public:
    struct Cand {
        u32 count = 0;
        u64 key = 0;
        std::array<u8, TopSetsMaxK> text{};   // text ranks of the numbers; filled unless the key orders them
    };

    TopSelector(size_t m, const KeyWeights& w, const Universe& u)
        : m_(m), w_(w), u_(u)
    {
    }
    // An empty selector of the same sets, for a thread of its own.
    TopSelector fresh() const { return TopSelector(m_, w_, u_); }

    void offer(u64 key, u32 count)
    {
        if (count == 0 || m_ == 0)
            return;
        if (heap_.size() < m_) {
            heap_.push_back(make(key, count));
            std::push_heap(heap_.begin(), heap_.end(), Better{this});
            return;
        }
        const Cand& worst = heap_.front();
        if (count < worst.count)
            return;
        Cand c = make(key, count);
        if (!better(c, worst))
            return;
        std::pop_heap(heap_.begin(), heap_.end(), Better{this});
        heap_.back() = c;
        std::push_heap(heap_.begin(), heap_.end(), Better{this});
    }

    // The smallest count that could still enter.
    u32 floor() const { return m_ == 0 ? ~u32(0) : heap_.size() < m_ ? 1 : heap_.front().count; }

    void merge(const std::vector<Cand>& others)
    {
        for (const Cand& c : others)
            offer(c.key, c.count);
    }

    // Best first.
    std::vector<Cand> take()
    {
        std::vector<Cand> out = std::move(heap_);
        std::sort(out.begin(), out.end(), Better{this});
        heap_.clear();
        return out;
    }

    bool better(const Cand& a, const Cand& b) const
    {
        if (a.count != b.count)
            return a.count > b.count;
        if (!u_.keyOrder) {
            const int k = w_.k();
            for (int j = 0; j < k; ++j)
                if (a.text[size_t(j)] != b.text[size_t(j)])
                    return a.text[size_t(j)] > b.text[size_t(j)];
        }
        return a.key > b.key;
    }

private:
    struct Better {
        const TopSelector* s;
        bool operator()(const Cand& a, const Cand& b) const { return s->better(a, b); }
    };

    Cand make(u64 key, u32 count) const
    {
        Cand c;
        c.count = count;
        c.key = key;
        if (!u_.keyOrder) {
            int set[TopSetsMaxK];
            w_.decode(key, set);
            for (int j = 0; j < w_.k(); ++j)
                c.text[size_t(j)] = u_.textRank[size_t(set[j])];
        }
        return c;
    }

    size_t m_;
    const KeyWeights& w_;
    const Universe& u_;
    std::vector<Cand> heap_;   // worst on top
};

using Cands = std::vector<TopSelector::Cand>;

// Offers the ranks [lo, hi) of the counts `count(r)` to the selector. Downwards: of equal counts the greater rank
// comes first, and later equals are turned away at once.
template <class Count>
void offerRanks(TopSelector& sel, u64 lo, u64 hi, Count count)
{
    u32 floor = sel.floor();
    for (u64 r = hi; r > lo; --r) {
        const u32 c = count(r - 1);
        if (c < floor)
            continue;
        sel.offer(r - 1, c);
        floor = sel.floor();
    }
}

// The sets and result lines of the best, best first.
void WriteRanking(const Cands& best, const KeyWeights& weights, const Universe& universe, const GameShape& shape,
                  TopSetsResult& result);

}
