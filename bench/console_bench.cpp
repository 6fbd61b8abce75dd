// The trace entry without a marker file: every subsystem logs through it, so a dormant console must cost
// little more than keeping the line. Baseline: appending the same strings to a list.
#include "console/Console.h"
#include "console/ConsoleSettings.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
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

void BM_AppendToList(benchmark::State& state)
{
    for (auto _ : state) {
        QStringList list;
        for (const QString& line : traceLines())
            list.append(line);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_AppendToList)->Unit(benchmark::kMillisecond);

void BM_ConsoleWriteDormant(benchmark::State& state)
{
    for (auto _ : state)
        for (const QString& line : traceLines())
            ConsoleWrite(line);
}
BENCHMARK(BM_ConsoleWriteDormant)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};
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

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ConsoleEnd();

    const double baseline = reporter.times["BM_AppendToList"];
    const double console = reporter.times["BM_ConsoleWriteDormant"];
    if (baseline > 0 && console > 0)
        std::printf("ConsoleWrite, 1,000,000 lines, no marker file: %.2f x appending to a list\n", console / baseline);
    return 0;
}
