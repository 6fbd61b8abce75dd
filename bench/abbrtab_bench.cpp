// A system file of 100,000 combinations (6 of 49, abbreviated header) opened into the abbreviated table as the
// abbreviated tab opens it: the header's numbers and guarantee read, every line parsed and checked against the
// game, the rows appended in one step. Baseline: the plainest reading of the same file (bytes decoded, split
// into lines and each line at its commas). Target: at most 3 times the baseline.
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/NumbersText.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "support/BenchGame.h"
#include "support/BenchTargets.h"
#include "support/ReadAndSplit.h"
#include "wheels/AbbrSystemFileRead.h"
#include "wheels/SystemFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringTokenizer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace {
constexpr int Rows = 100000;
TDataModule2* module = nullptr;
QString systemFile;

void setGame(const QString& folder)
{
    SetLottoSixOfFortyNine(folder);
    CurrentGame.SystemsFolder = folder + QStringLiteral("/DvkSystems/");
}

// Random sorted combinations under the header the tab writes.
bool writeSystemFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    TSmallIntArray variable;
    for (int v = 1; v <= 49; ++v)
        variable.Add(v);
    QByteArray text = AbbrSystemFileHeader({}, variable, 3, 4).toUtf8() + "\r\n";
    std::mt19937 random(49);
    text.reserve(Rows * 19 + text.size());
    for (int i = 0; i < Rows; ++i) {
        bool used[50] = {};
        for (int k = 0; k < 6;) {
            const int v = int(random() % 49) + 1;
            if (!used[v]) {
                used[v] = true;
                ++k;
            }
        }
        bool first = true;
        for (int v = 1; v <= 49; ++v) {
            if (!used[v])
                continue;
            if (!first)
                text += ',';
            first = false;
            text += QByteArray::number(v).rightJustified(2, '0');
        }
        text += "\r\n";
    }
    return f.write(text) == text.size();
}

void Open(benchmark::State& state)
{
    Table& table = *module->TblAbbr;
    const GameShape shape = ShapeOf(CurrentGame);
    for (auto _ : state) {
        state.PauseTiming();
        module->EmptyCombTable(table);
        state.ResumeTiming();
        const OpenedSystemFile opened =
            ReadAbbrSystemFile(systemFile, shape, [](const QString&) { return WrongLineAnswer::Stop; });
        if (!opened.error.isEmpty() || opened.numbers.size() != Rows ||
            module->AppendCombinations(table, opened.numbers, opened.bonuses) != Rows) {
            state.SkipWithError("not every row was opened");
            return;
        }
    }
}

void ReadAndSplit(benchmark::State& state)
{
    ReadAndSplitFile(state, systemFile, u',');
}

BENCHMARK(Open)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ReadAndSplit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("DRAVIK_HOME", dir.path().toLocal8Bit());
    setGame(dir.path());
    TDataModule2 dataModule;
    dataModule.LockFolder = dir.path() + QStringLiteral("/");
    module = &dataModule;
    systemFile = dir.path() + QStringLiteral("/Lotto 6_bench.dvk");
    if (!dataModule.DataModule2Create() || !dataModule.PrepareCombTable(*dataModule.TblAbbr) ||
        !writeSystemFile(systemFile)) {
        std::printf("the data module or the system file could not be made\n");
        return 1;
    }
    return bench::RunBenchmarks(argc, argv,
                                {{"opening a system file of 100,000 combinations (6 of 49)",
                                  "Open/iterations:1/real_time", "ReadAndSplit/iterations:1/real_time", 3.0}});
}
