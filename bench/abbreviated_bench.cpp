// The abbreviated system search over bit masks against the plain reading of the search (number lists, common
// numbers counted on copies, the accepted rows walked newest first, every subset tested), one iteration each, on
// the same inputs and checked to give the same rows. Targets: at least 20 times faster on 20 numbers 3 if 3 and
// 5 if 5 and on 49 numbers 3 if 6 (ratios at most 0.05); 49 numbers 4 if 6, too slow to compare, under 3 s.
#include "AbbrReference.h"
#include "support/BenchTargets.h"
#include "wheels/AbbrSearch.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

AbbrInputs inputs(int numbers, int G, int W)
{
    AbbrInputs in;
    in.shape.GameName = QStringLiteral("Lotto 6");
    in.shape.Selection = 6;
    in.shape.NumsDrawn = 6;
    in.shape.MinValue = 1;
    in.shape.MaxNumber = 49;
    for (int v = 1; v <= numbers; ++v)
        in.variable.Add(v);
    in.G = G;
    in.W = W;
    return in;
}

std::vector<TSmallIntArray> searchRows(const AbbrInputs& in)
{
    AbbrSearch search(in);
    std::vector<TSmallIntArray> rows;
    RunAbbrSearch(search, [&](const TSmallIntArray& row) { rows.push_back(row); });
    return rows;
}

// The rows of each case as the search gives them, to check the reference against, and the least time of each side.
std::map<int64_t, std::vector<TSmallIntArray>> searched;
std::map<int64_t, double> searchSeconds;
std::map<int64_t, double> referenceSeconds;

int64_t key(const benchmark::State& state) { return state.range(0) * 100 + state.range(1) * 10 + state.range(2); }

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void keepLeast(std::map<int64_t, double>& times, int64_t k, double seconds)
{
    const auto it = times.find(k);
    if (it == times.end() || seconds < it->second)
        times[k] = seconds;
}

void Search(benchmark::State& state)
{
    const AbbrInputs in = inputs(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    std::vector<TSmallIntArray> rows;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rows = searchRows(in);
        benchmark::DoNotOptimize(rows.data());
    }
    const double seconds = secondsSince(start) / double(state.iterations());
    state.counters["seconds"] = seconds;
    state.counters["rows"] = double(rows.size());
    searched[key(state)] = rows;
    keepLeast(searchSeconds, key(state), seconds);
}

void Reference(benchmark::State& state)
{
    const AbbrInputs in = inputs(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    abbr_reference::Outcome out;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        out = abbr_reference::Run(in);
        benchmark::DoNotOptimize(out.rows.data());
    }
    keepLeast(referenceSeconds, key(state), secondsSince(start) / double(state.iterations()));
    state.counters["rows"] = double(out.rows.size());
    const auto it = searched.find(key(state));
    if (it != searched.end() && it->second != out.rows)
        state.SkipWithError("the reference gives other rows than the search");
}

// Each case: numbers, G, W. The search runs first, so the reference is checked against its rows.
void Cases(benchmark::internal::Benchmark* b)
{
    b->Args({20, 3, 3})->Args({20, 5, 5})->Args({49, 3, 6});
}

BENCHMARK(Search)->Apply(Cases)->Args({49, 4, 6})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Reference)->Apply(Cases)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench::RunBenchmarks(
        argc, argv,
        {{"abbreviated search / plain reading, 20 numbers 3 if 3", "Search/20/3/3/iterations:1/real_time",
          "Reference/20/3/3/iterations:1/repeats:1/real_time", 0.05},
         {"abbreviated search / plain reading, 20 numbers 5 if 5", "Search/20/5/5/iterations:1/real_time",
          "Reference/20/5/5/iterations:1/repeats:1/real_time", 0.05},
         {"abbreviated search / plain reading, 49 numbers 3 if 6", "Search/49/3/6/iterations:1/real_time",
          "Reference/49/3/6/iterations:1/repeats:1/real_time", 0.05},
         {"abbreviated search, 49 numbers 4 if 6: seconds", "Search/49/4/6/iterations:1/real_time", "", 3.0,
          "seconds"}});
    // The table's ratios round to 0.00: the speed-ups in full.
    std::printf("\n");
    for (const auto& [k, reference] : referenceSeconds)
        if (const auto it = searchSeconds.find(k); it != searchSeconds.end() && it->second > 0)
            std::printf("%d numbers %d if %d: the search takes %.3f s, the plain reading %.1f s: %.0f times as fast\n",
                        int(k / 100), int(k / 10 % 10), int(k % 10), it->second, reference, reference / it->second);
    return status;
}
