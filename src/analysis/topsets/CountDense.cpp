#include "analysis/topsets/Count.h"
#include "analysis/topsets/Parallel.h"

#include <memory>

namespace topsets {
namespace {

// Ranks summed, turned or chosen a block at a time: large enough that taking one costs nothing beside its work.
constexpr u64 RankBlock = 4096;

// Every draw in turn into the one array.
void countOnOneThread(const Job& job, const Plan& plan, u32* a, TopSelector& best)
{
    auto sink = [a](u64 key) { ++a[key]; };
    const RankRange whole;
    job.countRange(plan, whole, sink, [&] {
        for (u64 r = 0; r < job.ranks; ++r)
            a[r] = convertLarge(plan.pairwise, a[r]);
    });
    TopSelector sel = best.fresh();
    offerRanks(sel, 0, job.ranks, [a](u64 r) { return a[r]; });
    best.merge(sel.take());
}

// Threads take ranges of ranks of the one array, then blocks of it to choose the best sets from.
void countRangesOfOneArray(const Job& job, const Plan& plan, u32* a, TopSelector& best)
{
    std::atomic<int> next{0};
    parallel(plan.threads, [&](int) {
        auto sink = [a](u64 key) { ++a[key]; };
        for (int r; (r = next.fetch_add(1)) < plan.ranges && !isStopped(job.stop);) {
            const RankRange range = rankRange(job.ranks, r, plan.ranges, job.weights);
            job.countRange(plan, range, sink, [&] {
                for (u64 x = range.lo; x < range.hi; ++x)
                    a[x] = convertLarge(plan.pairwise, a[x]);
            });
        }
    });
    std::vector<Cands> found(size_t(plan.threads));
    BlockQueue choose(blocksOf(job.ranks, RankBlock));
    parallel(plan.threads, [&](int t) {
        TopSelector sel = best.fresh();
        for (u64 b; choose.take(b);) {
            const BlockDone done{choose};
            offerRanks(sel, b * RankBlock, std::min(job.ranks, (b + 1) * RankBlock), [a](u64 r) { return a[r]; });
        }
        found[size_t(t)] = sel.take();
    });
    for (const Cands& c : found)
        best.merge(c);
}

// Each thread counts the draws it takes in an array of its own (thread 0 in the main one), made when it takes its
// first draws; then the threads take blocks of ranks, sum the arrays into the main one (large draws: and turn the
// sums into what counts) or, after the small draws, choose the best sets of the sums. All in one region of
// threads: a thread that starts late finds the work done and ends.
class ArraysOfTheirOwn {
public:
    ArraysOfTheirOwn(const Job& job, const Plan& plan, u32* main)
        : job_(job), plan_(plan), main_(main), own_(size_t(plan.threads))
    {
        const int threads = plan.threads;
        if (plan.withLarge) {
            const Stream large = job.largeStream(plan);
            const int block = plan.pairwise ? 1 : std::max(1, std::min(16, job.items(large) / (threads * 8)));
            passes_.push_back(std::make_unique<Pass>(large, job.items(large), block, threads, rankBlocks()));
        }
        const int small = job.items(Stream::Small);
        const int smallBlock = std::max(1, std::min(64, small / (threads * 8)));
        passes_.push_back(std::make_unique<Pass>(Stream::Small, small, smallBlock, threads, rankBlocks()));
    }

    void run(TopSelector& best)
    {
        std::vector<Cands> found(size_t(plan_.threads));
        parallel(plan_.threads, [&](int t) {
            TopSelector sel = best.fresh();
            for (const std::unique_ptr<Pass>& pass : passes_) {
                const bool last = pass == passes_.back();
                countDraws(*pass, t);
                pass->draws.waitAll();
                sumArrays(*pass, last, sel);
                if (!last)
                    pass->sums.waitAll();
            }
            found[size_t(t)] = sel.take();
        });
        for (const Cands& c : found)
            best.merge(c);
    }

private:
    struct Pass {
        Stream stream;
        int block;                  // draws taken at a time
        BlockQueue draws;
        BlockQueue sums;
        std::vector<u32*> arrays;   // per thread: its array when it counted some of the pass's draws
        Pass(Stream s, int items, int block, int threads, u64 rankBlocks)
            : stream(s), block(block), draws(blocksOf(u64(items), u64(block))), sums(rankBlocks),
              arrays(size_t(threads), nullptr)
        {
        }
    };

    u64 rankBlocks() const { return blocksOf(job_.ranks, RankBlock); }

    u32* arrayOf(int t)
    {
        if (t == 0)
            return main_;
        if (!own_[size_t(t)])
            own_[size_t(t)].reset(new u32[size_t(job_.ranks)]());
        return own_[size_t(t)].get();
    }

    // Thread t's blocks of the pass's draws into its array.
    void countDraws(Pass& pass, int t)
    {
        const RankRange whole;
        u32* a = nullptr;
        for (u64 b; pass.draws.take(b);) {
            const BlockDone done{pass.draws};
            if (!a) {
                a = arrayOf(t);
                pass.arrays[size_t(t)] = a;
            }
            auto sink = [a](u64 key) { ++a[key]; };
            const int n = job_.items(pass.stream);
            const int from = int(b) * pass.block;
            const int to = std::min(n, from + pass.block);
            for (int i = from; i < to && !isStopped(job_.stop); ++i)
                if (!job_.emitItem(pass.stream, i, whole, sink))
                    break;
            job_.advance(to - from);
        }
    }

    // Blocks of ranks: the other arrays summed into the main one, then (last pass) offered, else the other arrays
    // emptied for the next pass and the sums turned into what the large draws count.
    void sumArrays(Pass& pass, bool last, TopSelector& sel)
    {
        std::vector<u32*> others;
        for (size_t o = 1; o < pass.arrays.size(); ++o)
            if (pass.arrays[o])
                others.push_back(pass.arrays[o]);
        u32* const m = main_;
        for (u64 b; pass.sums.take(b);) {
            const BlockDone done{pass.sums};
            const u64 lo = b * RankBlock, hi = std::min(job_.ranks, lo + RankBlock);
            for (u32* o : others)
                for (u64 r = lo; r < hi; ++r)
                    m[r] += o[r];
            if (last) {
                offerRanks(sel, lo, hi, [m](u64 r) { return m[r]; });
                continue;
            }
            for (u32* o : others)
                std::fill(o + lo, o + hi, 0u);
            for (u64 r = lo; r < hi; ++r)
                m[r] = convertLarge(plan_.pairwise, m[r]);
        }
    }

    const Job& job_;
    const Plan& plan_;
    u32* const main_;
    std::vector<std::unique_ptr<u32[]>> own_;
    std::vector<std::unique_ptr<Pass>> passes_;
};

}

void CountDense(const Job& job, const Plan& plan, TopSelector& best)
{
    std::vector<u32> main(size_t(job.ranks), 0);
    if (plan.counting == Counting::SharedArray)
        countRangesOfOneArray(job, plan, main.data(), best);
    else if (plan.threads == 1)
        countOnOneThread(job, plan, main.data(), best);
    else
        ArraysOfTheirOwn(job, plan, main.data()).run(best);
}

}
