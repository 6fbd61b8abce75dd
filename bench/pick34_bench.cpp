// The Pick 4 wheel of a full key pad (20 digits: 0..9 twice, C(20, 4) = 4,845 position tuples): the engine
// against the wheel written as its description reads (a list of every tuple's set, each compared with every
// later one), in the same run on one thread. Target: the engine at least 100 times as fast.
#include "../tests/wheels/Pick34Reference.h"
#include "support/BenchTargets.h"
#include "wheels/Pick34Wheel.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
TSmallIntArray FullPad()
{
    TSmallIntArray digits;
    for (int i = 0; i < 20; ++i)
        digits.Add(i % 10);
    return digits;
}

void Engine(benchmark::State& state)
{
    const TSmallIntArray digits = FullPad();
    std::size_t picks = 0;
    for (auto _ : state) {
        auto lines = WheelPicks(digits, 4);
        picks = lines.size();
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["picks"] = double(picks);
}

void Literal(benchmark::State& state)
{
    const TSmallIntArray digits = FullPad();
    std::size_t picks = 0;
    for (auto _ : state) {
        auto lines = pick34_reference::LiteralWheel(digits, 4);
        picks = lines.size();
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["picks"] = double(picks);
}

BENCHMARK(Engine)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Literal)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Both sides must write the same picks, or the ratio means nothing.
    if (WheelPicks(FullPad(), 4).size() != pick34_reference::LiteralWheel(FullPad(), 4).size()) {
        std::fprintf(stderr, "the engine and the literal wheel differ\n");
        return 1;
    }
    return bench::RunBenchmarks(argc, argv,
                                {{"Pick 4 wheel of 20 digits: engine / literal algorithm", "Engine/real_time",
                                  "Literal/real_time", 0.01}});
}
