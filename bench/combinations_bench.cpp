// The complete system of 30 numbers taken 6 at a time (593,775 rows) through the generator thread into the
// combinations table and a system file, against a plain loop that makes the same rows and the same file on one
// thread. The ratio is of wall times: the run uses two threads (the worker makes texts and the file, the main
// thread stores the rows), the loop one. Target: at most 2 times the loop.
#include "common/GameRecord.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "support/BenchTargets.h"
#include "support/PlainCompleteSystem.h"
#include "wheels/CombTableSink.h"
#include "wheels/CombinationsThread.h"
#include "wheels/RunInputs.h"
#include "wheels/SystemFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {
constexpr qint64 Rows = 593775;
QTemporaryDir* folder = nullptr;
TDataModule2* module = nullptr;
QString header;            // the system file's header, the same for both sides
QByteArray headerBytes;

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
    for (auto _ : state)
        if (!plain_complete_system::Run(name, headerBytes))
            state.SkipWithError("the plain loop could not write its file");
    state.SetItemsProcessed(state.iterations() * Rows);
}

// The run as the systems page starts it: the worker generates the texts and writes the system file while the
// main thread (this one, in its event loop) appends the rows to the combinations table.
bool ThreadRun(const QString& fileName, QString* refused)
{
    RunInputs inputs = RunInputsFor({}, variableNumbers());
    inputs.systemFileName = fileName;
    inputs.systemFileHeader = header;
    CombTableSink sink(*module, *module->TblComb);
    TCombinationsThread run(inputs, sink);
    QEventLoop loop;
    QObject::connect(&run, &TCombinationsThread::runEnded, &loop, &QEventLoop::quit);
    *refused = run.startRun();
    if (!refused->isEmpty())
        return false;
    if (!run.hasEnded())
        loop.exec();
    return module->TblComb->RecordCount() == Rows && run.outcome().fileWritten;
}

void CombinationsThread(benchmark::State& state)
{
    const QString name = folder->filePath(QStringLiteral("Lotto 6_30V_.dvk"));
    for (auto _ : state) {
        QString refused;
        if (!ThreadRun(name, &refused)) {
            state.SkipWithError(refused.isEmpty() ? "the run did not store every row and the file"
                                                  : refused.toStdString().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

BENCHMARK(Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CombinationsThread)->Unit(benchmark::kMillisecond)->UseRealTime();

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

    // Both sides must write the same file, or they do not do the same work.
    header = SystemFileHeader({}, variableNumbers());
    headerBytes = header.toUtf8();
    const QString plainFile = dir.filePath(QStringLiteral("check.dvk"));
    const QString runFile = dir.filePath(QStringLiteral("Lotto 6_check.dvk"));
    QString refused;
    if (!plain_complete_system::Run(plainFile, headerBytes) || !ThreadRun(runFile, &refused)) {
        std::printf("the check run failed %s\n", qPrintable(refused));
        return 1;
    }
    QFile plain(plainFile), made(runFile);
    if (!plain.open(QIODevice::ReadOnly) || !made.open(QIODevice::ReadOnly) || plain.readAll() != made.readAll()) {
        std::printf("the plain loop does not write the run's file\n");
        return 1;
    }

    return bench::RunBenchmarks(argc, argv,
                                {{"system of 30 numbers 6 at a time: run (2 threads) / loop (1), wall",
                                  "CombinationsThread", "Baseline", 2.0}});
}
