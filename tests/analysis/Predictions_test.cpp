#include "AnalysisFixtures.h"
#include "analysis/AnalysisRun.h"
#include "analysis/ChartSeries.h"
#include "analysis/DrawStatistics.h"
#include "analysis/Predictions.h"

#include <gtest/gtest.h>

using namespace AnalysisFixtures;

class PredictionFixture : public ::testing::TestWithParam<int> {};

// The six-draw fixture, TopMax 3, no stored percentages.
// Scores: count / 6, then + frequency score 2/6 for Top Per. Frequency (1 2 4) and + ratio 1/6 for Top Per.
// Pattern (2): 1 = 4/6 + 2/6 = 1; 2 = 4/6 + 2/6 + 1/6 = 7/6; 4 = 1; 3 = 2/6; 5..8 = 1/6; 9 = 0.
// Top Predictions: 2, then 1 and 4 (equal; lowest first).
// Weights: 1 = Hot 2 + Frq 5 = 7; 2 = 2 + 5 + Pat 4 = 11; 4 = 7; 5, 6, 9 = Cold 1 + Due 3 = 4; 3 7 8 none.
// Core (Selection 3, half 1): weight 11 -> 2; weight 7 -> 4 (the highest number of weight 7); then the core
// holds 2 > 1 numbers and stops. Common: the weighted numbers 1 5 6 9 outside the core; 2 + 4 > 3 numbers and
// Selection is not below NumsDrawn, so they stay.
// VornNumbers: 2 4 1 5 6 9, then per rank k the lists Pat, Frq, Due, Pred (all in already) and the no-list
// number at position k + 1: 7 (k = 1), 8 (k = 2).
TEST_P(PredictionFixture, ScoresPredictionsAndSuggestedNumbers)
{
    const int d = GetParam();
    openGame(d == 0 ? small9() : small9From0(), 3);
    AnalyseDrawWindow(windowOf(d == 0 ? smallDraws() : smallDrawsFrom0()), false);

    EXPECT_EQ(topEntries(TopPredList), shifted({2, 1, 4}, d));
    ASSERT_EQ(Chart1Series[7].Count(), 3);
    EXPECT_FLOAT_EQ(Chart1Series[7].Point(0).value, 7.0f / 6);
    EXPECT_FLOAT_EQ(Chart1Series[7].Point(1).value, 1.0f);
    EXPECT_EQ(Chart1Series[7].Point(0).colour, ChartColour::clLime);
    EXPECT_EQ(Chart1Series[7].Point(0).label, NumberLabel(2 + d));

    EXPECT_EQ(numbersOf(VornCoreNumbers.get()), shifted({2, 4}, d));
    EXPECT_EQ(numbersOf(VornCommonNumbers.get()), shifted({1, 5, 6, 9}, d));
    EXPECT_EQ(numbersOf(VornNumbers.get()), shifted({2, 4, 1, 5, 6, 9, 7, 8}, d));

    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(NoGraphCountOf(n + d), (n == 3 || n == 7 || n == 8) ? 1 : 0) << n;
    EXPECT_EQ(NoGraphNumbersText(), d == 0 ? QStringLiteral("3,7,8,") : QStringLiteral("2,6,7,"));
    EXPECT_TRUE(NumberScores.empty());   // discarded at the end of the run
}

INSTANTIATE_TEST_SUITE_P(FromOneAndFromZero, PredictionFixture, ::testing::Values(0, -1));

TEST(Predictions, StoredPercentagesRaiseTheScores)
{
    struct Case {
        QString useGp;
        std::vector<int> predictions;
    };
    // With USE_GP the extra 2 of "From No Graph" (GP7) lifts the no-list numbers 3 (2/6 + 2), 7 and 8
    // (1/6 + 2) above 2 (7/6). The stored "Top Cold" share 0.25 lifts 9 5 6 to at most 1/6 + 0.25; the stored
    // "Top Per. Pattern" share is no number and counts 0.
    const Case cases[] = {{"1", {3, 7, 8}}, {"0", {2, 1, 4}}};
    for (const Case& c : cases) {
        openGame(small9(), 3);
        storeGameValue("USE_GP", c.useGp);
        storeGameValue("GP7", "2");
        storeGameValue("Top Per. Pattern", "abc");
        storeGameValue("Top Cold", "0,25");
        AnalyseDrawWindow(windowOf(smallDraws()), false);
        EXPECT_EQ(topEntries(TopPredList), c.predictions) << c.useGp.toStdString();
        EXPECT_EQ(StatisticalPercent[4], 0);
        EXPECT_DOUBLE_EQ(StatisticalPercent[1], 0.25);
        EXPECT_EQ(ExtraPercent[6], c.useGp == "1" ? 2.0 : 0.0);
    }
}

// MustPlayNumbers on top lists and scores set by hand (game 1..80, no stored percentages).
TEST(Predictions, CoreAndCommonFitThePickSize)
{
    struct Case {
        const char* name;
        int selection, numsDrawn, topMax;
        std::vector<int> hot, cold, due, freq;
        std::vector<std::pair<int, float>> scores;
        std::vector<int> core, common, vorn;   // vorn empty: not checked
    };
    auto range = [](int a, int b) {
        std::vector<int> v;
        for (int i = a; i <= b; ++i)
            v.push_back(i);
        return v;
    };
    std::vector<int> trimmed = range(1, 9);
    trimmed.push_back(11);
    const Case cases[] = {
        // Core: weight 2 -> 3. Common takes predictions while it holds at most 2: 5 7 9 (3 is in the core).
        // Vorn: 3 5 7 9, then per rank: Pred 5 / no-list 2, Pred 7 / 4, Pred 3 / 5, Pred 9 / 6, Pred 11 / 7,
        // Pred 13 / 8 (no-list: every number outside Hot and Cold 10..15).
        {"common stops at Selection + 1", 2, 6, 6, {3}, range(10, 15), {}, {},
         {{5, .9f}, {7, .8f}, {3, .7f}, {9, .6f}, {11, .5f}, {13, .4f}},
         {3}, {5, 7, 9}, {3, 5, 7, 9, 2, 4, 6, 11, 13, 8}},
        // 20 of 80, pick 10: weights 5 -> 30, 3 -> 20, 2 -> 10; top-up from predictions 40 (30 is in) 41.
        // 27 weighted numbers remain; 32 > 20 drawn, so the common list is cut to Selection numbers.
        {"twenty of eighty is cut to the pick size", 10, 20, 10, range(1, 10), {}, range(11, 20), range(21, 30),
         {{40, .9f}, {30, .8f}, {41, .7f}, {42, .6f}},
         {30, 20, 10, 40, 41}, trimmed, {}},
        // Pick size 1: no core; the common list 3 takes one prediction more.
        {"pick size one", 1, 6, 3, {3}, {}, {}, {}, {{5, .5f}}, {}, {3, 5}, {}},
        // Only Top Cold: the core is the best predictions up to Selection div 2.
        // Vorn: 2 4 6, then no-list positions 2 3 4 -> 2 (in), 3, 4 (in).
        {"no weight of two", 4, 6, 3, {}, {7, 8, 9}, {}, {}, {{2, .3f}, {4, .2f}, {6, .1f}},
         {2, 4}, {6}, {2, 4, 6, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openGame({1, 80, c.numsDrawn, c.selection, 0, false, false, false});
        TopMax = c.topMax;
        DrawWindow none;
        AnalysisRun run(none);
        for (TopList* l : {&TopHotList, &TopColdList, &TopDueList, &TopPerFreqList, &TopPerPatList, &TopPredList})
            ClearTopList(*l);
        auto fill = [](TopList& l, const std::vector<int>& v) { std::copy(v.begin(), v.end(), l.begin()); };
        fill(TopHotList, c.hot);
        fill(TopColdList, c.cold);
        fill(TopDueList, c.due);
        fill(TopPerFreqList, c.freq);
        NumberScores.assign(81, 0.0f);
        for (auto [n, s] : c.scores)
            NumberScores[size_t(n)] = s;

        MustPlayNumbers(run);
        EXPECT_EQ(numbersOf(VornCoreNumbers.get()), c.core);
        EXPECT_EQ(numbersOf(VornCommonNumbers.get()), c.common);
        if (!c.vorn.empty()) {
            EXPECT_EQ(numbersOf(VornNumbers.get()), c.vorn);
        }
    }
}
