// The combination filter and its neighbours, each against the plainest fast way to do the same work:
// - the filtering of 1,000,000 rows of 8 numbers (8 of 49) answered All, every test on, half the rows failing
//   (the failure report written into a folder without one; replacing an earlier one is timed apart, without a
//   target), against a loop that reads and sums each COMBS text with std::from_chars:
//   at most 3 times;
// - the table filter HIT >= '3' AND ROW > '100' over 1,000,000 rows against a plain loop over the same two
//   fields held in arrays: at most 2 times;
// - 1,000,000 quick picks of 8 in 5 groups against as many RandomDistinctNumbers(8, 1, 49): at most 2 times.
// The table has no file here: the one-step removal saves a filed table, and a save is timed by the table's own
// benchmark.
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/NumbersText.h"
#include "common/platform/Launcher.h"
#include "common/platform/Random.h"
#include "data/table/Table.h"
#include "data/table/TableBatch.h"
#include "support/BenchTargets.h"
#include "wheels/CombinationFilter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr int Rows = 1000000;
QString reportFolder;

class QuietLauncher final : public Launcher {
public:
    bool openDocument(const QString&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
};

void setGame()
{
    InitialiseGameState();
    TGame& g = CurrentGame;
    g.GameName = QStringLiteral("Lotto 8");
    g.Selection = 8;
    g.NumsDrawn = 8;
    g.MinValue = 1;
    g.MaxNumber = 49;
    g.NumberFormat = QStringLiteral("%.2d");
    g.GameLoaded = true;
}

GroupGrid groups()
{
    return GroupGridOf(DefaultGroupSetup(5, 1, 49), {2, 2, 2, 1, 1});
}

// Sum, groups, odd/even (both ranges) and runs all on, AND throughout.
SysFilterCriteria criteria()
{
    SysFilterCriteria c;
    c.k = 8;
    c.shape = ShapeOf(CurrentGame);
    c.useSums = true;
    c.sumMin = 140;
    c.sumMax = 260;
    c.useGroups = true;
    c.groups = groups();
    c.useOddEven = true;
    c.bothRanges = true;
    c.oddEven = {2, 6, 2, 6};
    c.removeConsecutive = true;
    c.consecutiveLimit = 3;
    return c;
}

// Every other row passes: random combinations, kept when their verdict is the one wanted.
std::vector<std::string> filterRows()
{
    const SysFilterCriteria c = criteria();
    std::vector<std::string> rows;
    rows.reserve(Rows);
    SeedRandom(5);
    while (int(rows.size()) < Rows) {
        const bool wantPass = rows.size() % 2 == 0;
        const TSmallIntArray pick = wantPass ? GetQuickPickNumbersbyGroups(8, c.groups) : RandomDistinctNumbers(8, 1, 49);
        if (pick.Count() == 8 && CombinationPassesFilter(c, pick, 1) == wantPass)
            rows.push_back(NumbersToText(pick).toStdString());
    }
    return rows;
}

const std::vector<std::string>& combsTexts()
{
    static const std::vector<std::string> rows = filterRows();
    return rows;
}

// COMBS, B, HIT, ROW as the combination tables hold them.
void fill(Table& t, const std::vector<std::string>& combs)
{
    t.ClearFieldDefs();
    t.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 23);
    t.AddFieldDef(QStringLiteral("B"), FieldType::String, 2);
    t.AddFieldDef(QStringLiteral("HIT"), FieldType::String, 4);
    t.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
    t.CreateDataSet();
    TableBatch batch(t);
    batch.Reserve(int(combs.size()));
    for (size_t i = 0; i < combs.size(); ++i) {
        batch.AddRow();
        batch.SetLatin1(0, combs[i].data(), int(combs[i].size()));
        const char* hit = i % 3 == 0 ? "3+1" : (i % 3 == 1 ? "2" : "4");
        batch.SetLatin1(2, hit, int(std::strlen(hit)));
        batch.SetInteger(3, qint64(i + 1));
    }
    batch.Commit();
}

void ParseAndSum(benchmark::State& state)
{
    const std::vector<std::string>& texts = combsTexts();
    for (auto _ : state) {
        long long sum = 0;
        for (const std::string& t : texts) {
            const char* p = t.data();
            const char* end = p + t.size();
            while (p < end) {
                int v = 0;
                const auto r = std::from_chars(p, end, v);
                sum += v;
                p = r.ptr + 1;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Each run writes its report into a folder that holds none yet, as the first filtering does; the run that
// replaces an earlier report is timed apart, without a target: freeing the earlier 40 MB is the filesystem's
// work, and on a disk mounted with `discard` the unlink waits for the device (about 25 ms where this was measured).
void filterAll(benchmark::State& state, bool replacing)
{
    const SysFilterCriteria c = criteria();
    const GameShape shape = ShapeOf(CurrentGame);
    const QString report = QDir(reportFolder).filePath(QStringLiteral("FilterFailures.txt"));
    for (auto _ : state) {
        Table table;   // a fresh table each time: the definitions of an open one cannot change
        fill(table, combsTexts());
        if (!replacing)
            QFile::remove(report);
        QElapsedTimer clock;
        clock.start();
        FilterFailureLines lines;
        lines.writeInto(reportFolder);   // as the filtering window does
        const FilterTableResult r =
            FilterCombinationRows(table, c, shape, [](const QString&) { return FilterAnswer::All; }, lines);
        WriteFilterFailures(reportFolder, lines);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (r.removed != Rows / 2 || table.RecordCount() != Rows / 2 || !QFile::exists(report)) {
            state.SkipWithError("not half the rows were removed, or no report");
            return;
        }
    }
}

void FilterAll(benchmark::State& state) { filterAll(state, false); }

void FilterAllReplacing(benchmark::State& state) { filterAll(state, true); }

struct HitRow {
    std::string hit;
    int row;
};

void PlainHitLoop(benchmark::State& state)
{
    std::vector<HitRow> rows;
    rows.reserve(Rows);
    for (int i = 0; i < Rows; ++i)
        rows.push_back({i % 3 == 0 ? "3+1" : (i % 3 == 1 ? "2" : "4"), i + 1});
    for (auto _ : state) {
        int n = 0;
        for (const HitRow& r : rows)
            n += r.hit >= "3" && r.row > 100;
        benchmark::DoNotOptimize(n);
    }
}

void TableFilter(benchmark::State& state)
{
    Table table;
    fill(table, combsTexts());
    for (auto _ : state) {
        table.SetFilter(QStringLiteral("HIT >= '3' AND ROW > '100'"));
        table.SetFiltered(true);
        const int n = table.RecordCount();
        benchmark::DoNotOptimize(n);
        if (n != (Rows / 3) * 2 - 66) {
            state.SkipWithError("wrong count");
            return;
        }
        table.SetFiltered(false);
    }
}

void RandomDistinct(benchmark::State& state)
{
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < Rows; ++i)
            sum += RandomDistinctNumbers(8, 1, 49).Count();
        benchmark::DoNotOptimize(sum);
    }
}

void QuickPicksByGroups(benchmark::State& state)
{
    const GroupGrid grid = groups();
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < Rows; ++i)
            sum += GetQuickPickNumbersbyGroups(8, grid).Count();
        benchmark::DoNotOptimize(sum);
        if (sum != 8 * Rows) {
            state.SkipWithError("a short pick");
            return;
        }
    }
}

BENCHMARK(ParseAndSum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FilterAll)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(FilterAllReplacing)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(PlainHitLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TableFilter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RandomDistinct)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QuickPicksByGroups)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    reportFolder = dir.path();
    QuietLauncher launcher;
    SetLauncher(&launcher);
    setGame();
    const int result = bench::RunBenchmarks(
        argc, argv,
        {{"filter of 1,000,000 rows (8 of 49), All, half failing", "FilterAll/manual_time", "ParseAndSum/real_time",
          3.0},
         {"the same, replacing an earlier report", "FilterAllReplacing/manual_time", "ParseAndSum/real_time", 0},
         {"table filter HIT >= '3' AND ROW > '100', 1,000,000 rows", "TableFilter/real_time",
          "PlainHitLoop/real_time", 2.0},
         {"1,000,000 quick picks of 8 in 5 groups", "QuickPicksByGroups/real_time", "RandomDistinct/real_time",
          2.0}});
    SetLauncher(nullptr);
    return result;
}
