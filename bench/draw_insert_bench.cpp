// Entering a draw into a game of 10,000 draws as the Draw Maintenance page does it: the next draw date proposed,
// the draw stored, the grid's model told of the one new row, the status texts (draw count, last draw's date) and
// the current row read again; against plain appends of the same rows to the same table.
// Target: the insert with its refresh at most five times the plain append. Beside it, the grid on screen: the time
// a shown grid with its row numbers takes to make room for each new draw, bring it into sight and repaint (within one
// frame, 16 ms, the window stays responsive).
#include "common/DateTime.h"
#include "common/GameRecord.h"
#include "data/DrawEntry.h"
#include "data/table/ControlsOff.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "mainwindow/ui/drawmaint/DrawPageWidgets.h"
#include "support/BenchTargets.h"

#include "../tests/data/DrawTestTables.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {
constexpr int Draws = 10000;
constexpr int Inserts = 100;   // draws entered per iteration, taken back (untimed) afterwards

std::unique_ptr<Table> drawsTable()
{
    auto t = drawtest::drawsTable(drawtest::lotto649());
    const DateTime first = DateTime::encode(1990, 1, 1);
    for (int d = 0; d < Draws; ++d) {
        t->Append();
        t->Fields(0).SetAsDateTime(first.addDays(d));
        t->Fields(1).SetAsString(QStringLiteral("01,02,03,04,05,06"));
        t->Fields(2).SetAsString(QStringLiteral("07"));
        t->Post();
    }
    t->Fields(0).SetDisplayFormat(QStringLiteral("mm/dd/yy"));
    return t;
}

// Takes the draws entered after the first `Draws` back out.
void removeInserted(Table& t)
{
    ControlsOff quiet(t);
    while (t.RecordCount() > Draws) {
        t.Last();
        t.Delete();
    }
}

const DrawEntryValues Values{QStringLiteral("03,09,12,25,33,41"), {QStringLiteral("07")}};

// One insert as the page makes it, and what the page shows after it.
QString insertAndRefresh(Table& t, const TableModel& model, int& drawNumber)
{
    {
        ControlsOff quiet(t);
        InsertNextDraw(t, Values, drawNumber);
    }
    const int last = t.RecordCount() - 1;
    return QString::number(last + 1) + t.DisplayTextAt(last, 0) + QString::number(model.currentRow());
}

void Insert(benchmark::State& state)
{
    auto t = drawsTable();
    TableModel model(t.get());
    int drawNumber = 1;
    QString shown;
    for (auto _ : state) {
        for (int i = 0; i < Inserts; ++i)
            shown = insertAndRefresh(*t, model, drawNumber);
        state.PauseTiming();
        removeInserted(*t);
        state.ResumeTiming();
    }
    if (model.rowCount() != Draws)
        state.SkipWithError("the grid's model lost count of the rows");
    benchmark::DoNotOptimize(shown);
    state.SetItemsProcessed(state.iterations() * Inserts);
}

// The plainest way to add the same rows: append, three fields, post.
void Baseline(benchmark::State& state)
{
    auto t = drawsTable();
    const DateTime next = DateTime::encode(1990, 1, 1).addDays(Draws);
    for (auto _ : state) {
        for (int i = 0; i < Inserts; ++i) {
            t->Append();
            t->Fields(0).SetAsDateTime(next.addDays(i));
            t->Fields(1).SetAsString(Values.draw);
            t->Fields(2).SetAsString(Values.bonus.first());
            t->Post();
        }
        state.PauseTiming();
        removeInserted(*t);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Inserts);
}

BENCHMARK(Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Insert)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A shown grid with its row numbers, the new draw brought into sight after every insert.
void measureShownGrid()
{
    auto t = drawsTable();
    QTableView grid;
    grid.setVerticalHeader(new RowNumberHeader(&grid));
    TableModel model(t.get(), &grid);
    grid.setModel(&model);
    QObject::connect(&model, &TableModel::currentRowChanged, &grid, [&grid, &model](int row) {
        const QModelIndex at = model.index(row, 0);
        grid.setCurrentIndex(at);
        grid.scrollTo(at);
    });
    grid.resize(500, 400);
    grid.show();
    QApplication::processEvents();
    int drawNumber = 1;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < Inserts; ++i) {
        insertAndRefresh(*t, model, drawNumber);
        QApplication::processEvents();
    }
    const double perInsert = double(clock.nsecsElapsed()) / 1e6 / Inserts;
    std::printf("shown grid of %d draws, per insert with its repaint: %.3f ms (target: under 16 ms) %s\n", Draws,
                perInsert, perInsert < 16.0 ? "met" : "NOT met");
}
}   // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitialiseGameState();
    CurrentGame.DrawDays = QStringLiteral("8");   // a draw every day
    CurrentGame.DrawsPerDay = 1;
    const int result = bench::RunBenchmarks(
        argc, argv,
        {{"insert of a draw with its refresh, 10,000 draws", "Insert/real_time", "Baseline/real_time", 5.0}});
    measureShownGrid();
    return result;
}
