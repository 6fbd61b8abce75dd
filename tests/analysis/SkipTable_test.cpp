/*
 * Checks how the analysis turns a draw window into skips, meaning the distance in draws from one
 * appearance of a number to the next. AnalyseDrawWindow fills the global FrqGrid, FrqMaxGrid,
 * SkipTable, MaxSkip and FrqExampleText, and the tests compare these with skips worked out by
 * hand. One small fixture runs on numbers from 1 and from 0, and a long window covers the last
 * column that skips can reach.
 */
#include "AnalysisFixtures.h"
#include "analysis/ChartSeries.h"
#include "analysis/DrawStatistics.h"
#include "analysis/SkipTable.h"

#include <gtest/gtest.h>

using namespace AnalysisFixtures;

namespace {
QStringList gridRow(const TextGrid& g, int row)
{
    QStringList cells;
    for (int c = 0; c < g.ColCount(); ++c)
        cells << g.Cell(row, c);
    return cells;
}
}

class SkipFixture : public ::testing::TestWithParam<int> {};

// Skips of the six-draw fixture (a first appearance skips from the window's start):
//   1 at 1,2,4,6: 1 1 2 2     2 at 1,3,4,6: 1 2 1 2     3 at 1,5: 1 4     4 at 2,3,5,6: 2 1 2 1
//   5 at 2: 2     6 at 3: 3     7 at 4: 4     8 at 5: 5     9 never.     MaxSkip 5.
TEST_P(SkipFixture, SkipCountsSharesAndTheMaxGrid)
{
    // d shifts the numbers: 0 runs the fixture as written, -1 runs it one lower. Fixture number n
    // then shows the tag n + d and uses SkipTable row n + d, while its grid row stays n.
    const int d = GetParam();
    openGame(d == 0 ? small9() : small9From0(), 3);
    AnalyseDrawWindow(windowOf(d == 0 ? smallDraws() : smallDrawsFrom0()), false);

    EXPECT_EQ(MaxSkip, 5);
    ASSERT_EQ(FrqGrid.RowCount(), 10);
    // One column for the tags and one for each skip length from 1 to MaxSkip.
    ASSERT_EQ(FrqGrid.ColCount(), 6);
    EXPECT_EQ(FrqGrid.DefaultColWidth, 27);
    auto tag = [d](int n) { return QStringLiteral("#") + QString::number(n + d); };
    EXPECT_EQ(gridRow(FrqGrid, 0), (QStringList{"#\\D", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(gridRow(FrqGrid, 1), (QStringList{tag(1), "2", "2", "-", "-", "-"}));
    EXPECT_EQ(gridRow(FrqGrid, 2), (QStringList{tag(2), "2", "2", "-", "-", "-"}));
    // Number 3 appears in draws 1 and 5: a skip of 1 from the window's start and one of 4, so
    // columns 1 and 4 each count 1.
    EXPECT_EQ(gridRow(FrqGrid, 3), (QStringList{tag(3), "1", "-", "-", "1", "-"}));
    EXPECT_EQ(gridRow(FrqGrid, 4), (QStringList{tag(4), "2", "2", "-", "-", "-"}));
    EXPECT_EQ(gridRow(FrqGrid, 5), (QStringList{tag(5), "-", "1", "-", "-", "-"}));
    EXPECT_EQ(gridRow(FrqGrid, 6), (QStringList{tag(6), "-", "-", "1", "-", "-"}));
    EXPECT_EQ(gridRow(FrqGrid, 7), (QStringList{tag(7), "-", "-", "-", "1", "-"}));
    EXPECT_EQ(gridRow(FrqGrid, 8), (QStringList{tag(8), "-", "-", "-", "-", "1"}));
    EXPECT_EQ(gridRow(FrqGrid, 9), (QStringList{tag(9), "-", "-", "-", "-", "-"}));

    // Each column keeps only its largest count, in every row that has it (1, 2 and 4 tie in columns 1 and 2).
    EXPECT_EQ(gridRow(FrqMaxGrid, 0), (QStringList{"MAX", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(gridRow(FrqMaxGrid, 1), (QStringList{tag(1), "2", "2", "-", "-", "-"}));
    EXPECT_EQ(gridRow(FrqMaxGrid, 2), (QStringList{tag(2), "2", "2", "-", "-", "-"}));
    // The 1 in column 1 goes, because the largest count there is 2. The 1 in column 4 stays: it
    // ties with number 7.
    EXPECT_EQ(gridRow(FrqMaxGrid, 3), (QStringList{tag(3), "-", "-", "-", "1", "-"}));
    EXPECT_EQ(gridRow(FrqMaxGrid, 4), (QStringList{tag(4), "2", "2", "-", "-", "-"}));
    EXPECT_EQ(gridRow(FrqMaxGrid, 5), (QStringList{tag(5), "-", "-", "-", "-", "-"}));
    EXPECT_EQ(gridRow(FrqMaxGrid, 6), (QStringList{tag(6), "-", "-", "1", "-", "-"}));
    EXPECT_EQ(gridRow(FrqMaxGrid, 7), (QStringList{tag(7), "-", "-", "-", "1", "-"}));
    EXPECT_EQ(gridRow(FrqMaxGrid, 8), (QStringList{tag(8), "-", "-", "-", "-", "1"}));

    // Cell 0 counts the skips; cell s + 1 the share count / 6 of skips of length s.
    const SkipRow& one = SkipTable[size_t(1 + d)];
    EXPECT_EQ(one[0], 4);
    EXPECT_DOUBLE_EQ(one[2], 2.0 / 6);
    EXPECT_DOUBLE_EQ(one[3], 2.0 / 6);
    const SkipRow& three = SkipTable[size_t(3 + d)];
    EXPECT_EQ(three[0], 2);
    EXPECT_DOUBLE_EQ(three[2], 1.0 / 6);
    // A skip of 4 lands in cell 4 + 1 = 5.
    EXPECT_DOUBLE_EQ(three[5], 1.0 / 6);
    EXPECT_EQ(three[3], 0);
    EXPECT_EQ(SkipTable[size_t(9 + d)][0], 0);

    // The text takes the game's lowest number, so it names #1 in one run and #0 in the other.
    EXPECT_EQ(FrqExampleText, QStringLiteral("Example: #%1 was drawn 2 times 1 draw apart, 2 times 2 draws apart...")
                                  .arg(1 + d));
}

INSTANTIATE_TEST_SUITE_P(FromOneAndFromZero, SkipFixture, ::testing::Values(0, -1));

TEST(SkipTable, SkipsOf300AndMoreCountInTheLastColumn)
{
    openGame(lotto649(), 3);
    // 302 draws of 10..15; 1 also in draws 1 and 302 (skip 301), 2 in 1 and 301 (skip 300), 3 in 1 and 300
    // (skip 299).
    std::vector<std::vector<int>> draws(302, {10, 11, 12, 13, 14, 15});
    // The vector counts from 0: draws[0] is draw 1 and draws[301] is draw 302.
    for (int n : {1, 2, 3})
        draws[0].push_back(n);
    draws[301].push_back(1);
    draws[300].push_back(2);
    draws[299].push_back(3);
    AnalyseDrawWindow(windowOf(draws), false);

    // The real skips are 301, 300 and 299, yet the largest one reported is 299: longer skips are
    // counted in that column instead of widening the grid.
    EXPECT_EQ(MaxSkip, 299);
    ASSERT_EQ(FrqGrid.ColCount(), 300);
    for (int n : {1, 2, 3}) {
        EXPECT_EQ(FrqGrid.Cell(n, 299), QStringLiteral("1")) << n;
        // The first appearance in draw 1 is a skip of 1 for all three numbers.
        EXPECT_EQ(FrqGrid.Cell(n, 1), QStringLiteral("1")) << n;
        // Cell 300 is skip length 299 plus 1, and the share is one skip over the 302 draws of the
        // window.
        EXPECT_DOUBLE_EQ(SkipTable[size_t(n)][300], 1.0 / 302) << n;
    }
    EXPECT_EQ(FrqGrid.Cell(10, 1), QStringLiteral("302"));
    EXPECT_EQ(FrqMaxGrid.Cell(15, 1), QStringLiteral("302"));
    // Number 1 has a single skip of 1, far below the 302 of the numbers 10 to 15, so the max grid
    // blanks it.
    EXPECT_EQ(FrqMaxGrid.Cell(1, 1), QStringLiteral("-"));
    EXPECT_EQ(FrqMaxGrid.Cell(2, 299), QStringLiteral("1"));   // the three tie in column 299
    EXPECT_EQ(FrqExampleText, QString());                      // #1 has no skip of 2
}
