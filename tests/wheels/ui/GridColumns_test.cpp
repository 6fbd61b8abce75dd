// The combination grids of the wheel windows at the size they open with: COMBS as wide as its widest
// combination, and the row numbers in view beside it.
#include "../HitsFixture.h"
#include "MulSystemFixture.h"
#include "ScriptedPrompt.h"
#include "UiChecks.h"

#include "common/NumbersText.h"
#include "data/table/Table.h"
#include "wheels/MulSystem.h"
#include "wheels/ui/AdvancedForm.h"
#include "wheels/ui/FrmHitsAgainstNum.h"
#include "wheels/ui/FrmMulSystem.h"

#include <QAction>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {
// Every column of `grid` holds its title and the text of every row, and none lies beyond the grid's right edge.
void expectEveryColumnWholeAndInView(const QTableView& grid, const std::string& where)
{
    SCOPED_TRACE(where);
    const QAbstractItemModel& model = *grid.model();
    // A failed ASSERT leaves only this helper, so the calling test carries on. Without a row, the
    // loop below would measure titles alone and could pass on an empty grid.
    ASSERT_GT(model.rowCount(), 0);
    int right = 0;
    // The walk covers the model's columns, not just those on screen: one hidden in the view has
    // width 0 and would fail against its cells' hints.
    for (int c = 0; c < model.columnCount(); ++c) {
        const QString title = model.headerData(c, Qt::Horizontal).toString();
        int widest = grid.horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < model.rowCount(); ++r)
            widest = std::max(widest, grid.sizeHintForIndex(model.index(r, c)).width());
        EXPECT_GE(grid.columnWidth(c), widest) << title.toStdString();
        // Positions are relative to the viewport, and the maximum is kept because the last model
        // column need not be the rightmost one on screen.
        right = std::max(right, grid.columnViewportPosition(c) + grid.columnWidth(c));
    }
    // The viewport is narrower than the grid when a vertical scroll bar takes room, so a column
    // can fit the grid and still be cut off.
    EXPECT_LE(right, grid.viewport()->width()) << "a column is behind the scroll bar";
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
}

// Consecutive values, `from` included: numbers(40, 7) gives 40 to 46.
TSmallIntArray numbers(int from, int count)
{
    TSmallIntArray list;
    for (int v = from; v < from + count; ++v)
        list.Add(v);
    return list;
}
}

class AbbrGridColumns : public hits_test::ModuleTest {};

// The form is shown before the table is filled, so the widths are judged on rows that arrived
// after the first layout. The rows run from 1-6 to 40-45, mixing one-digit and two-digit numbers.
TEST_F(AbbrGridColumns, CombsHoldsTheWidestCombination)
{
    ScriptedPrompt prompt;
    ASSERT_TRUE(module->PrepareCombTable(*module->TblAbbr));
    TAdvancedForm tab(*module);
    tab.resize(1000, 560);
    tab.InitializeObjects();
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    QStringList rows;
    for (int i = 1; i <= 40; ++i)
        rows << NumbersToText(numbers(i, 6));
    fill(*module->TblAbbr, rows);
    // With line numbers on, as the main window's menu has them at first.
    module->LineNumbersVisible = true;
    module->SetCombColumnsVisible(*module->TblAbbr, false);
    // Runs the event loop briefly so that pending layout work can finish before widths are read.
    QTest::qWait(20);
    // Pins what is being measured: with a column missing, the width check could pass too easily.
    ASSERT_EQ(tab.AdvMemo()->model()->columnCount(), 2);
    expectEveryColumnWholeAndInView(*tab.AdvMemo(), "abbreviated grid");
    ui_checks::checkAndShoot(tab, QStringLiteral("abbreviated_grid_columns"));
}

class MulGridColumns : public MulSystemFixture {};

TEST_F(MulGridColumns, RowNumbersStayInViewBesideSevenNumbersAndTheBonus)
{
    CurrentGame.BonusIsPB = true;
    CurrentGame.PBPool = TSmallIntArray{4, 11};
    module->LineNumbersVisible = true;
    TFrmMulSystem& w = open(7, 12);
    w.command(MulSysCmd::mnBonusCol)->trigger();
    // i % 3 cycles the start through 41, 42 and 40, so the twelve rows repeat three combinations,
    // all of two-digit numbers.
    for (int i = 1; i <= 12; ++i)
        w.mulTable().AppendMulCombination(NumbersToText(numbers(40 + i % 3, 7)));
    w.MemMulSysChange();
    QTest::qWait(20);
    // The helper can't tell that an expected column is absent, so the bonus and row number fields
    // are confirmed first.
    ASSERT_TRUE(module->TblMul->FindField(QStringLiteral("B"))->Visible());
    ASSERT_TRUE(module->TblMul->FindField(QStringLiteral("ROW"))->Visible());
    expectEveryColumnWholeAndInView(*w.MemMulSys, "multi-system grid at 800x586");
    ui_checks::checkAndShoot(w, QStringLiteral("multi_system_grid_k7"));
}

TEST_F(MulGridColumns, HitsWindowShowsEveryColumnAtItsOwnersSize)
{
    CurrentGame.BonusIsPB = true;
    CurrentGame.PBPool = TSmallIntArray{4, 11};
    module->LineNumbersVisible = true;
    TFrmMulSystem& w = open(7, 12);
    w.command(MulSysCmd::mnBonusCol)->trigger();
    for (int i = 1; i <= 40; ++i)
        w.mulTable().AppendMulCombination(NumbersToText(numbers(40 + i % 3, 7)));
    w.MemMulSysChange();
    w.mnCheckNumbersClick();
    // Read only after the click above, which brings up the hits window.
    TFrmHitsAgainstNum& hits = *w.FrmHitsAgainstNum;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hits));
    QTest::qWait(50);
    // HIT must be showing, since it takes width that the grid has to find without the window
    // growing.
    ASSERT_TRUE(module->TblMul->FindField(QStringLiteral("HIT"))->Visible());
    // It takes the multi-system window's place and size, and no more.
    EXPECT_EQ(hits.size(), w.size());
    expectEveryColumnWholeAndInView(*hits.MemMulSys, "hits window grid");
    ui_checks::checkAndShoot(hits, QStringLiteral("hits_against_numbers_k7"));
}
