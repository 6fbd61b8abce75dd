#include "analysis/TopSets.h"

#include "common/NumbersText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

// How the count is made fast: the numbers that occur are renumbered 0..U-1 (U <= 128) and every k-subset becomes
// its lexicographic rank among the k-subsets of 0..U-1, an integer below C(U, k) < 2^64. A rank is a sum of one
// weight per position, so the enumeration carries partial sums and each set costs one addition; and the sets that
// begin with the same numbers form one block of ranks, so a walk limited to a range of ranks skips whole blocks.
// Ranks are counted in an array indexed by rank when C(U, k) is small (each thread counting its share of the draws
// in an array of its own, or threads counting ranges of ranks in one shared array), else in hash tables, one per
// range of ranks, with as many ranges as keep the tables within the memory budget.
// Large draws are counted apart: either every k-subset of each (then a count of 1 is dropped) or, when that is
// cheaper, every k-subset of the numbers common to each pair of large draws: a set held by c large draws is then
// seen c(c-1)/2 times, which gives c back.

namespace {
using u64 = std::uint64_t;
using u32 = std::uint32_t;
using u8 = std::uint8_t;

constexpr int MaxUniverse = 128;

class Binomials {
public:
    Binomials()
    {
        for (int n = 0; n <= MaxUniverse; ++n) {
            c_[n][0] = 1;
            for (int r = 1; r <= TopSetsMaxK; ++r)
                c_[n][r] = n == 0 ? 0 : c_[n - 1][r - 1] + c_[n - 1][r];
        }
    }
    // C(n, r); 0 when r > n. Every value fits: C(128, 15) < 2^64.
    u64 operator()(int n, int r) const
    {
        if (n < 0 || r < 0 || r > TopSetsMaxK || n > MaxUniverse || r > n)
            return 0;
        return c_[n][r];
    }

private:
    u64 c_[MaxUniverse + 1][TopSetsMaxK + 1];
};

const Binomials& binom()
{
    static const Binomials b;
    return b;
}

double binomD(int n, int r) { return double(binom()(n, r)); }

// Lexicographic rank of an ascending k-subset s of 0..U-1 as the sum of w[j][s_j] (mod 2^64; the total is exact).
// With G_j(y) = sum over x < y of C(U-1-x, k-1-j), the rank is sum_j G_j(s_j) - G_j(s_{j-1} + 1), which
// regroups into one term per position: w[j][v] = G_j(v) - G_{j+1}(v + 1).
class KeyWeights {
public:
    KeyWeights(int k, int universe)
        : k_(k), u_(universe)
    {
        const Binomials& c = binom();
        std::vector<std::vector<u64>> g(size_t(k + 1), std::vector<u64>(size_t(universe + 1), 0));
        for (int j = 0; j < k; ++j)
            for (int y = 1; y <= universe; ++y)
                g[size_t(j)][size_t(y)] = g[size_t(j)][size_t(y - 1)] + c(universe - y, k - 1 - j);
        for (int j = 0; j < k; ++j)
            for (int v = 0; v < universe; ++v)
                w_[j][v] = g[size_t(j)][size_t(v)] - g[size_t(j + 1)][size_t(v + 1)];
        // The sets whose number at position j is v (after given numbers before it) form one block of ranks: it
        // begins with the smallest completion v+1, v+2, ... and holds C(U-1-v, k-1-j) sets.
        for (int j = 0; j < k; ++j)
            for (int v = 0; v + (k - 1 - j) < universe; ++v) {
                u64 first = w_[j][v];
                for (int t = j + 1; t < k; ++t)
                    first += w_[t][v + t - j];
                first_[j][v] = first;
                span_[j][v] = c(universe - 1 - v, k - 1 - j);
            }
    }
    const u64* row(int j) const { return w_[j]; }
    u64 first(int j, int v) const { return first_[j][v]; }
    u64 span(int j, int v) const { return span_[j][v]; }
    int k() const { return k_; }
    int universe() const { return u_; }

    // The subset of a rank, ascending.
    void decode(u64 rank, int* out) const
    {
        const Binomials& c = binom();
        int x = 0;
        for (int j = 0; j < k_; ++j) {
            for (;; ++x) {
                const u64 block = c(u_ - 1 - x, k_ - 1 - j);
                if (rank < block)
                    break;
                rank -= block;
            }
            out[j] = x++;
        }
    }

private:
    int k_;
    int u_;
    u64 w_[TopSetsMaxK][MaxUniverse] = {};
    u64 first_[TopSetsMaxK][MaxUniverse] = {};
    u64 span_[TopSetsMaxK][MaxUniverse] = {};
};

bool isStopped(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

struct Mask {
    u64 w[2] = {0, 0};
    void set(int i) { w[i >> 6] |= u64(1) << (i & 63); }
    Mask operator&(const Mask& o) const
    {
        Mask m;
        m.w[0] = w[0] & o.w[0];
        m.w[1] = w[1] & o.w[1];
        return m;
    }
    Mask operator|(const Mask& o) const
    {
        Mask m;
        m.w[0] = w[0] | o.w[0];
        m.w[1] = w[1] | o.w[1];
        return m;
    }
    // Every bit moved s places down (0 <= s < 128).
    Mask shiftedDown(int s) const
    {
        if (s == 0)
            return *this;
        Mask m;
        if (s >= 64) {
            m.w[0] = w[1] >> (s - 64);
        } else {
            m.w[0] = (w[0] >> s) | (w[1] << (64 - s));
            m.w[1] = w[1] >> s;
        }
        return m;
    }
    bool any() const { return (w[0] | w[1]) != 0; }
    // Bit count in plain arithmetic: the pairwise pass counts billions of masks, and without a popcount
    // instruction in the target a call per word would cost more than the count.
    int count() const
    {
        auto fold = [](u64 x) {
            x = x - ((x >> 1) & 0x5555555555555555ULL);
            x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
            return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        };
        return int(((fold(w[0]) + fold(w[1])) * 0x0101010101010101ULL) >> 56);
    }
    // The set indexes, ascending; returns how many.
    int extract(u8* out) const
    {
        int n = 0;
        for (int half = 0; half < 2; ++half)
            for (u64 bits = w[half]; bits; bits &= bits - 1)
                out[n++] = u8(half * 64 + std::countr_zero(bits));
        return n;
    }
};

// A contiguous share [lo, hi) of the ranks and the numbers its sets can begin with.
struct RankRange {
    u64 lo = 0;
    u64 hi = ~u64(0);
    Mask firsts;
    bool whole = true;
};

// Share s of `shares` equal shares of the ranks 0..ranks-1.
RankRange rankRange(u64 ranks, int s, int shares, const KeyWeights& w)
{
    RankRange r;
    r.whole = false;
    r.lo = u64((unsigned __int128)ranks * unsigned(s) / unsigned(shares));
    r.hi = u64((unsigned __int128)ranks * unsigned(s + 1) / unsigned(shares));
    if (r.lo < r.hi) {
        int set[TopSetsMaxK];
        w.decode(r.lo, set);
        const int from = set[0];
        w.decode(r.hi - 1, set);
        for (int v = from; v <= set[0]; ++v)
            r.firsts.set(v);
    }
    return r;
}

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
                if (key >= hi_)
                    break;
                if (key >= lo_)
                    sink_(key);
            }
            return true;
        }
        for (int q = from; q <= last; ++q) {
            const int v = a_[q];
            const u64 start = acc + w_.first(j, v);
            if (start >= hi_)
                break;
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

// The numbers that occur, renumbered in ascending order, and the order of their texts.
struct Universe {
    std::vector<int> values;
    std::vector<u8> textRank;   // per index: rank of its text among the texts
    bool keyOrder = true;       // text order of sets is their rank order
};

QString elementText(int v, const GameShape& shape)
{
    return shape.IsP34Type ? QString::number(v % 10) : NumberText(v, shape);
}

QString setTextOf(const std::vector<int>& ascending, const GameShape& shape)
{
    if (shape.IsP34Type) {
        QStringList digits;
        for (int v : ascending)
            digits << QString::number(v % 10);
        return digits.join(QLatin1Char(','));
    }
    TSmallIntArray list;
    for (int v : ascending)
        list.Add(v);
    return NumbersToText(list, shape);
}

// The draws as ascending universe indexes.
struct Draws {
    std::vector<u32> start;   // draw d: idx[start[d] .. start[d + 1])
    std::vector<u8> idx;
    std::vector<Mask> masks;   // per draw
    std::vector<int> small;    // draw numbers, newest first
    std::vector<int> large;
    std::vector<Mask> largeMasks;   // beside `large`, close together for the pairwise pass
    std::vector<int> largeOrder;    // 0, 1, ... : every large draw as a partner
    const u8* at(int d) const { return idx.data() + start[size_t(d)]; }
    int size(int d) const { return int(start[size_t(d) + 1] - start[size_t(d)]); }
};

enum class Stream { Small, LargeEach, LargePairs };

struct Job {
    const Draws& draws;
    const KeyWeights& weights;
    int k;
    const std::atomic<bool>* stop;
    TopSetsProgress* progress;

    int items(Stream s) const { return int(s == Stream::Small ? draws.small.size() : draws.large.size()); }
    void advance(qint64 n) const
    {
        if (progress && n)
            progress->done.fetch_add(n, std::memory_order_relaxed);
    }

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
        if (s == Stream::LargePairs && !range.whole) {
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
};

// Runs body(t) for t = 0..threads-1, part 0 on the caller, which returns once its own part and every part begun
// on another thread are done. On a busy machine a new thread may wait long for a core: one that has not begun by
// then finds the region closed and ends at once, its part not run, so bodies share their work out dynamically.
// An exception of any part is raised afterwards.
void parallel(int threads, const std::function<void(int)>& body)
{
    if (threads <= 1) {
        body(0);
        return;
    }
    // Owned by the threads too: a late one outlives the call.
    struct Region {
        std::atomic<int> running{0};
        std::atomic<bool> closed{false};
        std::mutex lock;
        std::exception_ptr error;
        void fail(std::exception_ptr e)
        {
            const std::lock_guard<std::mutex> hold(lock);
            if (!error)
                error = e;
        }
    };
    const auto region = std::make_shared<Region>();
    const std::function<void(int)>* const work = &body;
    for (int t = 1; t < threads; ++t) {
        try {
            std::thread([region, work, t] {
                // Entering and closing are both sequentially consistent: either this part sees the region closed
                // or the caller sees it running and waits for it.
                region->running.fetch_add(1);
                if (!region->closed.load()) {
                    try {
                        (*work)(t);
                    } catch (...) {
                        region->fail(std::current_exception());
                    }
                }
                if (region->running.fetch_sub(1) == 1)
                    region->running.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            break;   // no more threads to be had: the parts running share the work
        }
    }
    try {
        body(0);
    } catch (...) {
        region->fail(std::current_exception());
    }
    region->closed.store(true);
    for (int n; (n = region->running.load()) != 0;)
        region->running.wait(n);
    if (region->error)
        std::rethrow_exception(region->error);
}

// A large draw's set counts once per large draw that holds it, and only when two or more do.
u32 largeFromEach(u32 c) { return c >= 2 ? c : 0; }
// From the pairs of large draws that share the set, p = c(c-1)/2, back to c.
u32 largeFromPairs(u32 p)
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

    size_t capacity() const { return m_; }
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

enum class Counting {
    OwnArrays,     // dense: each thread its share of the draws in an array of its own
    SharedArray,   // dense: threads take ranges of ranks of one array
    Tables,        // hashed: threads take ranges of ranks, each range in a table of its own
};

struct Plan {
    Counting counting = Counting::OwnArrays;
    bool pairwise = false;
    int threads = 1;
    int ranges = 1;
};

// Asked once: the library reads it from the system's files each time, which costs a short search a few percent.
int machineThreads()
{
    static const int threads = [] {
        const unsigned hw = std::thread::hardware_concurrency();
        return std::clamp(int(hw ? hw : 1), 1, 16);
    }();
    return threads;
}

// How many threads count and in what: `sets` is the time of the count in sets listed; `distinctSets` at most how
// many different sets turn up.
void chooseCounting(Plan& plan, double sets, double distinctSets, u64 ranks, const TopSetsTuning& tuning)
{
    // A thread costs its start, its own counters and their sum, and on a busy machine a wait for a core: each
    // takes a share of millions of sets, so that a short count stays on one thread.
    constexpr double SetsPerThread = 4e6;
    plan.threads = tuning.threads > 0 ? tuning.threads
                                      : std::clamp(int(sets / SetsPerThread) + 1, 1, machineThreads());
    const double budget = double(std::max<qint64>(tuning.memoryBudget, 1024));
    const double denseBytes = double(ranks) * sizeof(u32);
    const bool dense = denseBytes <= budget && tuning.counting != TopSetsTuning::Counting::Hashed
                       && (tuning.counting == TopSetsTuning::Counting::Dense
                           || double(ranks) <= std::max(4 * sets, 65536.0));
    // Ranges of ranks: several per thread, so that threads finish together, and enough to keep the tables within
    // the budget (12-byte slots between a quarter and half full, and the old slots while a table grows).
    const double shares = std::min(double(ranks), double(1 << 20));
    if (dense && (plan.threads == 1 || denseBytes * plan.threads <= budget)) {
        plan.counting = Counting::OwnArrays;
    } else if (dense) {
        plan.counting = Counting::SharedArray;
        plan.ranges = int(std::min(shares, 4.0 * plan.threads));
    } else {
        plan.counting = Counting::Tables;
        const double distinct = std::min(double(ranks), distinctSets);
        const double needed = std::ceil(distinct * 48 * plan.threads / budget);
        plan.ranges = int(std::min(shares, std::max(4.0 * plan.threads, needed)));
    }
}

// Per range of ranks: the large draws, their counts turned into what counts, then the small draws.
template <class Sink, class Convert>
bool countRange(const Job& job, const Plan& plan, bool withLarge, const RankRange& range, Sink& sink, Convert convert)
{
    if (withLarge) {
        if (!job.scanAll(plan.pairwise ? Stream::LargePairs : Stream::LargeEach, range, sink)) {
            convert();
            return false;
        }
        convert();
    }
    return job.scanAll(Stream::Small, range, sink);
}

u32 convertLarge(bool pairwise, u32 v) { return pairwise ? largeFromPairs(v) : largeFromEach(v); }

// Work handed out in blocks from a shared cursor, with a count of the blocks finished. A thread that runs out of
// blocks waits only for the blocks others still hold, never for a thread that has not started: on a busy machine
// a thread may wait long for a core, and equal shares fixed in advance would make every other thread wait with it.
class BlockQueue {
public:
    explicit BlockQueue(u64 blocks) : blocks_(blocks) {}
    // The next block, or false when every block is taken.
    bool take(u64& block)
    {
        block = next_.fetch_add(1, std::memory_order_relaxed);
        return block < blocks_;
    }
    // Every block taken must be finished, also one given up, else waitAll never returns.
    void finish()
    {
        if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == blocks_)
            done_.notify_all();
    }
    // Returns once every block is finished; what their threads wrote is then visible.
    void waitAll()
    {
        for (u64 seen; (seen = done_.load(std::memory_order_acquire)) < blocks_;)
            done_.wait(seen, std::memory_order_acquire);
    }

private:
    const u64 blocks_;
    std::atomic<u64> next_{0};
    std::atomic<u64> done_{0};
};

// Finishes a block taken, also when its work throws.
struct BlockDone {
    BlockQueue& queue;
    ~BlockDone() { queue.finish(); }
};

// Ranks summed, turned or chosen a block at a time: large enough that taking one costs nothing beside its work.
constexpr u64 RankBlock = 4096;

u64 blocksOf(u64 count, u64 block) { return (count + block - 1) / block; }

// Draws read a block at a time while a search prepares them.
constexpr size_t ReadBlock = 4096;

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

// Counting in an array indexed by rank.
void countDense(const Job& job, const Plan& plan, u64 ranks, bool withLarge, TopSelector& best, const KeyWeights& w,
                const Universe& u)
{
    const int threads = plan.threads;
    std::vector<u32> main(size_t(ranks), 0);
    std::vector<Cands> found(static_cast<size_t>(threads));
    const u64 rankBlocks = blocksOf(ranks, RankBlock);

    if (plan.counting == Counting::SharedArray) {
        std::atomic<int> next{0};
        parallel(threads, [&](int) {
            u32* a = main.data();
            auto sink = [a](u64 key) { ++a[key]; };
            for (int r; (r = next.fetch_add(1)) < plan.ranges && !isStopped(job.stop);) {
                const RankRange range = rankRange(ranks, r, plan.ranges, w);
                countRange(job, plan, withLarge, range, sink, [&] {
                    for (u64 x = range.lo; x < range.hi; ++x)
                        a[x] = convertLarge(plan.pairwise, a[x]);
                });
            }
        });
        BlockQueue choose(rankBlocks);
        parallel(threads, [&](int t) {
            TopSelector sel(best.capacity(), w, u);
            const u32* a = main.data();
            for (u64 b; choose.take(b);) {
                const BlockDone done{choose};
                offerRanks(sel, b * RankBlock, std::min(ranks, (b + 1) * RankBlock), [a](u64 r) { return a[r]; });
            }
            found[size_t(t)] = sel.take();
        });
        for (const Cands& c : found)
            best.merge(c);
        return;
    }

    if (threads == 1) {
        // Every draw in turn into the one array.
        u32* const a = main.data();
        auto sink = [a](u64 key) { ++a[key]; };
        const RankRange whole;
        countRange(job, plan, withLarge, whole, sink, [&] {
            for (u64 r = 0; r < ranks; ++r)
                a[r] = convertLarge(plan.pairwise, a[r]);
        });
        TopSelector sel(best.capacity(), w, u);
        offerRanks(sel, 0, ranks, [a](u64 r) { return a[r]; });
        best.merge(sel.take());
        return;
    }

    // Each thread counts the draws it takes in an array of its own (thread 0 in the main one), made when it takes
    // its first draws; then the threads take blocks of ranks, sum the arrays into the main one (large draws: and
    // turn the sums into what counts) or, after the small draws, choose the best sets of the sums. All in one
    // region of threads: a thread that starts late finds the work done and ends.
    struct Pass {
        Stream stream;
        int block;                          // draws taken at a time
        BlockQueue draws;
        BlockQueue sums;
        std::vector<u32*> arrays;           // per thread: its array when it counted some of the pass's draws
        Pass(Stream s, int items, int block, int threads, u64 rankBlocks)
            : stream(s), block(block), draws(blocksOf(u64(items), u64(block))), sums(rankBlocks),
              arrays(size_t(threads), nullptr)
        {
        }
    };
    std::vector<std::unique_ptr<Pass>> passes;
    if (withLarge) {
        const Stream large = plan.pairwise ? Stream::LargePairs : Stream::LargeEach;
        const int block = plan.pairwise ? 1 : std::max(1, std::min(16, job.items(large) / (threads * 8)));
        passes.push_back(std::make_unique<Pass>(large, job.items(large), block, threads, rankBlocks));
    }
    const int smallBlock = std::max(1, std::min(64, job.items(Stream::Small) / (threads * 8)));
    passes.push_back(std::make_unique<Pass>(Stream::Small, job.items(Stream::Small), smallBlock, threads, rankBlocks));

    std::vector<std::unique_ptr<u32[]>> own{size_t(threads)};
    parallel(threads, [&](int t) {
        TopSelector sel(best.capacity(), w, u);
        for (const std::unique_ptr<Pass>& pass : passes) {
            const bool last = pass == passes.back();
            const RankRange whole;
            u32* a = nullptr;
            for (u64 b; pass->draws.take(b);) {
                const BlockDone done{pass->draws};
                if (!a) {
                    if (t == 0) {
                        a = main.data();
                    } else {
                        if (!own[size_t(t)])
                            own[size_t(t)].reset(new u32[size_t(ranks)]());
                        a = own[size_t(t)].get();
                    }
                    pass->arrays[size_t(t)] = a;
                }
                auto sink = [a](u64 key) { ++a[key]; };
                const Stream stream = pass->stream;
                const int n = job.items(stream);
                const int from = int(b) * pass->block;
                const int to = std::min(n, from + pass->block);
                for (int i = from; i < to && !isStopped(job.stop); ++i)
                    if (!job.emitItem(stream, i, whole, sink))
                        break;
                job.advance(to - from);
            }
            pass->draws.waitAll();

            std::vector<u32*> others;
            for (size_t o = 1; o < pass->arrays.size(); ++o)
                if (pass->arrays[o])
                    others.push_back(pass->arrays[o]);
            u32* const m = main.data();
            for (u64 b; pass->sums.take(b);) {
                const BlockDone done{pass->sums};
                const u64 lo = b * RankBlock, hi = std::min(ranks, lo + RankBlock);
                for (u32* o : others)
                    for (u64 r = lo; r < hi; ++r)
                        m[r] += o[r];
                if (last) {
                    offerRanks(sel, lo, hi, [m](u64 r) { return m[r]; });
                    continue;
                }
                // The arrays start the next pass empty.
                for (u32* o : others)
                    std::fill(o + lo, o + hi, 0u);
                for (u64 r = lo; r < hi; ++r)
                    m[r] = convertLarge(plan.pairwise, m[r]);
            }
            if (!last)
                pass->sums.waitAll();
        }
        found[size_t(t)] = sel.take();
    });
    for (const Cands& c : found)
        best.merge(c);
}

// The sets of k numbers of `drawsOfSize[n]` draws of n numbers each, summed by size: a sum of doubles draw by draw
// would wait for the addition before at every draw.
double setsBySize(const std::array<u32, MaxUniverse + 1>& drawsOfSize, int k)
{
    double sets = 0;
    for (int n = k; n <= MaxUniverse; ++n)
        sets += double(drawsOfSize[size_t(n)]) * binomD(n, k);
    return sets;
}

// One thread, sets of at most three numbers of 0..127: each draw is counted, newest first, straight from its set of
// numbers into one array, through weights indexed by number, so that no draw is turned into indexes first. Ranks
// of such sets fit 32 bits: the weights are taken mod 2^32 and so are their sums.
template <int K>
bool countFromNumberSets(const std::vector<Mask>& numberSets, const u32 (&byNumber)[3][MaxUniverse], u32* counts,
                         const std::atomic<bool>* stop, TopSetsProgress* progress)
{
    auto advance = [progress](int n) {
        if (progress && n)
            progress->done.fetch_add(n, std::memory_order_relaxed);
    };
    int pending = 0;
    for (size_t d = numberSets.size(); d-- > 0;) {
        // The weights of the draw's numbers at each place, ascending: locals, which the counts cannot alias.
        u32 y0[MaxUniverse], y1[MaxUniverse], y2[MaxUniverse];
        int n = 0;
        for (int half = 0; half < 2; ++half)
            for (u64 bits = numberSets[d].w[half]; bits; bits &= bits - 1) {
                const int v = half * 64 + std::countr_zero(bits);
                y0[n] = byNumber[0][v];
                if constexpr (K >= 2)
                    y1[n] = byNumber[1][v];
                if constexpr (K >= 3)
                    y2[n] = byNumber[2][v];
                ++n;
            }
        if (n < K)
            continue;
        if (isStopped(stop)) {
            advance(pending);
            return false;
        }
        if constexpr (K == 1) {
            for (int q = 0; q < n; ++q)
                ++counts[y0[q]];
        } else if constexpr (K == 2) {
            for (int q = 0; q < n - 1; ++q) {
                const u32 one = y0[q];
                for (int r = q + 1; r < n; ++r)
                    ++counts[u32(one + y1[r])];
            }
        } else {
            for (int q = 0; q < n - 2; ++q)
                for (int r = q + 1; r < n - 1; ++r) {
                    const u32 two = y0[q] + y1[r];
                    for (int t = r + 1; t < n; ++t)
                        ++counts[u32(two + y2[t])];
                }
        }
        if (++pending == 64) {
            advance(pending);
            pending = 0;
        }
    }
    advance(pending);
    return true;
}

// The sets of k <= 3 numbers of 0..127 (each draw's set of them in `numberSets`, oldest first) counted on one
// thread in one array; the best offered to `best`.
void countFewOnOneThread(const std::vector<Mask>& numberSets, const std::vector<int>& values, const KeyWeights& w,
                         u64 ranks, const std::atomic<bool>* stop, TopSetsProgress* progress, TopSelector& best)
{
    const int k = w.k();
    u32 byNumber[3][MaxUniverse] = {};
    for (int j = 0; j < k; ++j)
        for (size_t i = 0; i < values.size(); ++i)
            byNumber[j][values[i]] = u32(w.row(j)[i]);
    std::vector<u32> counts(size_t(ranks), 0);
    u32* const a = counts.data();
    if (k == 1)
        countFromNumberSets<1>(numberSets, byNumber, a, stop, progress);
    else if (k == 2)
        countFromNumberSets<2>(numberSets, byNumber, a, stop, progress);
    else
        countFromNumberSets<3>(numberSets, byNumber, a, stop, progress);
    offerRanks(best, 0, ranks, [a](u64 r) { return a[r]; });
}

// Counting in hash tables: threads take ranges of ranks one after another, each range in a table of its own.
void countHashed(const Job& job, const Plan& plan, u64 ranks, bool withLarge, TopSelector& best,
                 const KeyWeights& w, const Universe& u)
{
    std::vector<Cands> found(static_cast<size_t>(plan.threads));
    std::atomic<int> next{0};
    parallel(plan.threads, [&](int t) {
        HashCounts table;
        auto sink = [&table](u64 key) { table.add(key); };
        TopSelector sel(best.capacity(), w, u);
        for (int r; (r = next.fetch_add(1)) < plan.ranges && !isStopped(job.stop);) {
            const RankRange range = rankRange(ranks, r, plan.ranges, w);
            table.clear();
            countRange(job, plan, withLarge, range, sink,
                       [&] { table.transform([&](u32 v) { return convertLarge(plan.pairwise, v); }); });
            u32 floor = sel.floor();
            table.forEach([&sel, &floor](u64 key, u32 count) {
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

// The k-subsets the pairwise pass would list: the sum over pairs of large draws of C(common numbers, k);
// sampled when there are many pairs.
double pairEmissions(const std::vector<Mask>& masks, int k)
{
    const u64 count = masks.size();
    if (count < 2)
        return 0;
    const double pairs = double(count) * double(count - 1) / 2;
    double sum = 0;
    if (pairs <= double(1 << 22)) {
        for (size_t i = 0; i < masks.size(); ++i)
            for (size_t j = i + 1; j < masks.size(); ++j)
                sum += binomD((masks[i] & masks[j]).count(), k);
        return sum;
    }
    constexpr int Samples = 1 << 20;
    u64 state = 0x9E3779B97F4A7C15ULL;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int s = 0; s < Samples; ++s) {
        const u64 i = next() % count;
        u64 j = next() % (count - 1);
        if (j >= i)
            ++j;
        sum += binomD((masks[size_t(i)] & masks[size_t(j)]).count(), k);
    }
    return sum / Samples * pairs;
}

}

bool EnumerateSets(const TSmallIntArray& list, QStringList& sets, int k, const GameShape& shape,
                   const std::atomic<bool>* stop)
{
    if (k < 1 || k > TopSetsMaxK)
        return true;
    std::vector<int> v = list.toVector();
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    const int n = int(v.size());
    if (n < k)
        return true;
    int p[TopSetsMaxK];
    for (int j = 0; j < k; ++j)
        p[j] = j;
    int counter = 0;
    for (;;) {
        TSmallIntArray subset;
        for (int j = 0; j < k; ++j)
            subset.Add(v[size_t(p[j])]);
        const QString text = NumbersToText(subset, shape);
        if (!text.isEmpty())
            sets << text;
        if (++counter % 400 == 0 && isStopped(stop))
            return false;
        int j = k - 1;
        while (j >= 0 && p[j] == n - k + j)
            --j;
        if (j < 0)
            return true;
        ++p[j];
        for (int t = j + 1; t < k; ++t)
            p[t] = p[t - 1] + 1;
    }
}

QString TopSetsLine(int count, int width, const QString& setText)
{
    return QStringLiteral("%1").arg(count, width, 10, QLatin1Char('0')) + TopSetsSeparator() + setText;
}

bool SplitTopSetsLine(const QString& line, QString& setText, int& count)
{
    const int at = line.indexOf(TopSetsSeparator());
    if (at < 0)
        return false;
    bool ok = false;
    const int value = line.left(at).trimmed().toInt(&ok);
    if (!ok)
        return false;
    count = value;
    setText = line.mid(at + TopSetsSeparator().size());
    return true;
}

std::vector<TSmallIntArray> TopSetsDraws(const DrawWindow& window, bool withBonus)
{
    std::vector<TSmallIntArray> draws;
    draws.reserve(window.size());
    for (size_t i = 0; i < window.size(); ++i)
        draws.push_back(window.NumberList(i, withBonus));
    return draws;
}

TopSetsResult FindTopSets(const std::vector<TSmallIntArray>& input, int k, int topCount, const GameShape& shape,
                          const std::atomic<bool>* stop, TopSetsProgress* progress, const TopSetsTuning& tuning)
{
    TopSetsResult result;
    auto finish = [&]() -> TopSetsResult& {
        if (progress)
            progress->done.store(progress->total.load());
        result.stopped = isStopped(stop);
        return result;
    };
    if (progress) {
        progress->done.store(0);
        progress->total.store(1);
    }
    if (k < 1 || k > TopSetsMaxK || topCount < 1 || input.empty())
        return finish();

    // Reading many draws takes threads of its own: on one thread it would be the longest part of a count that the
    // threads share. Blocks of draws are taken from a cursor; a thread that starts late finds them taken.
    const int readers = tuning.threads > 0 ? tuning.threads
                                           : std::clamp(int(input.size() / ReadBlock) / 2, 1, machineThreads());
    const u64 readBlocks = blocksOf(input.size(), ReadBlock);
    auto eachBlock = [&](const auto& read) {
        if (readers == 1) {
            read(0, size_t(0), input.size());
            return;
        }
        BlockQueue blocks(readBlocks);
        parallel(readers, [&](int t) {
            for (u64 b; blocks.take(b);) {
                const BlockDone done{blocks};
                read(t, size_t(b) * ReadBlock, std::min(input.size(), size_t(b + 1) * ReadBlock));
            }
        });
    };

    // The numbers that occur. Numbers 0..127 (those of every lottery) are read in one pass, as each draw's set;
    // other numbers through their range first.
    std::vector<Mask> narrowSets(input.size());
    bool narrow = true;
    Mask occurring;
    {
        std::vector<Mask> seen{size_t(readers)};
        std::vector<char> outsideOf(size_t(readers), 0);
        eachBlock([&](int t, size_t from, size_t to) {
            Mask any;
            unsigned outside = 0;
            for (size_t d = from; d < to; ++d) {
                // Both halves in registers: set in memory, every number would wait for the one before.
                u64 low = 0, high = 0;
                for (int v : input[d]) {
                    const u64 bit = u64(1) << (v & 63);
                    low |= v < 64 ? bit : 0;
                    high |= v >= 64 ? bit : 0;
                    outside |= unsigned(v) >= unsigned(MaxUniverse) ? 1u : 0u;
                }
                narrowSets[d].w[0] = low;
                narrowSets[d].w[1] = high;
                any.w[0] |= low;
                any.w[1] |= high;
            }
            seen[size_t(t)] = seen[size_t(t)] | any;
            outsideOf[size_t(t)] = char(outsideOf[size_t(t)] | char(outside != 0));
        });
        for (int t = 0; t < readers; ++t) {
            occurring = occurring | seen[size_t(t)];
            narrow = narrow && !outsideOf[size_t(t)];
        }
        if (!narrow) {
            narrowSets.clear();
            occurring = Mask();
        }
    }
    int lowest = std::numeric_limits<int>::max(), highest = std::numeric_limits<int>::min();
    std::vector<int> values;
    std::vector<int> indexOf;
    if (narrow) {
        u8 present[MaxUniverse];
        const int count = occurring.extract(present);
        if (count == 0)
            return finish();
        values.assign(present, present + count);
        lowest = values.front();
        highest = values.back();
        indexOf.assign(size_t(highest - lowest + 1), -1);
        for (int i = 0; i < count; ++i)
            indexOf[size_t(values[size_t(i)] - lowest)] = i;
    } else {
        for (const TSmallIntArray& d : input)
            for (int v : d) {
                lowest = std::min(lowest, v);
                highest = std::max(highest, v);
            }
        if (highest < lowest)
            return finish();
        indexOf.assign(size_t(highest - lowest + 1), -1);
        for (const TSmallIntArray& d : input)
            for (int v : d)
                indexOf[size_t(v - lowest)] = 0;
        for (int v = lowest; v <= highest; ++v)
            if (indexOf[size_t(v - lowest)] == 0) {
                indexOf[size_t(v - lowest)] = int(values.size());
                values.push_back(v);
            }
    }
    if (int(values.size()) > MaxUniverse) {
        result.error = QStringLiteral("The draws hold more than %1 different numbers; sets cannot be counted.")
                           .arg(MaxUniverse);
        return finish();
    }
    Universe uni;
    uni.values = values;
    const int universe = int(values.size());
    {
        std::vector<QString> texts;
        for (int v : values)
            texts.push_back(elementText(v, shape));
        std::vector<QString> sorted = texts;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        for (size_t i = 0; i < texts.size(); ++i) {
            uni.textRank.push_back(u8(std::lower_bound(sorted.begin(), sorted.end(), texts[i]) - sorted.begin()));
            if (i > 0 && uni.textRank[i] <= uni.textRank[i - 1])
                uni.keyOrder = false;
        }
    }
    const u64 ranks = binom()(universe, k);
    if (ranks == 0)
        return finish();
    auto note = [&](const Plan& plan, int largeCount) {
        result.stats.dense = plan.counting != Counting::Tables;
        result.stats.threadArrays = plan.counting == Counting::OwnArrays;
        result.stats.pairwise = plan.pairwise;
        result.stats.threads = plan.threads;
        result.stats.ranges = plan.ranges;
        result.stats.largeDraws = largeCount;
    };
    auto report = [&](TopSelector& best, const KeyWeights& weights) -> TopSetsResult& {
        const Cands top = best.take();
        const int width = top.empty() ? 1 : int(QString::number(top.front().count).size());
        for (const TopSelector::Cand& c : top) {
            int set[TopSetsMaxK];
            weights.decode(c.key, set);
            std::vector<int> numbers;
            for (int j = 0; j < k; ++j)
                numbers.push_back(values[size_t(set[j])]);
            TopSet ts;
            ts.setText = setTextOf(numbers, shape);
            ts.count = int(c.count);
            result.lines << TopSetsLine(ts.count, width, ts.setText);
            result.sets.push_back(std::move(ts));
        }
        return finish();
    };

    // Sets of up to three numbers, which no draw is large for: when they are counted on one thread in one array,
    // straight from the draws' sets of numbers.
    if (narrow && k < LargeDrawMinK) {
        std::array<u32, MaxUniverse + 1> ofSize{};
        for (const Mask& m : narrowSets)
            ++ofSize[size_t(m.count())];
        const double sets = setsBySize(ofSize, k);
        if (sets <= 0)
            return finish();
        Plan plan;
        chooseCounting(plan, sets, sets, ranks, tuning);
        if (plan.threads == 1 && plan.counting == Counting::OwnArrays) {
            note(plan, 0);
            if (progress) {
                qint64 items = 0;
                for (int n = k; n <= MaxUniverse; ++n)
                    items += ofSize[size_t(n)];
                progress->total.store(items + 1);
            }
            const KeyWeights weights(k, universe);
            TopSelector best(size_t(topCount), weights, uni);
            try {
                countFewOnOneThread(narrowSets, values, weights, ranks, stop, progress, best);
            } catch (const std::bad_alloc&) {
                result.error = QStringLiteral("Not enough memory to count the sets of %1 numbers.").arg(k);
                return finish();
            }
            return report(best, weights);
        }
    }

    // Draws as indexes, newest first; large ones apart.
    Draws draws;
    draws.start.resize(input.size() + 1);
    draws.start[0] = 0;
    draws.masks.resize(input.size());
    const bool largeRule = k >= LargeDrawMinK;
    std::vector<char> isLarge(input.size());
    // Every draw's indexes one after another, `convert(d, out)` writing draw d's at `out` and giving their count.
    // Written in place: a draw's distinct numbers are never more than its numbers.
    auto writeInPlace = [&](const auto& convert) {
        size_t numbers = 0;
        for (const TSmallIntArray& d : input)
            numbers += size_t(d.Count());
        draws.idx.resize(numbers);
        u8* out = draws.idx.data();
        for (size_t d = 0; d < input.size(); ++d) {
            out += convert(d, out);
            draws.start[d + 1] = u32(out - draws.idx.data());
        }
        draws.idx.resize(size_t(out - draws.idx.data()));
    };
    if (narrow) {
        // Numbers that occur without a gap are their indexes shifted down.
        const bool gapless = highest - lowest + 1 == universe;
        // Draw d's indexes written at `out`; their count.
        auto convert = [&](size_t d, u8* out) {
            Mask m;
            if (gapless) {
                m = narrowSets[d].shiftedDown(lowest);
            } else {
                u8 numbersOf[MaxUniverse];
                const int n = narrowSets[d].extract(numbersOf);
                for (int i = 0; i < n; ++i)
                    m.set(indexOf[size_t(numbersOf[i] - lowest)]);
            }
            draws.masks[d] = m;
            isLarge[d] = largeRule && input[d].Count() >= LargeDrawSize;
            return m.extract(out);   // distinct and ascending
        };
        if (readers == 1) {
            writeInPlace(convert);
        } else {
            // A draw's indexes are as many as its distinct numbers: where each draw's go is known before any is
            // written, and the draws are turned into indexes in blocks.
            for (size_t d = 0; d < input.size(); ++d)
                draws.start[d + 1] = draws.start[d] + u32(narrowSets[d].count());
            draws.idx.resize(draws.start.back());
            eachBlock([&](int, size_t from, size_t to) {
                for (size_t d = from; d < to; ++d)
                    convert(d, draws.idx.data() + draws.start[d]);
            });
        }
    } else {
        writeInPlace([&](size_t d, u8* out) {
            Mask m;
            for (int v : input[d])
                m.set(indexOf[size_t(v - lowest)]);
            draws.masks[d] = m;
            isLarge[d] = largeRule && input[d].Count() >= LargeDrawSize;
            return m.extract(out);   // distinct and ascending
        });
    }
    double setsOf[MaxUniverse + 1];
    for (int n = 0; n <= MaxUniverse; ++n)
        setsOf[n] = binomD(n, k);
    // The small draws written in place and their sets counted by size.
    double largeSets = 0;
    std::array<u32, MaxUniverse + 1> smallOfSize{};
    draws.small.resize(input.size());
    size_t smallCount = 0;
    for (int d = int(input.size()) - 1; d >= 0; --d) {
        const int n = draws.size(d);
        if (isLarge[size_t(d)]) {
            draws.large.push_back(d);
            draws.largeOrder.push_back(int(draws.largeMasks.size()));
            draws.largeMasks.push_back(draws.masks[size_t(d)]);
            largeSets += setsOf[n];
        } else if (n >= k) {
            draws.small[smallCount++] = d;
            ++smallOfSize[size_t(n)];
        }
    }
    draws.small.resize(smallCount);
    const double smallSets = setsBySize(smallOfSize, k);

    // A single large draw counts nothing; two or more: each draw's subsets, or the pairwise pass when cheaper.
    Plan plan;
    const int largeCount = int(draws.large.size());
    const bool withLarge = largeCount >= 2;
    double largeWork = 0;   // time, in sets listed
    double largeSetsListed = 0;
    if (withLarge) {
        const double pairs = double(largeCount) * double(largeCount - 1) / 2;
        const bool pairsFit = pairs < 4294967295.0;   // pair counts are 32-bit
        double shared = -1;
        if (tuning.large == TopSetsTuning::Large::Pairs) {
            plan.pairwise = pairsFit;
        } else if (tuning.large == TopSetsTuning::Large::Auto && pairsFit && largeSets > pairs) {
            shared = pairEmissions(draws.largeMasks, k);
            plan.pairwise = shared + pairs / 4 < largeSets;
        }
        if (plan.pairwise && shared < 0)
            shared = pairEmissions(draws.largeMasks, k);
        largeSetsListed = plan.pairwise ? shared : largeSets;
        largeWork = plan.pairwise ? shared + pairs / 4 : largeSets;
    }
    const double sets = smallSets + largeWork;
    if (smallSets <= 0 && !withLarge)
        return finish();

    chooseCounting(plan, sets, smallSets + largeSetsListed, ranks, tuning);
    note(plan, largeCount);

    const KeyWeights weights(k, universe);
    const Job job{draws, weights, k, stop, progress};
    if (progress)
        progress->total.store(qint64(plan.ranges) * (job.items(Stream::Small) + (withLarge ? largeCount : 0)) + 1);

    TopSelector best(size_t(topCount), weights, uni);
    try {
        if (plan.counting == Counting::Tables)
            countHashed(job, plan, ranks, withLarge, best, weights, uni);
        else
            countDense(job, plan, ranks, withLarge, best, weights, uni);
    } catch (const std::bad_alloc&) {
        result.error = QStringLiteral("Not enough memory to count the sets of %1 numbers.").arg(k);
        return finish();
    }

    return report(best, weights);
}
