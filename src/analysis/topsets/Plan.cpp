#include "analysis/topsets/Plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

namespace topsets {
namespace {

// Asked once: the library reads it from the system's files each time, which costs a short search a few percent.
int machineThreads()
{
    static const int threads = [] {
        const unsigned hw = std::thread::hardware_concurrency();
        return std::clamp(int(hw ? hw : 1), 1, 16);
    }();
    return threads;
}

using SizeCounts = std::array<u32, MaxUniverse + 1>;

// The sets of k numbers of `drawsOfSize[n]` draws of n numbers each, summed by size: a sum of doubles draw by draw
// would wait for the addition before at every draw.
double setsBySize(const SizeCounts& drawsOfSize, int k)
{
    double sets = 0;
    for (int n = k; n <= MaxUniverse; ++n)
        sets += double(drawsOfSize[size_t(n)]) * binomD(n, k);
    return sets;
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

// What the large draws cost, in sets listed.
struct LargeCost {
    double work = 0;     // time
    double listed = 0;   // sets listed
};

// Two or more large draws count: each draw's subsets, or the pairwise pass when that is cheaper (or asked for).
LargeCost planLargeDraws(Plan& plan, const Draws& draws, int k, const TopSetsTuning& tuning)
{
    plan.largeDraws = int(draws.large.size());
    plan.withLarge = plan.largeDraws >= 2;
    if (!plan.withLarge)
        return {};
    double largeSets = 0;
    for (int d : draws.large)
        largeSets += binomD(draws.size(d), k);
    const double pairs = double(plan.largeDraws) * double(plan.largeDraws - 1) / 2;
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
    if (!plan.pairwise)
        return {largeSets, largeSets};
    return {shared + pairs / 4, shared};
}

}

TopSetsStats Plan::stats() const
{
    TopSetsStats s;
    s.dense = counting != Counting::Tables;
    s.threadArrays = counting == Counting::OwnArrays || counting == Counting::FewOnOneThread;
    s.pairwise = pairwise;
    s.threads = threads;
    s.ranges = ranges;
    s.largeDraws = largeDraws;
    return s;
}

int ReadersFor(size_t draws, const TopSetsTuning& tuning)
{
    // Reading many draws takes threads of its own: on one thread it would be the longest part of a count that the
    // threads share.
    return tuning.threads > 0 ? tuning.threads : std::clamp(int(draws / ReadBlock) / 2, 1, machineThreads());
}

std::optional<Plan> PlanFromNumberSets(const std::vector<Mask>& sets, int k, u64 ranks, const TopSetsTuning& tuning)
{
    if (k >= LargeDrawMinK)
        return std::nullopt;
    SizeCounts ofSize{};
    for (const Mask& m : sets)
        ++ofSize[size_t(m.count())];
    Plan plan;
    const double total = setsBySize(ofSize, k);
    if (total <= 0) {
        plan.counting = Counting::Nothing;
        return plan;
    }
    chooseCounting(plan, total, total, ranks, tuning);
    if (plan.threads != 1 || plan.counting != Counting::OwnArrays)
        return std::nullopt;
    plan.counting = Counting::FewOnOneThread;
    for (int n = k; n <= MaxUniverse; ++n)
        plan.work += ofSize[size_t(n)];
    return plan;
}

Plan PlanForDraws(const Draws& draws, int k, u64 ranks, const TopSetsTuning& tuning)
{
    SizeCounts smallOfSize{};
    for (int d : draws.small)
        ++smallOfSize[size_t(draws.size(d))];
    const double smallSets = setsBySize(smallOfSize, k);
    Plan plan;
    const LargeCost large = planLargeDraws(plan, draws, k, tuning);
    if (smallSets <= 0 && !plan.withLarge) {
        plan.counting = Counting::Nothing;
        return plan;
    }
    chooseCounting(plan, smallSets + large.work, smallSets + large.listed, ranks, tuning);
    const qint64 items = qint64(draws.small.size()) + (plan.withLarge ? plan.largeDraws : 0);
    plan.work = qint64(plan.ranges) * items;
    return plan;
}

}
