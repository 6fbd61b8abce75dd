// The Performance panel's systems, the transfer to the draw entry and the performance chart.
#include "performance_fixture.h"

#include "mainwindow/ui/DrawMaintenancePage.h"

#include "analysis/ChartSeries.h"
#include "common/platform/Random.h"
#include "mainwindow/ui/performance/PerformanceChart.h"

#include <QLayout>

using namespace performance_test;

TEST_F(PerformanceSheet, RandomSystemFillsThePanelOrSaysTheGameIsTooSmall)
{
    open(QStringLiteral("Lotto 6"));
    SeedRandom(7);
    command(Cmd::tbRandomSys)->trigger();
    const TSmallIntArray standard = panel()->Picks();
    const TSmallIntArray variable = panel()->VarPicks();
    EXPECT_LE(standard.Count(), 4);
    EXPECT_GE(standard.Count() + variable.Count(), 9);
    for (int n : variable)
        EXPECT_FALSE(standard.Contains(n)) << n;
    EXPECT_TRUE(prompt.messages().empty());

    // 6 of 8 cannot give 9 variable numbers: the command gives up with a message instead of trying forever.
    open(QStringLiteral("Tiny"));
    const int beeps = prompt.beeps();
    command(Cmd::tbRandomSys)->trigger();
    EXPECT_TRUE(prompt.messageTexts().join('\n').contains(QStringLiteral("too few numbers")))
        << prompt.messageTexts().join('\n').toStdString();
    EXPECT_EQ(prompt.beeps(), beeps + 1);
    EXPECT_TRUE(panel()->Picks().IsEmpty());
    EXPECT_TRUE(panel()->VarPicks().IsEmpty());
}

TEST_F(PerformanceSheet, SuggestedSystemTakesTheCoreAndCommonNumbers)
{
    auto sorted = [](const TSmallIntArray& list) {
        TSmallIntArray s = list;
        s.SetSorted(true);
        return s.toVector();
    };
    open(QStringLiteral("Lotto 6"));
    ASSERT_TRUE(VornCoreNumbers && VornCommonNumbers);
    ASSERT_FALSE(VornCoreNumbers->IsEmpty());
    command(Cmd::mnSmart)->trigger();
    EXPECT_EQ(sorted(panel()->Picks()), sorted(*VornCoreNumbers));
    EXPECT_EQ(sorted(panel()->VarPicks()), sorted(*VornCommonNumbers));
}

TEST_F(PerformanceSheet, TransferCopiesOneDrawToTheDrawEntryPanel)
{
    // The draw-entry board of the Draw Maintenance page, standing in for the page's content.
    auto* entry = new TTicketPanel;
    form->drawMaintenancePage()->setContent(entry);
    form->setControl(FormControl::TicketPanel2, entry);
    open(QStringLiteral("Lotto 6"));

    pick({3, 9, 12, 25, 33}, {});
    EXPECT_FALSE(command(Cmd::tbTransferToDBM)->isEnabled());   // five numbers are no draw
    pick({3, 9, 12, 25, 33, 41}, {});
    ASSERT_TRUE(command(Cmd::tbTransferToDBM)->isEnabled());
    command(Cmd::tbTransferToDBM)->trigger();
    EXPECT_EQ(entry->Picks().toVector(), (std::vector<int>{3, 9, 12, 25, 33, 41}));
    EXPECT_EQ(form->PageControl1()->currentIndex(), 3);
}

TEST_F(PerformanceSheet, PerformanceChartShowsTheHitsOfThePicks)
{
    open(QStringLiteral("Lotto 6"));
    // Opening the game drew the chart for the empty panel: every draw with 0 hits.
    EXPECT_TRUE(command(Cmd::tbCheckPerf)->isChecked());
    PerformanceChart* chart = sheet()->Chart2();
    EXPECT_EQ(chart->ShownIndex(), 0);
    ASSERT_EQ(Chart2Series[0].Count(), 7);
    EXPECT_EQ(Chart2Series[0].Point(0).value, 30);

    // The fixture's first draw is 01,08,15,22,29,36: picking it gives that draw 6 hits.
    pick({1, 8, 15, 22, 29, 36}, {});
    EXPECT_GE(Chart2Series[0].Point(6).value, 1);
    double total = 0;
    for (const ChartPoint& p : Chart2Series[0].points())
        total += p.value;
    EXPECT_EQ(total, 30);
    EXPECT_EQ(chart->chart()->title(), PerformanceTitles[0]);
}
