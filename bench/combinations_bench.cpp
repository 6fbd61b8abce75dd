// The complete system of 30 numbers taken 6 at a time (593,775 rows) through the generator thread into the
// combinations table and a system file, against a plain loop that makes the same rows and the same file on two
// threads as the run does (one makes the texts and the file, the other keeps the rows). Wall times, each side
// once with its files in memory (a folder in /dev/shm) and once on disk (a folder beside this program), where the
// flush of the file takes its part. Each side keeps its rows until the next iteration, which drops them and gives
// the memory back before its clock starts (both take their memory as a first run does). Target: at most 2 times
// the loop on both.
#include "common/GameRecord.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "support/BenchTargets.h"
#include "support/FreshMemory.h"
#include "support/PlainCompleteSystem.h"
#include "wheels/CombTableSink.h"
#include "wheels/CombinationsThread.h"
#include "wheels/RunInputs.h"
#include "wheels/SystemFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {
constexpr qint64 Rows = 593775;
QTemporaryDir* folder = nullptr;   // the program's home: the game's folders
QTemporaryDir* inMemory = nullptr;
QTemporaryDir* onDisk = nullptr;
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

void Baseline(benchmark::State& state, QTemporaryDir** where)
{
    if (!*where || !(*where)->isValid()) {
        state.SkipWithError("no such folder");
        return;
    }
    const QString name = (*where)->filePath(QStringLiteral("baseline.dvk"));
    std::vector<plain_complete_system::Row> rows;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<plain_complete_system::Row>().swap(rows);
        bench::GiveBackFreeMemory();
        state.ResumeTiming();
        if (!plain_complete_system::RunOnTwoThreads(name, headerBytes, rows))
            state.SkipWithError("the plain loop could not write its file");
    }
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

void CombinationsThread(benchmark::State& state, QTemporaryDir** where)
{
    if (!*where || !(*where)->isValid()) {
        state.SkipWithError("no such folder");
        return;
    }
    const QString name = (*where)->filePath(QStringLiteral("Lotto 6_30V_.dvk"));
    for (auto _ : state) {
        state.PauseTiming();
        module->EmptyCombTable(*module->TblComb);
        bench::GiveBackFreeMemory();
        state.ResumeTiming();
        QString refused;
        if (!ThreadRun(name, &refused)) {
            state.SkipWithError(refused.isEmpty() ? "the run did not store every row and the file"
                                                  : refused.toStdString().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

BENCHMARK_CAPTURE(Baseline, InMemory, &inMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CombinationsThread, InMemory, &inMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Baseline, OnDisk, &onDisk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CombinationsThread, OnDisk, &onDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    QTemporaryDir memory(QStringLiteral("/dev/shm/combinations_bench-XXXXXX"));
    QTemporaryDir disk(QCoreApplication::applicationDirPath() + QStringLiteral("/combinations_bench-XXXXXX"));
    inMemory = &memory;
    onDisk = &disk;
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
    std::vector<plain_complete_system::Row> rows;
    if (!plain_complete_system::RunOnTwoThreads(plainFile, headerBytes, rows) || !ThreadRun(runFile, &refused)) {
        std::printf("the check run failed %s\n", qPrintable(refused));
        return 1;
    }
    QFile plain(plainFile), made(runFile);
    if (!plain.open(QIODevice::ReadOnly) || !made.open(QIODevice::ReadOnly) || plain.readAll() != made.readAll()) {
        std::printf("the plain loop does not write the run's file\n");
        return 1;
    }

    std::printf("files in memory: %s\nfiles on disk: %s\n", qPrintable(memory.path()), qPrintable(disk.path()));
    return bench::RunBenchmarks(
        argc, argv,
        {{"system of 30 numbers 6 at a time / loop (2 threads each), files in memory", "CombinationsThread/InMemory",
          "Baseline/InMemory", 2.0},
         {"system of 30 numbers 6 at a time / loop (2 threads each), files on disk", "CombinationsThread/OnDisk",
          "Baseline/OnDisk", 2.0}});
}
