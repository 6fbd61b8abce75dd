// The top sets of k numbers over 10,000 draws: sets of 2, 3 and 4 in a 6-of-49 game and sets of 3 in a 20-of-80
// game, each against a reference counter timed in the same run, plus sets of 4 and 6 in the 20-of-80 game (large
// draws) on their own.
#include "analysis/TopSets.h"
#include "support/BenchTargets.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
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
    GameShape shape;
    std::vector<TSmallIntArray> draws;   // oldest first
};

Game lotto{49, 6, {}, {}};
Game keno{80, 20, {}, {}};

void makeGame(Game& g, unsigned seed)
{
    g.shape.GameName = QStringLiteral("Bench");
    g.shape.MinValue = 1;
    g.shape.MaxNumber = g.maxNumber;
    g.shape.NumsDrawn = g.drawn;
    g.shape.Selection = std::min(g.drawn, 10);
    std::mt19937 rng(seed);
    std::vector<int> pool(size_t(g.maxNumber));
    std::iota(pool.begin(), pool.end(), 1);
    for (int i = 0; i < Draws; ++i) {
        std::shuffle(pool.begin(), pool.end(), rng);
        TSmallIntArray d = TSmallIntArray::sortedList();
        for (int k = 0; k < g.drawn; ++k)
            d.Add(pool[size_t(k)]);
        g.draws.push_back(d);
    }
}

// The reference: the count as the set texts give it, in its plainest form: every k-subset of every draw written
// as its numbers text and counted in one sorted map of texts, then the map ranked by count and text. Fair because
// it is the straightforward way to count sets by their texts, with no work of ours in it.
void addSubsets(const std::vector<int>& v, int k, size_t from, std::string& text, std::map<std::string, int>& counts)
{
    if (k == 0) {
        ++counts[text];
        return;
    }
    const size_t mark = text.size();
    for (size_t i = from; i + size_t(k) <= v.size(); ++i) {
        char number[8];
        std::snprintf(number, sizeof number, mark ? ",%02d" : "%02d", v[i]);
        text += number;
        addSubsets(v, k - 1, i + 1, text, counts);
        text.resize(mark);
    }
}

std::vector<std::string> referenceTopSets(const std::vector<TSmallIntArray>& draws, int k, int top)
{
    std::map<std::string, int> counts;
    std::string text;
    for (auto d = draws.rbegin(); d != draws.rend(); ++d) {
        std::vector<int> v = d->toVector();
        std::sort(v.begin(), v.end());
        addSubsets(v, k, 0, text, counts);
    }
    std::vector<std::pair<int, std::string>> ranked;
    ranked.reserve(counts.size());
    for (const auto& [set, count] : counts)
        ranked.emplace_back(count, set);
    const size_t n = std::min(ranked.size(), size_t(top));
    std::partial_sort(ranked.begin(), ranked.begin() + long(n), ranked.end(),
                      [](const auto& a, const auto& b) { return a > b; });
    std::vector<std::string> lines;
    const int width = n ? int(std::to_string(ranked[0].first).size()) : 0;
    for (size_t i = 0; i < n; ++i) {
        char count[16];
        std::snprintf(count, sizeof count, "%0*d", width, ranked[i].first);
        lines.push_back(std::string(count) + "  :  " + ranked[i].second);
    }
    return lines;
}

void Reference(benchmark::State& state, const Game* g)
{
    const int k = int(state.range(0));
    for (auto _ : state) {
        std::vector<std::string> lines = referenceTopSets(g->draws, k, Top);
        benchmark::DoNotOptimize(lines.data());
    }
}

void Engine(benchmark::State& state, const Game* g)
{
    const int k = int(state.range(0));
    for (auto _ : state) {
        TopSetsResult r = FindTopSets(g->draws, k, Top, g->shape);
        benchmark::DoNotOptimize(r.lines.constData());
    }
}

BENCHMARK_CAPTURE(Reference, SixOf49, &lotto)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Engine, SixOf49, &lotto)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
// The reference takes seconds here: one run of it.
BENCHMARK_CAPTURE(Reference, TwentyOf80, &keno)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(1);
BENCHMARK_CAPTURE(Engine, TwentyOf80, &keno)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
// Sets of 6 go through the pairs of large draws and take seconds: one run.
BENCHMARK_CAPTURE(Engine, TwentyOf80, &keno)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(1);

// Both ways must give the same lines before their times mean anything.
bool sameResults(const Game& g, int k)
{
    const TopSetsResult r = FindTopSets(g.draws, k, Top, g.shape);
    const std::vector<std::string> ref = referenceTopSets(g.draws, k, Top);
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
    makeGame(lotto, 649);
    makeGame(keno, 2080);
    for (int k : {2, 3, 4})
        if (!sameResults(lotto, k)) {
            std::fprintf(stderr, "6 of 49, k = %d: the engine and the reference differ\n", k);
            return 1;
        }
    if (!sameResults(keno, 3)) {
        std::fprintf(stderr, "20 of 80, k = 3: the engine and the reference differ\n");
        return 1;
    }

    const int result = bench::RunBenchmarks(
        argc, argv,
        {{"top sets of 2, 10,000 draws of 6 of 49", "Engine/SixOf49/2/real_time", "Reference/SixOf49/2/real_time",
          0.05},
         {"top sets of 3, 10,000 draws of 6 of 49", "Engine/SixOf49/3/real_time", "Reference/SixOf49/3/real_time",
          0.05},
         {"top sets of 4, 10,000 draws of 6 of 49", "Engine/SixOf49/4/real_time", "Reference/SixOf49/4/real_time",
          0.05},
         {"top sets of 3, 10,000 draws of 20 of 80", "Engine/TwentyOf80/3/real_time",
          "Reference/TwentyOf80/3/iterations:1/repeats:1/real_time", 0.05}});

    // The absolute target: sets of 3 in 10,000 draws of 20 of 80 within 5 seconds.
    const auto start = std::chrono::steady_clock::now();
    const TopSetsResult r = FindTopSets(keno.draws, 3, Top, keno.shape);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("top sets of 3, 10,000 draws of 20 of 80: %.3f s (target under 5 s: %s), %d threads\n", seconds,
                seconds < 5 ? "met" : "NOT MET", r.stats.threads);
    return result;
}
