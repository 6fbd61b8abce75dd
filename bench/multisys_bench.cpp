// The multi-system window's generators as the window runs them, without the window: a generator run whose worker
// draws or enumerates while the main thread stores the rows, timed from the start to the end of the run.
// Random: every combination of 6 of 20 (38,760 rows) drawn at random into the multi-system table, against a plain
// loop that draws and formats as many candidates as a run tries (a partial shuffle and two-digit texts from a
// table). The tries vary from run to run, so the sides are compared by time per candidate. Target: at most 3 times
// the loop.
// Full wheel: 30 numbers taken 6 at a time (593,775 rows) through a filter that passes them all into the table,
// against the complete-systems benchmark's plain loop (the same rows kept; the wheel writes no system file, so
// neither does the loop). Both sides run on two threads: the run's worker and the main thread, the loop's maker and
// keeper. Each side runs once with the table's folder in memory (/dev/shm) and once on disk (beside this program);
// each keeps its rows until the next iteration, which drops them and gives the memory back before its clock starts.
// Target: at most 2 times the loop.
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "support/BenchTargets.h"
#include "support/FreshMemory.h"
#include "support/PlainCompleteSystem.h"
#include "wheels/CombinationFilter.h"
#include "wheels/MulSystem.h"
#include "wheels/MulSystemRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {
constexpr int RandomRows = 38760;
constexpr qint64 WheelRows = 593775;
QTemporaryDir* inMemory = nullptr;
QTemporaryDir* onDisk = nullptr;
TDataModule2* module = nullptr;
std::unique_ptr<MulSystemTable> table;
qint64 candidates = 0;   // the tries of the check run: the loop draws as many

const char digits[] = "00010203040506070809101112131415161718192021222324252627282930";

void setGame(int highest)
{
    CurrentGame.MaxNumber = highest;
}

// What a run made: its rows and, for the random generator, its candidates.
struct Made {
    qint64 rows = 0;
    qint64 tries = 0;
};

// Starts the run and runs the event loop until it has ended.
Made RunToEnd(TMulSystemRun& run)
{
    QEventLoop loop;
    QObject::connect(&run, &GeneratorRun::runEnded, &loop, &QEventLoop::quit);
    if (!run.startGeneration().isEmpty())
        return {};
    if (!run.hasEnded())
        loop.exec();
    return {run.outcome().stored, run.tries()};
}

// --- Random generation

Made RandomRun()
{
    setGame(20);
    table->EmptyMulTable();
    MulGeneration g;
    g.k = 6;
    g.lowest = 1;
    g.highest = 20;
    g.amount = RandomRows;
    g.shape = ShapeOf(CurrentGame);
    g.draw = [] { return RandomDistinctNumbers(6, 1, 20); };
    TMulSystemRun run(*table, std::move(g));
    return RunToEnd(run);
}

// A run's tries vary from run to run: both sides are compared per candidate.
void Random(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const Made r = RandomRun();
        const double ns = double(clock.nsecsElapsed());
        if (r.rows != RandomRows)
            state.SkipWithError("the run did not store every combination");
        state.counters["tries"] = double(r.tries);
        state.counters["ns_per_candidate"] = ns / double(std::max<qint64>(1, r.tries));
    }
}

// Draws and formats `candidates` combinations of 6 of 20: a partial shuffle, a sort of six, texts from a table.
void RandomBaseline(benchmark::State& state)
{
    std::mt19937 rng(12345);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        std::size_t chars = 0;
        int pool[20];
        for (qint64 t = 0; t < candidates; ++t) {
            for (int i = 0; i < 20; ++i)
                pool[i] = i + 1;
            for (int i = 0; i < 6; ++i) {
                const int j = i + int(rng() % unsigned(20 - i));
                std::swap(pool[i], pool[j]);
            }
            std::sort(pool, pool + 6);
            char text[18];
            char* out = text;
            for (int i = 0; i < 6; ++i) {
                *out++ = digits[2 * pool[i]];
                *out++ = digits[2 * pool[i] + 1];
                *out++ = ',';
            }
            out[-1] = 0;
            chars += std::strlen(text);
        }
        benchmark::DoNotOptimize(chars);
        state.counters["ns_per_candidate"] = double(clock.nsecsElapsed()) / double(std::max<qint64>(1, candidates));
    }
}

// --- Full wheel

// The folder the wheel's table lives in; false when there is none.
bool useFolder(benchmark::State& state, QTemporaryDir* where)
{
    if (!where || !where->isValid()) {
        state.SkipWithError("no such folder");
        return false;
    }
    CurrentGame.CombsFolder = where->filePath(QStringLiteral("Combs/"));
    return true;
}

void WheelBaseline(benchmark::State& state, QTemporaryDir** where)
{
    if (!useFolder(state, *where))
        return;
    std::vector<plain_complete_system::Row> rows;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<plain_complete_system::Row>().swap(rows);
        bench::GiveBackFreeMemory();
        state.ResumeTiming();
        if (!plain_complete_system::RunOnTwoThreads(QString(), QByteArray(), rows))
            state.SkipWithError("the plain loop did not keep every row");
    }
}

Made WheelRun()
{
    setGame(49);
    TSmallIntArray variable;
    for (int v = 1; v <= 30; ++v)
        variable.Add(v);
    SysFilterCriteria criteria;
    criteria.k = 6;
    criteria.shape = ShapeOf(CurrentGame);
    criteria.useSums = true;   // a sum range that every combination meets
    criteria.sumMin = 0;
    criteria.sumMax = 1000;
    MulWheel wheel;
    wheel.variable = variable;
    wheel.k = 6;
    wheel.shape = ShapeOf(CurrentGame);
    wheel.passes = [criteria](const TSmallIntArray& c) { return CombinationPassesFilter(criteria, c, 0); };
    TMulSystemRun run(*table, std::move(wheel));
    return RunToEnd(run);
}

void FullWheel(benchmark::State& state, QTemporaryDir** where)
{
    if (!useFolder(state, *where))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        setGame(49);
        table->EmptyMulTable();
        bench::GiveBackFreeMemory();
        state.ResumeTiming();
        if (WheelRun().rows != WheelRows)
            state.SkipWithError("the wheel did not store every row");
    }
}

BENCHMARK(Random)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RandomBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FullWheel, InMemory, &inMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(WheelBaseline, InMemory, &inMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FullWheel, OnDisk, &onDisk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(WheelBaseline, OnDisk, &onDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QTemporaryDir memory(QStringLiteral("/dev/shm/multisys_bench-XXXXXX"));
    QTemporaryDir disk(QCoreApplication::applicationDirPath() + QStringLiteral("/multisys_bench-XXXXXX"));
    inMemory = &memory;
    onDisk = &disk;
    qputenv("DRAVIK_HOME", dir.path().toLocal8Bit());
    InitialiseGameState();
    CurrentGame.GameName = QStringLiteral("Lotto 6");
    CurrentGame.Selection = 6;
    CurrentGame.NumsDrawn = 6;
    CurrentGame.MinValue = 1;
    CurrentGame.MaxNumber = 49;
    CurrentGame.Panels = 10;
    CurrentGame.NumberFormat = QStringLiteral("%.2d");
    CurrentGame.GameLoaded = true;
    CurrentGame.DrawBaseFolder = dir.filePath(QStringLiteral("DrawBase/"));
    CurrentGame.CombsFolder = dir.filePath(QStringLiteral("Combs/"));
    TDataModule2 dataModule;
    module = &dataModule;
    if (!dataModule.DataModule2Create()) {
        std::printf("the data module could not be created\n");
        return 1;
    }
    table = std::make_unique<MulSystemTable>(dataModule, *dataModule.TblMul);

    // The loop draws as many candidates as a run tries; both sides must make the same rows.
    const Made check = RandomRun();
    candidates = check.tries;
    table->EmptyMulTable();
    const Made wheel = WheelRun();
    if (check.rows != RandomRows || wheel.rows != WheelRows || table->MulCombinationCount() != WheelRows) {
        std::printf("the check runs did not store every row\n");
        return 1;
    }
    std::printf("random generation: %lld tries for %d rows\n", static_cast<long long>(candidates), RandomRows);

    const int result = bench::RunBenchmarks(
        argc, argv,
        {{"multi-system random, all 38,760 of 6 of 20: run / drawing candidates, per candidate", "Random",
          "RandomBaseline", 3.0, "ns_per_candidate"},
         {"multi-system full wheel of 30 taken 6 into TblMul / plain loop, table in memory", "FullWheel/InMemory",
          "WheelBaseline/InMemory", 2.0},
         {"multi-system full wheel of 30 taken 6 into TblMul / plain loop, table on disk", "FullWheel/OnDisk",
          "WheelBaseline/OnDisk", 2.0}});
    table.reset();
    return result;
}
