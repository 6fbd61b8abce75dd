#include "AnalysisFixtures.h"
#include "analysis/AnalysisRun.h"
#include "analysis/PanelPerformance.h"

#include <gtest/gtest.h>

using namespace AnalysisFixtures;

namespace {
std::vector<double> values(const ChartSeries& s)
{
    std::vector<double> v;
    for (const ChartPoint& p : s.points())
        v.push_back(p.value);
    return v;
}
}

TEST(PanelPerformance, HitsOverTheDrawsWithAndWithoutTheBonus)
{
    struct Case {
        const char* name;
        bool includeBonus, bonusIsPB;
        std::vector<double> bars;
    };
    // Panel 1..7. Draw 1: 1..6 bonus 7 (6 hits, 7 with the bonus); draw 2: 1 2 10..13 bonus 3 (2, or 3);
    // draw 3: 20..25 bonus 1 (0, or 1). A Powerball-style bonus is never read and has no slot.
    const Case cases[] = {
        {"bonus left out", false, false, {1, 0, 1, 0, 0, 0, 1, 0}},
        {"bonus read", true, false, {0, 1, 0, 1, 0, 0, 0, 1}},
        {"powerball bonus", true, true, {1, 0, 1, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shape s = lotto649();
        s.bonus = 1;
        s.bonusIsPB = c.bonusIsPB;
        openGame(s);
        AnalysisIncludesBonus = c.includeBonus;
        const DrawWindow w = windowOf({{1, 2, 3, 4, 5, 6}, {1, 2, 10, 11, 12, 13}, {20, 21, 22, 23, 24, 25}},
                                      {{7}, {3}, {1}});
        CheckPanelPerformance(TSmallIntArray{1, 2, 3, 4, 5, 6, 7}, w);
        EXPECT_EQ(values(Chart2Series[0]), c.bars);
        EXPECT_EQ(Chart2Series[0].Point(1).label, QStringLiteral("01"));
        EXPECT_EQ(Chart2Series[0].Point(1).colour, ChartColour::clYellow);
    }
}

TEST(PanelPerformance, RowsWithMoreNumbersThanThePickSizeCountInTheLastBar)
{
    openGame(lotto649());
    // Multi-system rows hold more numbers than the pick size: 8 hits against bars 0..6.
    const TSmallIntArray panel{1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<TSmallIntArray> rows{{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6}, {1, 9, 10, 11, 12, 13}};
    ChartSeries series;
    PerformanceAgainstCombinations(panel, rows, series);
    EXPECT_EQ(values(series), (std::vector<double>{0, 1, 0, 0, 0, 0, 2}));
    EXPECT_EQ(series.Point(6).label, QStringLiteral("6"));

    // A draw row holding more numbers than are drawn (a bad import) likewise.
    CheckPanelPerformance(panel, windowOf({{1, 2, 3, 4, 5, 6, 7, 8}}));
    EXPECT_EQ(values(Chart2Series[0]), (std::vector<double>{0, 0, 0, 0, 0, 0, 1}));
}
