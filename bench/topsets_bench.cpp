// The top sets of k numbers over 10,000 draws: sets of 2, 3 and 4 in a 6-of-49 game and sets of 3 in a 20-of-80
// game, the engine on one thread against a plain dense counter on one thread; the engine's own threads against its
// one thread on 100,000 and on 1,000 draws of 20 of 80; sets of 4 and 6 in the 20-of-80 game (large draws) on
// their own.
#include "analysis/TopSets.h"
#include "support/BenchTargets.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {
constexpr int Draws = 10000;
constexpr int Top = 10;

struct Game {
    int maxNumber;
    int drawn;
    int rounds;   // searches per iteration on every side, so that short ones last some milliseconds
    GameShape shape;
    std::vector<TSmallIntArray> draws;   // oldest first
};

Game lotto{49, 6, 10, {}, {}};
Game keno{80, 20, 1, {}, {}};
Game keno100k{80, 20, 1, {}, {}};
Game keno1k{80, 20, 10, {}, {}};

void makeGame(Game& g, unsigned seed, int draws)
{
    g.shape.GameName = QStringLiteral("Bench");
    g.shape.MinValue = 1;
    g.shape.MaxNumber = g.maxNumber;
    g.shape.NumsDrawn = g.drawn;
    g.shape.Selection = std::min(g.drawn, 10);
    std::mt19937 rng(seed);
    std::vector<int> pool(size_t(g.maxNumber));
    std::iota(pool.begin(), pool.end(), 1);
    for (int i = 0; i < draws; ++i) {
        std::shuffle(pool.begin(), pool.end(), rng);
        TSmallIntArray d = TSmallIntArray::sortedList();
        for (int k = 0; k < g.drawn; ++k)
            d.Add(pool[size_t(k)]);
        g.draws.push_back(d);
    }
}

// The baseline: a plain dense counter on one thread. Every k-subset of every draw is ranked (combinatorial number
// system) and counted in one array indexed by that rank; one scan of the array keeps the best sets. Fair because it
// is the plainest fast way to count sets of numbers, with no work of ours in it, on the engine's one thread.
struct DenseCounter {
    int n = 0;   // numbers 1..n
    int k = 0;
    std::vector<std::vector<std::uint64_t>> binom;   // binom[m][j] = C(m, j)
    std::vector<std::vector<std::uint32_t>> weight;   // weight[p][v]: what number v adds at place p (0-based)
    std::uint64_t ranks = 0;

    DenseCounter(int maxNumber, int setSize) : n(maxNumber), k(setSize)
    {
        binom.assign(size_t(n) + 1, std::vector<std::uint64_t>(size_t(k) + 1, 0));
        for (int m = 0; m <= n; ++m) {
            binom[size_t(m)][0] = 1;
            for (int j = 1; j <= k && j <= m; ++j)
                binom[size_t(m)][size_t(j)] = binom[size_t(m - 1)][size_t(j - 1)] + (j <= m - 1 ? binom[size_t(m - 1)][size_t(j)] : 0);
        }
        ranks = binom[size_t(n)][size_t(k)];
        // The rank of a1 < .. < ak is the sum of C(n - a_p, k - p) (p from 0): a smaller rank is a greater set text.
        weight.assign(size_t(k), std::vector<std::uint32_t>(size_t(n) + 1, 0));
        for (int p = 0; p < k; ++p)
            for (int v = 1; v <= n; ++v)
                weight[size_t(p)][size_t(v)] = std::uint32_t(binom[size_t(n - v)][size_t(k - p)]);
    }

    void add(const int* v, int count, int from, int place, std::uint32_t rank, std::uint32_t* counts) const
    {
        const std::uint32_t* w = weight[size_t(place)].data();
        if (place == k - 1) {
            for (int i = from; i < count; ++i)
                ++counts[rank + w[v[i]]];
            return;
        }
        for (int i = from; i + (k - place) <= count; ++i)
            add(v, count, i + 1, place + 1, rank + w[v[i]], counts);
    }

    std::vector<int> decode(std::uint64_t rank) const
    {
        std::vector<int> set;
        for (int j = k; j >= 1; --j) {
            int m = j - 1;
            while (m + 1 <= n && binom[size_t(m + 1)][size_t(j)] <= rank)
                ++m;
            rank -= binom[size_t(m)][size_t(j)];
            set.push_back(n - m);
        }
        return set;
    }
};

std::vector<std::string> denseTopSets(const std::vector<TSmallIntArray>& draws, int maxNumber, int k, int top)
{
    const DenseCounter counter(maxNumber, k);
    std::vector<std::uint32_t> counts(size_t(counter.ranks), 0);
    int v[128];
    for (const TSmallIntArray& d : draws) {
        int n = 0;
        for (int x : d)
            if (x >= 1 && x <= maxNumber && n < 128)
                v[n++] = x;
        std::sort(v, v + n);
        n = int(std::unique(v, v + n) - v);
        if (n >= k)
            counter.add(v, n, 0, 0, 0, counts.data());
    }
    // Best first: the larger count, then the smaller rank (the greater set text).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> best;   // count, rank
    auto better = [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); };
    for (std::uint32_t r = 0; r < std::uint32_t(counts.size()); ++r) {
        const std::uint32_t c = counts[r];
        if (c == 0 || (best.size() == size_t(top) && c <= best.back().first))
            continue;
        const std::pair<std::uint32_t, std::uint32_t> cand{c, r};
        best.insert(std::upper_bound(best.begin(), best.end(), cand, better), cand);
        if (best.size() > size_t(top))
            best.pop_back();
    }
    std::vector<std::string> lines;
    const int width = best.empty() ? 0 : int(std::to_string(best.front().first).size());
    for (const auto& [c, r] : best) {
        char text[16];
        std::snprintf(text, sizeof text, "%0*u  :  ", width, c);
        std::string line = text;
        const std::vector<int> set = counter.decode(r);
        for (size_t i = 0; i < set.size(); ++i) {
            std::snprintf(text, sizeof text, i ? ",%02d" : "%02d", set[i]);
            line += text;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void Dense(benchmark::State& state, const Game* g)
{
    const int k = int(state.range(0));
    for (auto _ : state)
        for (int round = 0; round < g->rounds; ++round) {
            std::vector<std::string> lines = denseTopSets(g->draws, g->maxNumber, k, Top);
            benchmark::DoNotOptimize(lines.data());
        }
}

// The engine with `threads` threads, 0 for as many as it chooses.
void Engine(benchmark::State& state, const Game* g, int threads)
{
    const int k = int(state.range(0));
    TopSetsTuning tuning;
    tuning.threads = threads;
    for (auto _ : state)
        for (int round = 0; round < g->rounds; ++round) {
            TopSetsResult r = FindTopSets(g->draws, k, Top, g->shape, nullptr, nullptr, tuning);
            benchmark::DoNotOptimize(r.lines.constData());
        }
}

// The engine on one thread and with its own choice of threads, one after the other each round (the order turned
// every round), so that what the machine does meanwhile falls on both alike; the counter is the time of its own
// choice over the time of one thread.
void EngineInTurn(benchmark::State& state, const Game* g)
{
    const int k = int(state.range(0));
    TopSetsTuning one, own;
    one.threads = 1;
    own.threads = 0;
    double oneSeconds = 0, ownSeconds = 0;
    for (auto _ : state)
        for (int round = 0; round < g->rounds; ++round)
            for (int turn = 0; turn < 2; ++turn) {
                const bool onOne = (turn == 0) == (round % 2 == 0);
                const auto start = std::chrono::steady_clock::now();
                TopSetsResult r = FindTopSets(g->draws, k, Top, g->shape, nullptr, nullptr, onOne ? one : own);
                benchmark::DoNotOptimize(r.lines.constData());
                (onOne ? oneSeconds : ownSeconds) +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
    state.counters["own_per_one"] = oneSeconds > 0 ? ownSeconds / oneSeconds : 0;
}

BENCHMARK_CAPTURE(Dense, SixOf49, &lotto)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Engine, SixOf49, &lotto, 1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Dense, TwentyOf80, &keno)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Engine, TwentyOf80, &keno, 1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
// The engine's threads against its one thread, on much work and on little.
BENCHMARK_CAPTURE(Engine, Keno100k_1, &keno100k, 1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Engine, Keno100k_auto, &keno100k, 0)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
// On little work the two sides last milliseconds and may be the same run: timed in turn in one benchmark.
BENCHMARK_CAPTURE(EngineInTurn, Keno1k, &keno1k)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
// Sets of 4 and 6 of the large draws, on their own; sets of 6 go through the pairs of large draws and take
// seconds: one run.
BENCHMARK_CAPTURE(Engine, TwentyOf80, &keno, 0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Engine, TwentyOf80, &keno, 0)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(1);

// Both ways must give the same lines before their times mean anything.
bool sameResults(const Game& g, int k)
{
    const TopSetsResult r = FindTopSets(g.draws, k, Top, g.shape);
    const std::vector<std::string> ref = denseTopSets(g.draws, g.maxNumber, k, Top);
    if (size_t(r.lines.size()) != ref.size())
        return false;
    for (size_t i = 0; i < ref.size(); ++i)
        if (r.lines[int(i)].toStdString() != ref[i])
            return false;
    return true;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    makeGame(lotto, 649, Draws);
    makeGame(keno, 2080, Draws);
    makeGame(keno100k, 2081, 100000);
    makeGame(keno1k, 2082, 1000);
    for (int k : {2, 3, 4})
        if (!sameResults(lotto, k)) {
            std::fprintf(stderr, "6 of 49, k = %d: the engine and the dense counter differ\n", k);
            return 1;
        }
    if (!sameResults(keno, 3)) {
        std::fprintf(stderr, "20 of 80, k = 3: the engine and the dense counter differ\n");
        return 1;
    }

    // Little work stays on one thread: then the engine's own choice and one thread are the same run, and that
    // line can only show the noise of timing one run twice, so it allows 5% for it.
    const TopSetsResult few = FindTopSets(keno1k.draws, 3, Top, keno1k.shape);
    const TopSetsResult many = FindTopSets(keno100k.draws, 3, Top, keno100k.shape);
    const bool fewOnOne = few.stats.threads == 1;
    const int result = bench::RunBenchmarks(
        argc, argv,
        {{"top sets of 2, 10,000 draws of 6 of 49, one thread / dense counter", "Engine/SixOf49/2/real_time",
          "Dense/SixOf49/2/real_time", 1.0},
         {"top sets of 3, 10,000 draws of 6 of 49, one thread / dense counter", "Engine/SixOf49/3/real_time",
          "Dense/SixOf49/3/real_time", 1.0},
         {"top sets of 4, 10,000 draws of 6 of 49, one thread / dense counter", "Engine/SixOf49/4/real_time",
          "Dense/SixOf49/4/real_time", 1.0},
         {"top sets of 3, 10,000 draws of 20 of 80, one thread / dense counter", "Engine/TwentyOf80/3/real_time",
          "Dense/TwentyOf80/3/real_time", 1.0},
         {"top sets of 3, 100,000 draws of 20 of 80, own threads / one thread", "Engine/Keno100k_auto/3/real_time",
          "Engine/Keno100k_1/3/real_time", 0.35},
         {fewOnOne ? "top sets of 3, 1,000 draws of 20 of 80, own threads (one: the same run) / one thread"
                   : "top sets of 3, 1,000 draws of 20 of 80, own threads / one thread",
          "EngineInTurn/Keno1k/3/real_time", "", fewOnOne ? 1.05 : 1.0, "own_per_one"}});

    std::printf("top sets of 3 in 20 of 80, threads the engine chose: %d for 1,000 draws, %d for 100,000 draws\n",
                few.stats.threads, many.stats.threads);

    // The absolute target: sets of 3 in 10,000 draws of 20 of 80 within 5 seconds.
    const auto start = std::chrono::steady_clock::now();
    const TopSetsResult r = FindTopSets(keno.draws, 3, Top, keno.shape);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("top sets of 3, 10,000 draws of 20 of 80: %.3f s (target under 5 s: %s), %d threads\n", seconds,
                seconds < 5 ? "met" : "NOT MET", r.stats.threads);
    return result;
}
