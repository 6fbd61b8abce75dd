// The hit check of a 1,000,000-row combination table (6 of 49) against one winning draw: every row's HIT text
// written and the rows counted per hit total, against a plain loop doing the same whole check over rows stored
// the way the table stores them. Target: at most 1.5 times the baseline. Then, once, the grid's refresh after a
// check (the model reset and the repaint of a visible grid over the table), printed against its target of 0.1 s.
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/NumberList.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "support/BenchGame.h"
#include "support/BenchTargets.h"
#include "wheels/HitCount.h"
#include "wheels/HitCriteria.h"
#include "wheels/HitsTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr int Rows = 1000000;
TDataModule2* module = nullptr;

// A row as the table keeps it: fixed-width, each text inline after its length byte.
struct PlainRow {
    unsigned char combsLength;
    char combs[17];
    unsigned char hitLength;
    char hit[4];
};
std::vector<PlainRow> plainRows;   // the same rows, for the baseline

void setGame(const QString& folder)
{
    SetLottoSixOfFortyNine(folder);
}

// The first million combinations of 6 of 49 in lexicographic order, as a complete system stores them.
void fillTable(Table& table)
{
    QStringList rows;
    rows.reserve(Rows);
    int c[6] = {1, 2, 3, 4, 5, 6};
    char text[18];
    for (int i = 0; i < Rows; ++i) {
        std::snprintf(text, sizeof text, "%02d,%02d,%02d,%02d,%02d,%02d", c[0], c[1], c[2], c[3], c[4], c[5]);
        rows << QString::fromLatin1(text);
        PlainRow& plain = plainRows.emplace_back();
        plain.combsLength = 17;
        std::memcpy(plain.combs, text, 17);
        plain.hitLength = 0;
        int k = 5;
        while (k > 0 && c[k] == 49 - 5 + k)
            --k;
        ++c[k];
        for (int j = k + 1; j < 6; ++j)
            c[j] = c[j - 1] + 1;
    }
    module->EmptyCombTable(table);
    module->AppendCombinations(table, rows);
}

TSmallIntArray winning()
{
    TSmallIntArray w = TSmallIntArray::sortedList();
    for (int v : {3, 11, 25, 31, 40, 44})
        w.Add(v);
    return w;
}

// Fair: the plainest fast loop doing the whole check over the same rows in the same fixed-width storage: each
// number parsed with std::from_chars into a bit mask, the hits a popcount against the winning mask, the HIT text
// (the hits when they meet the default criterion) written into the row and the rows counted per total.
void Baseline(benchmark::State& state)
{
    std::uint64_t win = 0;
    for (int v : winning())
        win |= std::uint64_t(1) << v;
    const HitCriteria criteria = HitCriteria::Defaults(6);
    bool meets[7];
    for (int h = 0; h <= 6; ++h)
        meets[h] = criteria.Meets(h);
    for (auto _ : state) {
        int counts[7] = {};
        for (PlainRow& row : plainRows) {
            const char* p = row.combs;
            const char* const end = p + row.combsLength;
            std::uint64_t mask = 0;
            while (p < end) {
                int v = 0;
                p = std::from_chars(p, end, v).ptr + 1;   // past the comma
                mask |= std::uint64_t(1) << (v & 63);
            }
            const int hits = std::popcount(mask & win);
            ++counts[hits];
            row.hitLength = meets[hits] ? 1 : 0;
            row.hit[0] = char('0' + hits);
        }
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(plainRows.data());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void HitCheck(benchmark::State& state)
{
    Table& table = *module->TblComb;
    const GameShape shape = ShapeOf(CurrentGame);
    const HitCounter counter(shape, winning(), {}, false);
    const HitCriteria criteria = HitCriteria::Defaults(6);
    for (auto _ : state) {
        const HitTotals totals = ComputeTableHits(table, counter, criteria);
        if (totals.rows != Rows) {
            state.SkipWithError("not every row was checked");
            return;
        }
        benchmark::DoNotOptimize(totals.counts.data());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

BENCHMARK(Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HitCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// A visible grid over the table: the time from the check's end notice (the model reset) to the repainted grid.
void measureGridRefresh()
{
    Table& table = *module->TblComb;
    QTableView view;
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 4);
    TableModel model(&table, &view);
    view.setModel(&model);
    module->SetCombColumnsVisible(table, true);
    view.resize(400, 500);
    view.show();
    QApplication::processEvents();

    QElapsedTimer clock;
    qint64 resetAt = -1;
    QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [&] { resetAt = clock.nsecsElapsed(); });
    const HitCounter counter(ShapeOf(CurrentGame), winning(), {}, false);
    clock.start();
    ComputeTableHits(table, counter, HitCriteria::Defaults(6));
    QApplication::processEvents();
    view.viewport()->repaint();
    const qint64 done = clock.nsecsElapsed();
    if (resetAt < 0) {
        std::printf("grid refresh after the check: the grid heard nothing\n");
        return;
    }
    const double seconds = double(done - resetAt) / 1e9;
    std::printf("grid refresh after the check of %d rows: %.4f s (target: under 0.1 s) %s\n", Rows, seconds,
                seconds < 0.1 ? "met" : "NOT met");
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    fillTable(*dataModule.TblComb);
    if (dataModule.TblComb->RecordCount() != Rows) {
        std::printf("the table holds %d rows, not %d\n", dataModule.TblComb->RecordCount(), Rows);
        return 1;
    }

    const int result = bench::RunBenchmarks(
        argc, argv, {{"hit check of 1,000,000 rows (6 of 49) / plain check loop", "HitCheck/real_time", "Baseline/real_time", 1.5}});
    measureGridRefresh();
    return result;
}
