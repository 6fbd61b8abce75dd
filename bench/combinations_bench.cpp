// The complete system of 30 numbers taken 6 at a time (593,775 rows) through the generator thread into the
// combinations table and a system file, against a baseline that only enumerates the same combinations, formats
// their texts and writes them to a file. Target: at most 2 times the baseline.
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "wheels/CombTableSink.h"
#include "wheels/CombinationsThread.h"
#include "wheels/CompSystemEnumerator.h"
#include "wheels/PrintRunState.h"
#include "wheels/SystemFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {
constexpr qint64 Rows = 593775;
QTemporaryDir* folder = nullptr;
TDataModule2* module = nullptr;

TSmallIntArray variableNumbers()
{
    TSmallIntArray list;
    for (int v = 1; v <= 30; ++v)
        list.Add(v);
    return list;
}

void setGame()
{
    InitialiseGameState();
    ResetPrintRunState();
    CurrentGame.GameName = QStringLiteral("Lotto 6");
    CurrentGame.Selection = 6;
    CurrentGame.NumsDrawn = 6;
    CurrentGame.MinValue = 1;
    CurrentGame.MaxNumber = 49;
    CurrentGame.Panels = 10;
    CurrentGame.NumberFormat = QStringLiteral("%.2d");
    CurrentGame.GameLoaded = true;
    CurrentGame.DrawBaseFolder = folder->filePath(QStringLiteral("DrawBase/"));
    CurrentGame.CombsFolder = folder->filePath(QStringLiteral("Combs/"));
}

void Baseline(benchmark::State& state)
{
    const QString name = folder->filePath(QStringLiteral("baseline.dvk"));
    const TSmallIntArray variable = variableNumbers();
    for (auto _ : state) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the baseline file");
            return;
        }
        QByteArray buffer;
        qint64 rows = 0;
        CompSystemEnumerator combinations({}, variable, 6, false);
        while (combinations.next()) {
            buffer += NumbersToText(combinations.combination()).toUtf8();
            buffer += "\r\n";
            ++rows;
            if (buffer.size() >= (1 << 16)) {
                file.write(buffer);
                buffer.clear();
            }
        }
        file.write(buffer);
        if (rows != Rows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void CombinationsThread(benchmark::State& state)
{
    const TSmallIntArray variable = variableNumbers();
    for (auto _ : state) {
        SaveToFileOn = true;
        SaveFileName = folder->filePath(QStringLiteral("Lotto 6_30V_.dvk"));
        SaveFileHeader = SystemFileHeader({}, variable);
        CombTableSink sink(*module, *module->TblComb);
        TCombinationsThread run({}, variable, sink);
        QEventLoop loop;
        QObject::connect(&run, &TCombinationsThread::runEnded, &loop, &QEventLoop::quit);
        const QString refused = run.startRun();
        if (!refused.isEmpty()) {
            state.SkipWithError(refused.toStdString().c_str());
            return;
        }
        if (!run.hasEnded())
            loop.exec();
        if (module->TblComb->RecordCount() != Rows || !run.outcome().fileWritten)
            state.SkipWithError("the run did not store every row and the file");
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

BENCHMARK(Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(CombinationsThread)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Adds up the time and iterations of every benchmark so that the ratio can be printed at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            Total& t = totals[run.benchmark_name()];
            t.seconds += run.real_accumulated_time;
            t.iterations += double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The benchmark of that function, whatever arguments its name carries.
    double secondsPerIteration(const std::string& function) const
    {
        for (const auto& [name, t] : totals)
            if (name.rfind(function + "/", 0) == 0 && t.iterations > 0)
                return t.seconds / t.iterations;
        return 0;
    }

private:
    struct Total {
        double seconds = 0;
        double iterations = 0;
    };
    std::map<std::string, Total> totals;
};
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    qputenv("DRAVIK_HOME", dir.path().toLocal8Bit());
    setGame();
    TDataModule2 dataModule;
    module = &dataModule;
    if (!dataModule.DataModule2Create()) {
        std::printf("the data module could not be created\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double base = reporter.secondsPerIteration("Baseline");
    const double thread = reporter.secondsPerIteration("CombinationsThread");
    if (base <= 0 || thread <= 0) {
        std::printf("ratio: not measured\n");
        return 1;
    }
    std::printf("ratio CombinationsThread / Baseline: %.2f (target: at most 2.00)\n", thread / base);
    return 0;
}
