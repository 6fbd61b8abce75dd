/*
 * Runs the groupings analysis from start to end and checks the texts that reach the two tabs fed
 * by it. One runner serves both panels: Page wires them together, a test builds a GroupingsInput
 * and starts the runner, and the event loop spins until runEnded raises a counter. The cases are a
 * complete run, a stopped one, a second game started over the first, and a long history at two
 * window sizes.
 */
#include "../AnalysisFixtures.h"
#include "EventLoopWait.h"
#include "ScriptedPrompt.h"
#include "UiChecks.h"
#include "analysis/ui/GroupingsGrids.h"
#include "common/JobRegistry.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace AnalysisFixtures;
using test_support::waitFor;

namespace {
GroupingsInput smallInput(const QString& game = QStringLiteral("Test Game"))
{
    // The game has to be opened first, because the next line takes the shape from the global
    // CurrentGame. The setup (3, 1, 9) yields the ranges 1 - 3, 4 - 6 and 7 - 9 seen in the
    // captions.
    openGame(small9(), 0, game);
    return MakeGroupingsInput(windowOf(smallDraws()), ShapeOf(CurrentGame), DefaultGroupSetup(3, 1, 9), false, {});
}

// The two tabs as the Analysis page holds them.
struct Page {
    // Declared before tabs, so it is destroyed after them: the panels, which tabs owns once they
    // are added, are built on this runner.
    GroupingsRunner runner;
    QTabWidget tabs;
    TGroupingsPanel* groups;
    TPositionHitsPanel* hits;
    // Counts runEnded signals and is never set back, so a wait has to compare it with an earlier
    // reading.
    int ends = 0;

    Page()
    {
        groups = new TGroupingsPanel(runner);
        hits = new TPositionHitsPanel(runner);
        tabs.addTab(groups, QStringLiteral("Drawing Groupings"));
        tabs.addTab(hits, QStringLiteral("Positional Hits"));
        QObject::connect(&runner, &GroupingsRunner::runEnded, [this] { ++ends; });
    }
    // The body runs before the members are destroyed, so a run left over by a failed ASSERT is
    // cancelled and waited for while the runner and panels still exist.
    ~Page() { JobRegistry::instance().cancelAllAndWait(10000); }

    // False when Start refuses the input or when the wait gives up without a new runEnded.
    bool runToEnd(GroupingsInput in)
    {
        // Read before Start, so that an end signalled from within Start would count too.
        const int before = ends;
        return runner.Start(std::move(in)) && waitFor([&] { return ends > before; });
    }
};

// A whole row as texts, so that one comparison also catches a missing or extra column.
QStringList row(const GroupRowsModel* m, int r)
{
    QStringList cells;
    for (int c = 0; c < m->columnCount(); ++c)
        cells << m->text(r, c);
    return cells;
}

QStringList header(const GroupRowsModel* m)
{
    QStringList cells;
    for (int c = 0; c < m->columnCount(); ++c)
        cells << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return cells;
}
}

TEST(GroupingsGrids, ACompleteRunFillsBothTabs)
{
    Page page;
    page.tabs.resize(640, 400);
    // isVisible() is true only when all parents are shown too, so the checks at the end need the
    // tabs on screen, with the groups tab, added first, as the current one.
    page.tabs.show();
    ASSERT_TRUE(page.runToEnd(smallInput()));

    const GroupRowsModel* g = page.groups->groupModel();
    EXPECT_EQ(header(g), (QStringList{"DATE", "1 - 3", "4 - 6", "7 - 9", "EVEN", "ODD", "SUM"}));
    // 18 rows here. An ASSERT, since the lines below read rows by index.
    ASSERT_EQ(g->rowCount(), 6 + 2 * 3 + 6);   // DrawCount + 2k + 6 below the header
    // The rows run from day 6 down to day 1. Day 6 drew 1, 2 and 4: two in 1 - 3, one in 4 - 6,
    // two even, one odd, sum 7.
    EXPECT_EQ(row(g, 0), (QStringList{"day 6", "2", "1", "0", "2", "1", "7"}));
    EXPECT_EQ(row(g, 5), (QStringList{"day 1", "3", "0", "0", "1", "2", "6"}));
    EXPECT_EQ(row(g, 6)[0], QStringLiteral("TOTALS"));
    // Shares of the 6 * 3 = 18 numbers drawn: 10, 6 and 2 by range, 10 even and 8 odd.
    EXPECT_EQ(row(g, 8), (QStringList{"PERCENTAGE", "55.56%", "33.33%", "11.11%", "55.56%", "44.44%", "100%"}));
    EXPECT_EQ(page.groups->totalsModel()->rowCount(), 2 * 3 + 7);
    EXPECT_EQ(row(page.groups->totalsModel(), 0)[0], QStringLiteral("SUM"));

    EXPECT_EQ(header(page.hits->hitsModel()), (QStringList{"NUMBER", "Hits-Pos1", "Hits-Pos2", "Hits-Pos3"}));
    EXPECT_EQ(row(page.hits->hitsModel(), 0), (QStringList{"01", "4", "0", "0"}));
    EXPECT_EQ(header(page.hits->sortedModel()),
              (QStringList{"SORTED BY HITS", "Pos1/#:Hits", "Pos2/#:Hits", "Pos3/#:Hits"}));
    // Each position is ranked on its own, so the cells of a row belong to different numbers: 1
    // leads position 1 with 4 hits, 2 leads position 2 with 3.
    EXPECT_EQ(row(page.hits->sortedModel(), 0), (QStringList{"", "#01 : 4H", "#02 : 3H", "#03 : 1H"}));

    // Done: the progress is gone, the grids stay.
    EXPECT_TRUE(page.groups->PnlGridsBottom->isVisible());
    EXPECT_FALSE(page.groups->PgBarGrp->isVisible());
    EXPECT_FALSE(page.hits->PgBarPosHits->isVisible());
    EXPECT_FALSE(page.groups->tbStopGroups->isEnabled());
}

TEST(GroupingsGrids, StoppingShowsTheRowsSoFarWithoutSummary)
{
    Page page;
    page.tabs.resize(640, 400);
    page.tabs.show();
    openGame(small9());
    DrawWindow window;
    const auto small = windowOf(smallDraws());
    // The six draws over and over, enough of them for the stop to land before the last row.
    for (int i = 0; i < 60000; ++i)
        window.push_back(small[size_t(i % 6)]);
    const GroupingsInput in = MakeGroupingsInput(window, ShapeOf(CurrentGame), DefaultGroupSetup(3, 1, 9), false, {});
    // The stop button, pressed as soon as the first rows show.
    QObject::connect(&page.runner, &GroupingsRunner::rowsAdded, page.groups, [&] {
        if (page.groups->tbStopGroups->isEnabled())
            page.groups->tbStopGroups->click();
    });
    // A stopped run also signals runEnded, so the same wait serves.
    ASSERT_TRUE(page.runToEnd(in));

    const int rows = page.groups->groupModel()->rowCount();
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 60000);
    EXPECT_EQ(page.groups->groupModel()->drawRows(), rows);   // no summary rows
    EXPECT_EQ(page.groups->totalsModel()->rowCount(), 0);
    EXPECT_EQ(page.hits->hitsModel()->rowCount(), 0);
    // The progress stays, showing how far the run got.
    EXPECT_TRUE(page.groups->PgBarGrp->isVisible());
    // The bar counts draws, so its value matches the rows shown.
    EXPECT_EQ(page.groups->PgBarGrp->value(), rows);
    EXPECT_EQ(page.groups->PgBarGrp->maximum(), 60000);
}

TEST(GroupingsGrids, AnotherGameShowsOnlyItsOwnRows)
{
    Page page;
    openGame(small9(), 0, QStringLiteral("A"));
    DrawWindow window;
    const auto small = windowOf(smallDraws());
    // These draws carry the text A where the other game's have day 1 to day 6, so a row left
    // behind would fail the startsWith check below.
    for (int i = 0; i < 60000; ++i)
        window.Append(QStringLiteral("A"), small[size_t(i % 6)].numbers, small[size_t(i % 6)].bonus);
    // Waits only for the first rows, so that the next Start can meet a run still under way.
    ASSERT_TRUE(page.runner.Start(MakeGroupingsInput(window, ShapeOf(CurrentGame), DefaultGroupSetup(3, 1, 9), false, {})));
    ASSERT_TRUE(waitFor([&] { return page.groups->groupModel()->rowCount() > 0; }));

    ASSERT_TRUE(page.runToEnd(smallInput(QStringLiteral("B"))));
    const GroupRowsModel* g = page.groups->groupModel();
    ASSERT_EQ(g->drawRows(), 6);
    for (int r = 0; r < g->drawRows(); ++r)
        EXPECT_TRUE(g->text(r, 0).startsWith(QStringLiteral("day"))) << r;
    EXPECT_EQ(page.hits->hitsModel()->rowCount(), 9);

    // Closing the game empties the tabs.
    page.runner.Clear();
    // Checked without a wait: Clear() has to empty the models before it returns.
    EXPECT_EQ(g->rowCount(), 0);
    EXPECT_EQ(page.hits->sortedModel()->rowCount(), 0);
}

TEST(GroupingsGrids, ScreenshotsOfARealHistory)
{
    Shape shape = lotto649();
    shape.bonus = 1;
    openGame(shape);
    SetLocaleTexts();
    const DrawWindow history = lotto649History();
    ASSERT_EQ(history.size(), 3622u);
    Page page;
    // Both sizes use the same page, so the second run must replace the rows of the first, not add
    // to them.
    for (QSize size : {QSize(640, 360), QSize(1000, 640)}) {
        page.tabs.resize(size);
        page.tabs.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.tabs));
        ASSERT_TRUE(page.runToEnd(MakeGroupingsInput(history, ShapeOf(CurrentGame), DefaultGroupSetup(5, 1, 49), true,
                                                     CurrentDisplayNumberFormat())));
        const QString suffix = QStringLiteral("-%1x%2.png").arg(size.width()).arg(size.height());
        for (int tab = 0; tab < 2; ++tab) {
            page.tabs.setCurrentIndex(tab);
            // Lets the layout and painting caused by the tab change happen before the page is
            // checked and saved.
            QApplication::processEvents();
            ui_checks::expectReadable(page.tabs);
            ui_checks::save(page.tabs, (tab == 0 ? QStringLiteral("analysis-groupings") : QStringLiteral("analysis-positional-hits")) +
                                           suffix);
        }
        // Seven positions with the bonus: the widest grid still fits its captions.
        EXPECT_EQ(page.hits->hitsModel()->columnCount(), 8);
        EXPECT_EQ(page.groups->groupModel()->rowCount(), 3622 + 2 * 7 + 6);
    }
}
