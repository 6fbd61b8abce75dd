// The hit report of a complete system of 25 numbers taken 6 at a time (177,100 rows) over the real 6-of-49
// history (3,622 draws), through the real run: the draws and rows read, the draws counted on the run's worker
// while the main thread waits in its event loop, the report table written to its file. Baseline: a plain loop
// that turns each row's text into a bit mask once and then, per draw, counts each row's hits with one popcount.
// Target: at most 2 times the baseline.
#include "../tests/support/RealDraws.h"
#include "common/DateTime.h"
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/NumbersText.h"
#include "data/DataModule.h"
#include "data/DrawDateFormat.h"
#include "data/DrawFiles.h"
#include "data/table/Table.h"
#include "support/BenchGame.h"
#include "support/BenchTargets.h"
#include "wheels/CompSystemEnumerator.h"
#include "wheels/HitReport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {
TDataModule2* module = nullptr;
std::vector<std::string> rowTexts;                 // COMBS of the system, for the baseline
std::vector<std::vector<int>> drawNumbers;         // the draws' numbers, for the baseline
GameShape shape;

void setGame(const QString& folder)
{
    SetLottoSixOfFortyNine(folder);
    TGame& g = CurrentGame;
    shape = ShapeOf(g);
}

bool fillSystem(Table& table)
{
    TSmallIntArray variable;
    for (int v : {1, 3, 5, 7, 9, 11, 14, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 43, 44, 45, 47, 49})
        variable.Add(v);
    QStringList rows;
    CompSystemEnumerator combinations({}, variable, 6, false);
    while (combinations.next()) {
        rows << NumbersToText(combinations.combination());
        rowTexts.push_back(rows.back().toStdString());
    }
    module->EmptyCombTable(table);
    return module->AppendCombinations(table, rows) == 177100;
}

bool fillDraws(Table& t)
{
    const auto real = test_support::Lotto649RealDraws();
    t.Close();
    t.ClearFieldDefs();
    DefineDrawFields(t, 6, false, 1);
    t.CreateDataSet();
    t.SetIndexName(QStringLiteral("DDATE"));
    const DateTime first = DateTime::encode(1982, 6, 12);
    for (size_t i = 0; i < real.size(); ++i) {
        const TSmallIntArray numbers = ParseNumberList(real[i].numbers.join(QLatin1Char(',')), shape);
        t.Append();
        t.Fields(0).SetAsDateTime(first.addDays(qint64(i) * 7));
        t.Fields(1).SetAsString(NumbersToText(numbers, shape));
        t.Post();
        std::vector<int> d;
        for (int v : numbers)
            d.push_back(v);
        drawNumbers.push_back(d);
    }
    SetDrawDateDisplayFormat(t, QStringLiteral("mm/dd/yyyy"));
    return real.size() == 3622;
}

// The real run, as the hits tab starts it, to its end in the event loop.
void Report(benchmark::State& state)
{
    for (auto _ : state) {
        HitReportSetup setup;
        setup.shape = shape;
        setup.gameName = CurrentGame.GameName;
        setup.reportFolder = CurrentGame.ReportFolder;
        setup.info = QStringLiteral("Complete Wheeling System - [177100 Combinations]");
        setup.draws = ReadReportDraws(*module->TblGame, shape, false);
        HitReportRun run(std::make_unique<ReportRows>(*module->TblComb, shape, false), std::move(setup));
        QEventLoop loop;
        QObject::connect(&run, &LongJob::ended, &loop, &QEventLoop::quit);
        if (!run.startJob().isEmpty()) {
            state.SkipWithError("the report file could not be created");
            return;
        }
        loop.exec();
        benchmark::DoNotOptimize(run.totals().data());
        if (run.drawsDone() != 3622)
            state.SkipWithError("the run did not check every draw");
        QFile::remove(run.fileName());
    }
}

// Each row's text read once into a mask, then one popcount per row and draw, tallied per hit count.
void Baseline(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::uint64_t> masks;
        masks.reserve(rowTexts.size());
        for (const std::string& t : rowTexts) {
            std::uint64_t m = 0;
            const char* p = t.data();
            const char* end = p + t.size();
            while (p < end) {
                int v = 0;
                p = std::from_chars(p, end, v).ptr;
                m |= std::uint64_t(1) << v;
                if (p < end)
                    ++p;
            }
            masks.push_back(m);
        }
        std::vector<std::int64_t> totals(7, 0);
        for (const std::vector<int>& d : drawNumbers) {
            std::uint64_t win = 0;
            for (int v : d)
                win |= std::uint64_t(1) << v;
            std::int64_t counts[7] = {};
            for (std::uint64_t m : masks)
                ++counts[std::popcount(m & win)];
            for (int k = 0; k < 7; ++k)
                totals[size_t(k)] += counts[k];
        }
        benchmark::DoNotOptimize(totals.data());
    }
}
}

BENCHMARK(Report)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("DRAVIK_HOME", dir.path().toLocal8Bit());
    setGame(dir.path());
    TDataModule2 dataModule;
    dataModule.LockFolder = dir.path() + QStringLiteral("/");
    module = &dataModule;
    if (!dataModule.DataModule2Create() || !dataModule.PrepareCombTable(*dataModule.TblComb)) {
        std::printf("the data module could not be created\n");
        return 1;
    }
    if (!fillSystem(*dataModule.TblComb) || !fillDraws(*dataModule.TblGame)) {
        std::printf("the system or the draws are not what the benchmark needs\n");
        return 1;
    }
    return bench::RunBenchmarks(
        argc, argv,
        {{"hit report of 177,100 rows over 3,622 real draws (6 of 49)", "Report/iterations:1/real_time",
          "Baseline/iterations:1/real_time", 2.0}});
}
