// Multi-system files of 1,000,000 rows of 8 numbers (6 of 49).
// - Save: the file written whole (header, a line a row, flushed to the disk and renamed into place) against
//   writing the same lines to a file and flushing it to the disk. Target: at most 3 times the baseline.
// - Open: the file read and checked (k, each row's numbers, range and repeats) into rows, against reading the
//   same file, decoding it, and splitting it into lines and each line at its commas. Target: at most 3 times.
#include "common/GameShape.h"
#include "support/BenchTargets.h"
#include "support/ReadAndSplit.h"
#include "wheels/MulSystemFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringTokenizer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <unistd.h>

namespace {
constexpr int Rows = 1000000;
constexpr int K = 8;
QString folder;
std::vector<MulFileRow> rows;

GameShape lotto()
{
    GameShape s;
    s.MaxNumber = 49;
    s.MinValue = 1;
    s.Selection = 6;
    s.NumsDrawn = 6;
    s.NumberFormat = QStringLiteral("%.2d");
    return s;
}

void makeRows()
{
    std::mt19937 random(49);
    rows.reserve(Rows);
    for (int i = 0; i < Rows; ++i) {
        bool used[50] = {};
        QString text;
        for (int k = 0; k < K; ++k) {
            int v = 0;
            do
                v = int(random() % 49) + 1;
            while (used[v]);
            used[v] = true;
            if (k > 0)
                text += QLatin1Char(',');
            text += QString::asprintf("%02d", v);
        }
        rows.push_back({text, QString()});
    }
}

QString savedFile() { return folder + QStringLiteral("/Lotto 6_saved.mvn"); }

void Save(benchmark::State& state)
{
    for (auto _ : state) {
        const QString error = WriteMulSystemFile(savedFile(), QStringLiteral("Multi System Selection for [Lotto 6]"),
                                                 QStringLiteral("Saved on : now"), K, rows, false);
        if (!error.isEmpty()) {
            state.SkipWithError("the file could not be written");
            return;
        }
    }
}

void WriteLines(benchmark::State& state)
{
    for (auto _ : state) {
        QFile f(folder + QStringLiteral("/plain.txt"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("the file could not be written");
            return;
        }
        QByteArray out;
        for (const MulFileRow& row : rows)
            out += row.numbers.toLatin1() + "\r\n";
        f.write(out);
        f.flush();
        ::fsync(f.handle());
    }
}

void Open(benchmark::State& state)
{
    const GameShape shape = lotto();
    for (auto _ : state) {
        const MulFileContent c = ReadMulSystemFile(savedFile(), shape);
        if (int(c.rows.size()) != Rows) {
            state.SkipWithError("not every row was read");
            return;
        }
        benchmark::DoNotOptimize(c.rows.data());
    }
}

void ReadAndSplit(benchmark::State& state)
{
    ReadAndSplitFile(state, savedFile(), u',');
}

BENCHMARK(Save)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(WriteLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Open)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ReadAndSplit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    folder = dir.path();
    makeRows();
    // The file Open reads exists before any benchmark runs.
    if (!WriteMulSystemFile(savedFile(), QStringLiteral("c"), QStringLiteral("s"), K, rows, false).isEmpty()) {
        std::printf("the multi-system file could not be made\n");
        return 1;
    }
    return bench::RunBenchmarks(argc, argv,
                                {{"save of 1,000,000 rows of 8 numbers", "Save/iterations:1/real_time",
                                  "WriteLines/iterations:1/real_time", 3.0},
                                 {"open of 1,000,000 rows of 8 numbers", "Open/iterations:1/real_time",
                                  "ReadAndSplit/iterations:1/real_time", 3.0}});
}
