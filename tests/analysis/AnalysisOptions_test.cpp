/*
 * Each test puts its input into globals and stored game values, calls the readers or text
 * builders, and compares the globals or strings that come out. The number of top entries is
 * checked for its default, its limits and its fallback, the priority and share values for how
 * unreadable text is handled, and the chart texts for the globals they are built from.
 */
#include "AnalysisFixtures.h"
#include "analysis/AnalysisOptions.h"
#include "analysis/ChartSeries.h"

#include <gtest/gtest.h>

using namespace AnalysisFixtures;

TEST(AnalysisOptions, ReadTopMax)
{
    struct Case {
        const char* stored;   // nullptr: no value
        int maxNumber;
        bool loaded;
        int previous, expected;
    };
    const Case cases[] = {
        {nullptr, 49, true, 4, 10},   // the default
        {"7", 49, true, 4, 7},
        {"60", 49, true, 4, 49},      // lowered to the highest number
        {"60", 9, false, 4, 60},      // not while no game is loaded
        {"abc", 49, true, 4, 4},      // unreadable: the previous value stays
        {"500", 100, true, 4, 100},   // the lists hold 100 entries
        {"0", 49, true, 4, 1},
        {"-3", 49, true, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        openGame({1, c.maxNumber, 6, 6, 0, false, false, false});
        // Set after openGame, so that the case's own value is in force when ReadTopMax runs.
        CurrentGame.GameLoaded = c.loaded;
        if (c.stored)
            storeGameValue("TopMax", c.stored);
        // The previous value 4 differs from every expected result except that of "abc", so a 4
        // coming out there shows that the old value was kept.
        TopMax = c.previous;
        EXPECT_EQ(ReadTopMax(), c.expected);
        EXPECT_EQ(TopMax, c.expected);
    }
}

TEST(AnalysisOptions, PriorityValuesAndStoredShares)
{
    openGame(lotto649());
    storeGameValue("USE_GP", "1");
    storeGameValue("GP1", "0,5");
    storeGameValue("GP2", "abc");
    storeGameValue("GP3", "0.125");
    storeGameValue("Top Hot", "0.3125");
    storeGameValue("Top Cold", "NoVal");
    storeGameValue("Top OverDue", "nan");
    // Both arrays start at 0.75, which none of the stored texts holds, so an entry that was left
    // alone can be told from one set to 0. These fractions are exact in binary, which allows
    // comparison without a tolerance.
    ExtraPercent.fill(0.75);
    StatisticalPercent.fill(0.75);

    LoadPriorityValues();
    EXPECT_EQ(ExtraPercent[0], 0.5);
    EXPECT_EQ(ExtraPercent[1], 0.75);   // not a number: unchanged
    EXPECT_EQ(ExtraPercent[2], 0.125);
    EXPECT_EQ(ExtraPercent[3], 0.0);    // absent: "0"

    ReadGraphPercentages();
    EXPECT_TRUE(CurrentGame.UseGraphPriority);
    EXPECT_EQ(StatisticalPercent[0], 0.3125);
    EXPECT_EQ(StatisticalPercent[1], 0.75);   // "NoVal": never run, left alone
    EXPECT_EQ(StatisticalPercent[2], 0.0);    // not a number
}

TEST(AnalysisOptions, ChartTitlesAndFootTexts)
{
    openGame(lotto649());
    TopMax = 7;
    CurrentGame.AnyPairNo = 4;
    CurrentGame.DrawCount = 120;
    EXPECT_EQ(Chart1Title(0), QStringLiteral("Histogram"));
    EXPECT_EQ(Chart1Title(2), QStringLiteral("Top 7 Hot"));
    EXPECT_EQ(Chart1Title(11), QStringLiteral("Top 7 Sets of 4 "));
    EXPECT_EQ(Chart1Footnote(0),
              QStringLiteral("Graph displays how many times a number was drawn in the last 120 draws"));
    EXPECT_EQ(Chart1Footnote(3),
              QStringLiteral("Graph displays the TOP 7 least frequent numbers in the last 120 draws"));
    EXPECT_EQ(Chart1Footnote(11),
              QStringLiteral("Graph displays the TOP 7 most often drawn sets of 4 in the last 120 draws"));
    EXPECT_EQ(Chart1Footnote(12), QStringLiteral("No Graph selected !"));
    // This comparison accepts an empty string as well as a null one.
    EXPECT_EQ(Chart1Title(13), QString());
}
