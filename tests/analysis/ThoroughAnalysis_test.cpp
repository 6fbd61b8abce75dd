/*
 * Drives the thorough analysis, which repeatedly analyses a window of draws and tests the draw
 * that follows it against the resulting top graphs. A run goes through Start, then Step until it
 * returns false, then End, which stores the hit ratios under the current game's settings section.
 * The tests call these steps themselves and watch through the Links callbacks. CurrentGame,
 * Chart1Series, TopGraphHits and the JobRegistry are shared by the runs, so each run is ended
 * before the next one starts.
 */
#include "AnalysisFixtures.h"
#include "analysis/ChartSeries.h"
#include "analysis/DrawFilter.h"
#include "analysis/ThoroughAnalysis.h"
#include "common/DateTime.h"
#include "common/JobRegistry.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"

#include <gtest/gtest.h>

using namespace AnalysisFixtures;

namespace {
// `count` draws a day apart; draw d holds d % 44 + 1 .. + 5 (so every draw differs from its neighbours).
void makeDraws(Table& t, int count)
{
    t.AddFieldDef(QStringLiteral("DATE"), FieldType::DateTime);
    t.AddFieldDef(QStringLiteral("DRAW"), FieldType::String, 17);
    // The unique index on the date puts the rows in draw order, which the row numbers in the tests
    // rely on. It holds because every draw gets its own day.
    t.AddIndex(QStringLiteral("DDATE"), QStringLiteral("DATE"), ixPrimary | ixUnique);
    t.CreateDataSet();
    t.SetIndexName(QStringLiteral("DDATE"));
    for (int d = 0; d < count; ++d) {
        TSmallIntArray draw;
        // Draw 0 holds 1 to 6 and draw 43 holds 44 to 49, the top of the 6-of-49 range; draw 44
        // starts again at 1.
        for (int k = 0; k < 6; ++k)
            draw.Add(d % 44 + 1 + k);
        t.Append();
        t.FieldByName(QStringLiteral("DATE")).SetAsDateTime(DateTime::encode(2020, 1, 1).addDays(d));
        t.FieldByName(QStringLiteral("DRAW")).SetAsString(NumbersToText(draw));
        t.Post();
    }
}

QString stored(const QString& name)
{
    // The default "NoVal" keeps a value that was never stored apart from a stored "0".
    RegSettings reg;
    return reg.ReadString(GameSection(CurrentGame.GameName), name, QStringLiteral("NoVal"));
}

// One run to its end, recording every tested row with the draw window the analysis had just read.
struct Tested {
    int row;
    int drawCount;     // CurrentGame.DrawCount of the analysis before the row
    double histogram;  // the numbers the histogram counted
};
// Connects the caller's outputs to the links and steps the run by hand until Step returns false. A
// null pointer turns that recording off. The analysis flag must be set after Start and cleared
// after End.
std::vector<Tested> runToEnd(Table& draws, QStringList* combinations = nullptr, int* emptied = nullptr,
                             std::function<void()> applyDrawFilter = {})
{
    std::vector<Tested> tested;
    ThoroughAnalysis::Links links;
    links.applyDrawFilter = applyDrawFilter;
    // DrawCount and series 0 are globals that change from step to step, so their values are copied
    // at the moment the row is shown.
    links.showDraw = [&](int row, const TSmallIntArray&, const TSmallIntArray&) {
        double total = 0;
        for (const ChartPoint& p : Chart1Series[0].points())
            total += p.value;
        tested.push_back({row, CurrentGame.DrawCount, total});
    };
    links.appendCombination = [combinations](const QString& text) {
        if (combinations)
            *combinations << text;
    };
    links.emptyCombinations = [emptied] {
        if (emptied)
            ++*emptied;
    };
    ThoroughAnalysis run(draws, false, false, links);
    run.Start();
    EXPECT_TRUE(CurrentGame.AnalysisRunning);
    while (run.Step()) {
    }
    run.End();
    EXPECT_FALSE(CurrentGame.AnalysisRunning);
    return tested;
}
}

TEST(ThoroughAnalysis, PlanStartsTheWindowFromTheDrawsToAnalyze)
{
    struct Case {
        int rows, drawsToAnalyze, firstEnd, steps, firstTested;
    };
    const Case cases[] = {
        {5, 50, 2, 2, 4},      // fewer draws than asked: half of them
        {100, 50, 51, 48, 53}, // the last 50 rows but the first of them
        {100, 100, 1, 98, 3},
        {100, 101, 50, 49, 52},
        {3622, 1000, 2623, 998, 2625},
        {10, 1, 10, 0, 12},    // nothing to test
        {0, 50, 0, 0, 2},
    };
    // In each case the first tested row is firstEnd + 2, and the steps run from there to the last
    // row. With 3622 rows and 1000 draws, firstEnd is 3622 - 1000 + 1 = 2623, the first tested row
    // 2625, and 3622 - 2625 + 1 = 998 steps remain. Asking for more draws than there are rows
    // starts at half of the rows: 50 of 100. The step count stops at 0 when the first tested row
    // lies past the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.drawsToAnalyze);
        const ThoroughPlan p = PlanThoroughAnalysis(c.rows, c.drawsToAnalyze);
        EXPECT_EQ(p.firstEnd, c.firstEnd);
        EXPECT_EQ(p.steps(), c.steps);
        EXPECT_EQ(p.firstTestedRow(), c.firstTested);
    }
}

TEST(ThoroughAnalysis, EachStepTestsTheDrawAfterItsWindow)
{
    struct Case {
        int draws;
        int drawsToAnalyze;
        int recent;   // the recent filter's N; 0: off
        int firstRow, lastRow;   // rows of the filter's range
    };
    // The last case keeps 30 of the 100 draws. 50 are asked for, more than the range holds, so the
    // window starts at half, 15, and rows 17 to 30 are tested. In the third, 12 - 4 + 1 = 9 makes
    // row 11 the first.
    const Case cases[] = {{5, 50, 0, 4, 5}, {100, 50, 0, 53, 100}, {12, 4, 0, 11, 12}, {100, 50, 30, 17, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.draws << " draws, recent " << c.recent);
        openGame(lotto649());
        CurrentGame.DrawsToAnalyze = c.drawsToAnalyze;
        CurrentGame.RecentFilterOn = c.recent > 0;
        DrawWindowCount = 20;   // the recent filter's N: back after the run
        Table draws;
        makeDraws(draws, c.draws);
        DrawFilter filter;
        filter.kind = DrawFilter::Kind::Recent;
        filter.recentCount = c.recent;
        QStringList combinations;
        int emptied = 0;
        const std::vector<Tested> tested =
            runToEnd(draws, &combinations, &emptied, [&] { ApplyDrawFilter(draws, filter); });
        ASSERT_EQ(int(tested.size()), c.lastRow - c.firstRow + 1);
        if (c.recent > 0)
            ApplyDrawFilter(draws, filter);   // the rows are those of the range
        for (size_t i = 0; i < tested.size(); ++i) {
            const int row = c.firstRow + int(i);
            EXPECT_EQ(tested[i].row, row);
            // The window before row R is rows 1 .. R - 1, divided by R - 2 draws.
            EXPECT_EQ(tested[i].drawCount, row - 2);
            // The histogram counts all rows of the window, one more than the draw count: before
            // row 53 it holds 6 * 52 = 312 numbers while DrawCount is 51.
            EXPECT_EQ(tested[i].histogram, 6.0 * (row - 1));
            // The tested draw went to the combination table as it stands in the draws table.
            draws.SetRecNo(row);
            EXPECT_EQ(combinations[int(i)], draws.FieldByName(QStringLiteral("DRAW")).AsString());
        }
        EXPECT_EQ(emptied, 2);   // at the start and at the end
        EXPECT_EQ(DrawWindowCount, 20);
        EXPECT_FALSE(JobRegistry::instance().anyRunning());
    }
}

// With 100 draws and 50 to analyze, rows 53 to 100 are tested, which gives the 48 draws behind the
// divisor 288.
TEST(ThoroughAnalysis, RatiosAreTheSharesOfTheTestedDrawsNumbers)
{
    openGame(lotto649());
    CurrentGame.DrawsToAnalyze = 50;
    Table draws;
    makeDraws(draws, 100);
    runToEnd(draws);
    // 48 draws of 6 numbers were tested: every share is hits / 288.
    int listed = 0;
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(stored(GraphNames[size_t(k)]), QString::asprintf("%5.4f", TopGraphHits[size_t(k)] / 288.0));
        // The eighth share is stored but has no point in the series. The points keep the unrounded
        // ratio, so they are compared with the hits and not with the four stored decimals.
        if (k < 7) {
            EXPECT_NEAR(Chart1Series[8].Point(k).value, TopGraphHits[size_t(k)] / 288.0, 1e-12);
        }
        listed += TopGraphHits[size_t(k)];
    }
    // Without a hit the loop above would only have compared zeros with zeros.
    EXPECT_GT(listed, 0);
    EXPECT_EQ(Chart1Series[8].Count(), 7);
    EXPECT_EQ(Chart1Series[8].Point(0).label, GraphNames[0]);
    EXPECT_EQ(Chart1Series[8].Point(6).colour, GraphColours[6]);
}

// Cancel and abort are different endings: after Cancel the run still counts as not aborted and End
// saves the ratios of the steps done, while a stop through the registry or the cleared flag makes
// Aborted true. In all of them the next Step returns false without testing a draw.
TEST(ThoroughAnalysis, ACancelEndsBeforeTheNextStepAndStillSaves)
{
    openGame(lotto649());
    CurrentGame.DrawsToAnalyze = 50;
    Table draws;
    makeDraws(draws, 100);
    ThoroughAnalysis run(draws, false, false, {});
    run.Start();
    ASSERT_TRUE(run.Step());
    ASSERT_TRUE(run.Step());
    run.Cancel();
    EXPECT_FALSE(run.Step());
    EXPECT_EQ(run.Done(), 2);
    EXPECT_FALSE(run.Aborted());
    run.End();
    // Two steps tested 2 * 6 = 12 numbers, so the divisor is 12 and not the 288 of the full run.
    EXPECT_EQ(stored(GraphNames[6]), QString::asprintf("%5.4f", TopGraphHits[6] / 12.0));

    // Stopped from outside: by the registry (closing, another game) or by the flag cleared.
    ThoroughAnalysis stopped(draws, false, false, {});
    stopped.Start();
    JobRegistry::instance().cancel(JobRegistry::Kind::ThoroughAnalysis);
    // The registry only asks for the stop; the run is seen as aborted after this Step, and End is
    // still called to finish it.
    EXPECT_FALSE(stopped.Step());
    EXPECT_TRUE(stopped.Aborted());
    stopped.End();
    ThoroughAnalysis cleared(draws, false, false, {});
    cleared.Start();
    // Clearing the shared flag has the same effect as the registry's cancel.
    CurrentGame.AnalysisRunning = false;
    EXPECT_FALSE(cleared.Step());
    EXPECT_TRUE(cleared.Aborted());
    cleared.End();
    EXPECT_FALSE(JobRegistry::instance().anyRunning());
    // Nothing tested: every ratio "0".
    EXPECT_EQ(stored(GraphNames[0]), QStringLiteral("0"));
}

TEST(ThoroughAnalysis, StoredRatiosReadBackWithEitherSeparator)
{
    openGame(lotto649());
    TopGraphHits = {3, 0, 6, 1, 0, 2, 5, 4};
    // Two tested draws of 6 numbers make the divisor 12: 3 hits give 0.2500, 6 give 0.5000 and 4
    // give 0.3333.
    SaveStatHitPercentages(CurrentGame.GameName, 2, 6);
    EXPECT_EQ(stored(GraphNames[0]), QStringLiteral("0.2500"));
    EXPECT_EQ(stored(GraphNames[2]), QStringLiteral("0.5000"));
    EXPECT_EQ(stored(GraphNames[7]), QStringLiteral("0.3333"));
    // Replaces the saved 1 / 12 = 0.0833, so reading back 0.125 proves that the comma was taken as
    // the decimal separator.
    storeGameValue(GraphNames[3], QStringLiteral("0,125"));
    storeGameValue(GraphNames[4], QStringLiteral("abc"));
    ASSERT_TRUE(LoadStatHitPercentages());
    EXPECT_DOUBLE_EQ(StatisticalPercent[0], 0.25);
    EXPECT_DOUBLE_EQ(StatisticalPercent[3], 0.125);
    EXPECT_DOUBLE_EQ(StatisticalPercent[4], 0);   // not a number
    // Reading back gives the four stored decimals, not the exact third.
    EXPECT_DOUBLE_EQ(StatisticalPercent[7], 0.3333);
    ASSERT_EQ(Chart1Series[8].Count(), 7);        // Common is not drawn
    EXPECT_DOUBLE_EQ(Chart1Series[8].Point(3).value, 0.125);

    // A game never analysed has no values: the pie stays empty and the run is missing.
    openGame(lotto649(), 0, QStringLiteral("Other Game"));
    // The values are kept by game name, so the ratios saved above are not found under this one.
    // The failed load also empties the series that the earlier load filled.
    EXPECT_FALSE(LoadStatHitPercentages());
    EXPECT_EQ(Chart1Series[8].Count(), 0);
}

TEST(ThoroughAnalysis, TheTestedDrawGoesOnThePanelAsThePickSizeTakesIt)
{
    struct Case {
        int selection;
        std::vector<int> standard, variable;
    };
    const TSmallIntArray draw{3, 11, 12, 14, 41, 43};
    const Case cases[] = {{6, {3, 11, 12, 14, 41, 43}, {}},
                          {4, {3, 11, 12, 14}, {41, 43}},
                          {8, {3, 11, 12, 14, 41, 43}, {}}};
    for (const Case& c : cases) {
        TSmallIntArray standard;
        TSmallIntArray variable;
        // The first selection numbers go to the standard list and the rest to the variable one. A
        // pick of 4 splits the six as 4 and 2; a pick of 8 is larger than the draw, so all six are
        // standard and nothing is left over.
        SplitTestedDraw(draw, c.selection, standard, variable);
        EXPECT_EQ(standard.toVector(), c.standard) << c.selection;
        EXPECT_EQ(variable.toVector(), c.variable) << c.selection;
    }
}

TEST(ThoroughAnalysis, GraphValuesReportListsEveryChartAndTheNumbersInNoList)
{
    openGame(small9());
    CurrentGame.GameLoaded = true;
    TopMax = 3;
    // The series are global and may still hold points from an earlier test, which would show up in
    // the report.
    for (ChartSeries& s : Chart1Series)
        s.Clear();
    Chart1Series[0].Add(4, QStringLiteral("01"), 0);
    Chart1Series[0].Add(12, QStringLiteral(" "), 0);
    Chart1Series[2].Add(12, QStringLiteral("02"), 0);
    const QStringList report = GraphValuesReport();
    // Nine sections of two entries each: the heading of section i is at 2 * i and its text at 2 *
    // i + 1, so series 2 is at 4 and 5.
    ASSERT_EQ(report.size(), 18);
    EXPECT_EQ(report[0], QStringLiteral("CHART SERIES 0 Histogram"));
    // In the histogram the second point is listed as No. 02 although its label is blank, so the
    // number comes from the point's position. In series 2 it comes from the label.
    EXPECT_EQ(report[1], QStringLiteral("No. 01 :    4\r\nNo. 02 :   12\r\n"));
    EXPECT_EQ(report[4], QStringLiteral("CHART SERIES 2 Top 3 Hot"));
    EXPECT_EQ(report[5], QStringLiteral("No. 02 : 12\r\n"));
    EXPECT_EQ(report[16], QStringLiteral("Numbers Not in the Top Graphs:"));
}
