#include "AnalysisFixtures.h"
#include "analysis/ChartSeries.h"
#include "analysis/DrawStatistics.h"
#include "analysis/PeriodicLists.h"
#include "analysis/SkipTable.h"

#include <gtest/gtest.h>

using namespace AnalysisFixtures;

class PeriodicFixture : public ::testing::TestWithParam<int> {};

// The six-draw fixture. Skip lists in the order found and gaps:
//   1: 1 1 2 2, gap 0   2: 1 2 1 2, gap 0   3: 1 4, gap 1   4: 2 1 2 1, gap 0   5..8: one skip each.
// Pattern count = pairs (last skip, gap + 1): 1 (2,1)? none; 2 (2,1) once; 3 (4,2) none; 4 (1,1) none.
// Frequency score = share of skips of length gap + 1: 1, 2, 4 have 2 skips of 1 in 6 draws = 2/6; 3 has no
// skip of 2; 5..8 have none of gap + 1; 9 (gap 6) none.
TEST_P(PeriodicFixture, PatternCountsRatiosAndBothTopLists)
{
    const int d = GetParam();
    openGame(d == 0 ? small9() : small9From0(), 3);
    AnalyseDrawWindow(windowOf(d == 0 ? smallDraws() : smallDrawsFrom0()), false);

    for (int n = 1; n <= 9; ++n) {
        const PeriodicPatternRec& rec = PeriodicPatterns[size_t(n + d)];
        EXPECT_EQ(rec.Number, n + d);
        EXPECT_EQ(rec.Count, n == 2 ? 1 : 0) << n;
        EXPECT_DOUBLE_EQ(rec.Ratio, n == 2 ? 1.0 / 6 : 0.0) << n;
    }
    EXPECT_EQ(topEntries(TopPerFreqList), shifted({1, 2, 4}, d));
    EXPECT_EQ(topEntries(TopPerPatList), shifted({2, 0, 0}, d));   // one number; the rest keep the empty mark
    ASSERT_EQ(Chart1Series[5].Count(), 3);
    for (const ChartPoint& p : Chart1Series[5].points()) {
        EXPECT_DOUBLE_EQ(p.value, 2.0 / 6);
        EXPECT_EQ(p.colour, ChartColour::clSilver);
    }
    ASSERT_EQ(Chart1Series[6].Count(), 1);
    EXPECT_DOUBLE_EQ(Chart1Series[6].Point(0).value, 1.0 / 6);
    EXPECT_EQ(Chart1Series[6].Point(0).label, NumberLabel(2 + d));
    EXPECT_EQ(Chart1Series[6].Point(0).colour, ChartColour::clFuchsia);
}

INSTANTIATE_TEST_SUITE_P(FromOneAndFromZero, PeriodicFixture, ::testing::Values(0, -1));

TEST(PeriodicLists, ARepeatedSkipPatternRanksTheNumber)
{
    openGame(small9(), 3);
    // 14 draws; 5 at positions 2 5 7 10 12 (skips 2 3 2 3 2, gap 2), 1 in every other draw
    // (positions 1 3 4 6 8 9 11 13 14: skips 1 2 1 2 2 1 2 2 1, gap 0).
    // 5: pairs (2, 3) twice -> count 2, ratio 2/14; frequency: 2 skips of 3 = 2/14.
    // 1: last skip 1, no pair (1, 1) -> 0; frequency: 4 skips of 1 = 4/14.
    std::vector<std::vector<int>> draws(14, {1});
    for (int p : {2, 5, 7, 10, 12})
        draws[size_t(p - 1)] = {5};
    AnalyseDrawWindow(windowOf(draws), false);

    EXPECT_EQ(PeriodicPatterns[5].Count, 2);
    EXPECT_DOUBLE_EQ(PeriodicPatterns[5].Ratio, 2.0 / 14);
    EXPECT_EQ(PeriodicPatterns[1].Count, 0);
    EXPECT_EQ(topEntries(TopPerFreqList), (std::vector<int>{1, 5, 0}));
    EXPECT_DOUBLE_EQ(Chart1Series[5].Point(0).value, 4.0 / 14);
    EXPECT_DOUBLE_EQ(Chart1Series[5].Point(1).value, 2.0 / 14);
    EXPECT_EQ(topEntries(TopPerPatList), (std::vector<int>{5, 0, 0}));
}

TEST(PeriodicLists, RecordsWithoutNumbersArePositionsHereButNotInTheSkipTable)
{
    openGame(small9(), 3);
    // 1, (empty), 1, 1. Skip table: positions 1 2 3, skips 1 1 1. Periodic: positions 1 3 4, skips 1 2 1;
    // last skip 1, gap 0: no pair (1, 1). DrawCount counts every record: 4.
    AnalyseDrawWindow(windowOf({{1}, {}, {1}, {1}}), false);

    EXPECT_EQ(CurrentGame.DrawCount, 4);
    EXPECT_EQ(SkipTable[1][0], 3);
    EXPECT_DOUBLE_EQ(SkipTable[1][2], 3.0 / 4);
    EXPECT_EQ(PeriodicPatterns[1].Count, 0);
    EXPECT_EQ(topEntries(TopPerFreqList), (std::vector<int>{1, 0, 0}));
}

TEST(PeriodicLists, AGapBeyondTheSkipTableScoresNothing)
{
    openGame(lotto649(), 10);
    // 400 draws of 10..15 (gap 0, 400 skips of 1: frequency 1). 7 only in draw 1: its gap 399 has no skip
    // column. 8 in draws 1 and 99 (a skip of 98), so a read past 7's row would find a share there.
    std::vector<std::vector<int>> draws(400, {10, 11, 12, 13, 14, 15});
    draws[0].push_back(7);
    draws[0].push_back(8);
    draws[98].push_back(8);
    AnalyseDrawWindow(windowOf(draws), false);

    EXPECT_EQ(Chart1Series[1].Point(7 - 1).value, 399);
    EXPECT_EQ(topEntries(TopPerFreqList), (std::vector<int>{10, 11, 12, 13, 14, 15, 0, 0, 0, 0}));
    for (const ChartPoint& p : Chart1Series[5].points())
        EXPECT_DOUBLE_EQ(p.value, 1.0);
}
