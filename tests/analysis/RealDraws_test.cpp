/*
 * Analyses the complete 6-of-49 history twice, without and with the bonus number, and checks
 * relations between the results rather than a list of expected values. AnalyseDrawWindow leaves
 * its results in shared globals (the chart series, the top lists, the skip grid and table, the
 * Vorn lists), so each pass must read them before the next call replaces them.
 */
#include "AnalysisFixtures.h"
#include "analysis/ChartSeries.h"
#include "analysis/DrawStatistics.h"
#include "analysis/SkipTable.h"

#include <gtest/gtest.h>
#include <set>

using namespace AnalysisFixtures;

namespace {
double total(const ChartSeries& s)
{
    double t = 0;
    for (const ChartPoint& p : s.points())
        t += p.value;
    return t;
}
}

TEST(RealDraws, TheWholeHistoryOfASixOfFortyNineGameHoldsTogether)
{
    Shape s = lotto649();
    s.bonus = 1;
    openGame(s, 10);
    const DrawWindow w = lotto649History();
    ASSERT_EQ(w.size(), 3622u);

    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "with bonus" : "without bonus");
        AnalyseDrawWindow(w, bonus);
        EXPECT_EQ(CurrentGame.DrawCount, 3622);
        // Each draw adds one count per number, so the histogram sums to 6 * 3622 = 21732, or 7 *
        // 3622 = 25354 with the bonus.
        EXPECT_EQ(total(Chart1Series[0]), (bonus ? 7 : 6) * 3622.0);

        // The newest draw (14 17 28 31 42 48, bonus 5) is at gap 0.
        for (int n : {14, 17, 28, 31, 42, 48})
            EXPECT_EQ(Chart1Series[1].Point(n - 1).value, 0) << n;
        // 5 is in the newest draw only as its bonus, so its gap is 0 just in the pass that counts
        // the bonus.
        EXPECT_EQ(Chart1Series[1].Point(5 - 1).value == 0, bonus);

        for (int k = 1; k < 10; ++k) {
            EXPECT_GE(Chart1Series[2].Point(k - 1).value, Chart1Series[2].Point(k).value);
            EXPECT_LE(Chart1Series[3].Point(k - 1).value, Chart1Series[3].Point(k).value);
            EXPECT_GE(Chart1Series[4].Point(k - 1).value, Chart1Series[4].Point(k).value);
            EXPECT_GE(Chart1Series[7].Point(k - 1).value, Chart1Series[7].Point(k).value);
        }
        for (const TopList* l : {&TopHotList, &TopColdList, &TopDueList, &TopPredList})
            for (int v : topEntries(*l))
                EXPECT_TRUE(v >= 1 && v <= 49);

        // Every appearance is one skip: the counts of a grid row add up to the number's count.
        for (int n = 1; n <= 49; ++n) {
            int skips = 0;
            // Column 0 holds the number's tag, so the sum starts at 1; a "-" cell converts to 0.
            for (int c = 1; c < FrqGrid.ColCount(); ++c)
                skips += FrqGrid.Cell(n, c).toInt();
            EXPECT_EQ(skips, Chart1Series[0].Point(n - 1).value) << n;
            EXPECT_EQ(SkipTable[size_t(n)][0], skips) << n;
        }

        ASSERT_TRUE(VornNumbers && VornCoreNumbers);
        const auto vorn = VornNumbers->toVector();
        // A set drops repeats, so equal sizes prove that no number is listed twice.
        EXPECT_EQ(std::set<int>(vorn.begin(), vorn.end()).size(), vorn.size());
        EXPECT_LE(VornCoreNumbers->Count(), 6 / 2 + 1);
        EXPECT_GE(VornNumbers->Count(), 6);
    }
}
