// The trace entry without a marker file: every subsystem logs through it, so a dormant console must cost little
// more than keeping the line. Baseline: keeping the same lines in a list bounded like the console's history.
#include "console/Console.h"
#include "console/ConsoleHistory.h"
#include "console/ConsoleSettings.h"
#include "support/BenchTargets.h"

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {
constexpr int kLines = 1000000;

const std::vector<QString>& traceLines()
{
    static const std::vector<QString> lines = [] {
        std::vector<QString> out;
        out.reserve(kLines);
        for (int i = 0; i < kLines; ++i)
            out.push_back(QStringLiteral("CreateHist Error: step %1 of the analysis").arg(i));
        return out;
    }();
    return lines;
}

// Fair: the least a trace entry that keeps its lines does: each line shared into storage bounded like the history.
void KeepLines(benchmark::State& state)
{
    std::vector<QString> kept;
    kept.reserve(ConsoleHistoryList::kLimit);
    for (auto _ : state) {
        for (const QString& line : traceLines()) {
            if (qsizetype(kept.size()) >= ConsoleHistoryList::kLimit)
                kept.clear();
            kept.push_back(line);
        }
        benchmark::DoNotOptimize(kept.data());
    }
}
BENCHMARK(KeepLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void ConsoleWriteDormant(benchmark::State& state)
{
    for (auto _ : state)
        for (const QString& line : traceLines())
            ConsoleWrite(line);
}
BENCHMARK(ConsoleWriteDormant)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A program folder without marker files, and settings of our own.
    QTemporaryDir home;
    qputenv("DRAVIK_HOME", home.path().toLocal8Bit());
    SetConsoleSettingsFile(home.filePath(QStringLiteral("console.ini")));
    traceLines();
    ConsoleStart(nullptr);
    const int result = bench::RunBenchmarks(
        argc, argv,
        {{"ConsoleWrite, no marker file / keeping the line, 1,000,000 lines", "ConsoleWriteDormant", "KeepLines", 0}});
    ConsoleEnd();
    return result;
}
