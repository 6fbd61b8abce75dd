#include "AnalysisFixtures.h"
#include "LogCapture.h"
#include "ScriptedPrompt.h"
#include "analysis/ChartSeries.h"
#include "analysis/DrawStatistics.h"
#include "common/DrawWording.h"
#include "analysis/SkipTable.h"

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

std::vector<QString> labels(const ChartSeries& s)
{
    std::vector<QString> v;
    for (const ChartPoint& p : s.points())
        v.push_back(p.label);
    return v;
}

std::vector<unsigned> colours(const ChartSeries& s)
{
    std::vector<unsigned> v;
    for (const ChartPoint& p : s.points())
        v.push_back(p.colour);
    return v;
}

// Counts how often the groupings thread would have been started.
struct GroupStartCounter {
    int starts = 0;
    std::function<void()> starter()
    {
        return [this] { ++starts; };
    }
};
}

// The six-draw fixture in a game from 1 and the same draws one lower in a game from 0: every result moves with
// the numbers (the empty mark MinValue - 1 moves too).
class SmallFixture : public ::testing::TestWithParam<int> {};

TEST_P(SmallFixture, HistogramOverdueAndRankedListsComeOutExactly)
{
    const int d = GetParam();   // 0: game 1..9, -1: game 0..8
    openGame(d == 0 ? small9() : small9From0(), 3);
    AnalyseDrawWindow(windowOf(d == 0 ? smallDraws() : smallDrawsFrom0()), false);

    EXPECT_EQ(CurrentGame.DrawCount, 6);
    EXPECT_EQ(CurrentGame.DrawCountText, QStringLiteral("6 draw") + DrawWordSuffix + QStringLiteral("s"));
    EXPECT_EQ(TopMax, 3);

    // Counts of 1..9: 1 in draws 1,2,4,6 = 4; 2 in 1,3,4,6 = 4; 3 in 1,5 = 2; 4 in 2,3,5,6 = 4;
    // 5, 6, 7, 8 once each (draws 2, 3, 4, 5); 9 never.
    EXPECT_EQ(values(Chart1Series[0]), (std::vector<double>{4, 4, 2, 4, 1, 1, 1, 1, 0}));
    // Gaps, walking back from draw 6 (d = 0): 1 2 4 at d = 0; 3 8 at d = 1 (draw 5); 7 at d = 2 (draw 4);
    // 6 at d = 3 (draw 3); 5 at d = 4 (draw 2); 9 never drawn: the window's 6 draws.
    EXPECT_EQ(values(Chart1Series[1]), (std::vector<double>{0, 0, 1, 0, 4, 3, 2, 1, 6}));

    // Hot: 1, 2, 4 tie at 4 and rank lowest first. Cold: 9 (0), then 5, 6 (1 each; the lowest first).
    // OverDue: 9 (6), 5 (4), 6 (3).
    EXPECT_EQ(topEntries(TopHotList), shifted({1, 2, 4}, d));
    EXPECT_EQ(topEntries(TopColdList), shifted({9, 5, 6}, d));
    EXPECT_EQ(topEntries(TopDueList), shifted({9, 5, 6}, d));
    EXPECT_EQ(values(Chart1Series[2]), (std::vector<double>{4, 4, 4}));
    EXPECT_EQ(values(Chart1Series[3]), (std::vector<double>{0, 1, 1}));
    EXPECT_EQ(values(Chart1Series[4]), (std::vector<double>{6, 4, 3}));
    EXPECT_EQ(labels(Chart1Series[2]), (std::vector<QString>{NumberLabel(1 + d), NumberLabel(2 + d), NumberLabel(4 + d)}));
    EXPECT_EQ(colours(Chart1Series[2]), std::vector<unsigned>(3, ChartColour::clRed));
    EXPECT_EQ(colours(Chart1Series[3]), std::vector<unsigned>(3, ChartColour::clBlue));
    EXPECT_EQ(colours(Chart1Series[4]), std::vector<unsigned>(3, ChartColour::clYellow));
}

INSTANTIATE_TEST_SUITE_P(FromOneAndFromZero, SmallFixture, ::testing::Values(0, -1));

TEST(DrawStatistics, EveryFifthNumberIsLabelledAndTheTwoHistogramsSwapColours)
{
    using namespace ChartColour;
    struct Case {
        Shape shape;
        std::vector<QString> labels;   // the nine bars
    };
    const Case cases[] = {
        {small9(), {"01", " ", " ", " ", "05", " ", " ", " ", " "}},        // 1 is labelled in a game from 1
        {small9From0(), {"00", " ", " ", " ", " ", "05", " ", " ", " "}},   // 0 and 5, not 1
    };
    for (const Case& c : cases) {
        openGame(c.shape, 3);
        AnalyseDrawWindow(windowOf(c.shape.minValue == 1 ? smallDraws() : smallDrawsFrom0()), false);
        ASSERT_EQ(Chart1Series[0].Count(), 9);
        for (int i = 0; i < 9; ++i) {
            const bool labelled = c.labels[size_t(i)] != QStringLiteral(" ");
            EXPECT_EQ(Chart1Series[0].Point(i).label, c.labels[size_t(i)]) << i;
            EXPECT_EQ(Chart1Series[1].Point(i).label, c.labels[size_t(i)]) << i;
            EXPECT_EQ(Chart1Series[0].Point(i).colour, labelled ? clYellow : clRed) << i;
            EXPECT_EQ(Chart1Series[1].Point(i).colour, labelled ? clRed : clYellow) << i;
        }
    }
}

TEST(DrawStatistics, BonusNumbersCountOnlyWhenIncluded)
{
    Shape s = lotto649();
    s.bonus = 1;
    openGame(s, 3);
    // Draw 1: 1..6 bonus 7; draw 2: 10..15 bonus 3 (3 is no main number of draw 2).
    // A bonus equal to a main number of its own draw counts once: draw 3 is 20..25 bonus 20.
    const DrawWindow w = windowOf({{1, 2, 3, 4, 5, 6}, {10, 11, 12, 13, 14, 15}, {20, 21, 22, 23, 24, 25}},
                                  {{7}, {3}, {20}});
    auto count = [](int n) { return Chart1Series[0].Point(n - 1).value; };
    auto gap = [](int n) { return Chart1Series[1].Point(n - 1).value; };

    AnalyseDrawWindow(w, false);
    EXPECT_EQ(count(7), 0);
    EXPECT_EQ(count(3), 1);
    EXPECT_EQ(count(20), 1);
    EXPECT_EQ(gap(3), 2);   // last in draw 1, two draws back
    EXPECT_EQ(gap(7), 3);   // never drawn: the window's count

    AnalyseDrawWindow(w, true);
    EXPECT_TRUE(AnalysisIncludesBonus);
    EXPECT_EQ(count(7), 1);
    EXPECT_EQ(count(3), 2);
    EXPECT_EQ(count(20), 1);
    EXPECT_EQ(gap(3), 1);   // the bonus of draw 2
    EXPECT_EQ(gap(7), 2);
}

TEST(DrawStatistics, ThoroughAnalysisReadsNPlusOneDrawsAndDividesByN)
{
    openGame(small9(), 3);
    GroupStartCounter groups;
    CurrentGame.AnalysisRunning = true;
    DrawWindowCount = 3;
    AnalyseDrawWindow(windowOf(smallDraws()), false, groups.starter());

    // Draws 1..4 are read: 1 in 1,2,4 = 3; 2 in 1,3,4 = 3; 4 in 2,3 = 2; 3 5 6 7 once; 8 9 never.
    EXPECT_EQ(CurrentGame.DrawCount, 3);
    EXPECT_EQ(CurrentGame.DrawCountText, QStringLiteral("3 draw") + DrawWordSuffix + QStringLiteral("s"));
    EXPECT_EQ(values(Chart1Series[0]), (std::vector<double>{3, 3, 1, 2, 1, 1, 1, 0, 0}));
    // Back from draw 4: 1 2 7 at 0; 4 6 at 1; 5 at 2; 3 at 3; 8 and 9 never: 4 draws read.
    EXPECT_EQ(values(Chart1Series[1]), (std::vector<double>{0, 0, 3, 1, 2, 1, 0, 4, 4}));
    EXPECT_EQ(topEntries(TopDueList), (std::vector<int>{8, 9, 3}));
    EXPECT_EQ(groups.starts, 0);   // no groupings during the thorough analysis

    // A window end past the last draw reads every draw and divides by their count.
    DrawWindowCount = 50;
    AnalyseDrawWindow(windowOf(smallDraws()), false, groups.starter());
    EXPECT_EQ(CurrentGame.DrawCount, 6);

    CurrentGame.AnalysisRunning = false;
    AnalyseDrawWindow(windowOf(smallDraws()), false, groups.starter());
    EXPECT_EQ(groups.starts, 1);
}

TEST(DrawStatistics, AWindowWithoutDrawsRunsOnlyTheSetUp)
{
    openGame(small9From0(), 4);
    GroupStartCounter groups;
    for (ChartSeries* s : {&Chart1Series[0], &Chart1Series[7], &Chart2Series[0]}) {
        s->Clear();
        s->Add(1, QStringLiteral("old"), 0);
    }
    TopHotList.fill(5);

    AnalyseDrawWindow({}, false, groups.starter());
    EXPECT_EQ(CurrentGame.DrawCount, 0);
    EXPECT_EQ(CurrentGame.DrawCountText, QStringLiteral("0 draw") + DrawWordSuffix + QStringLiteral("s"));
    for (const TopList* l : {&TopHotList, &TopColdList, &TopDueList, &TopPerFreqList, &TopPerPatList, &TopPredList,
                             &TopCommonList})
        EXPECT_EQ(topEntries(*l), std::vector<int>(4, -1));
    EXPECT_EQ(Chart1Series[0].Count(), 1);   // only the set-up's series are cleared
    EXPECT_EQ(Chart1Series[7].Count(), 0);
    EXPECT_EQ(Chart2Series[0].Count(), 0);
    ASSERT_TRUE(VornNumbers && VornCoreNumbers && VornCommonNumbers);
    EXPECT_TRUE(VornNumbers->IsEmpty());
    EXPECT_TRUE(NumberScores.empty());
    EXPECT_EQ(groups.starts, 0);
}

TEST(DrawStatistics, CountsAndGapsBeyondSixteenBitsStayExact)
{
    openGame({1, 6, 4, 4, 0, false, false, false}, 3);
    // 6 only in the first draw, then 34000 x {1,2,3,4} and 34000 x {2,3,4,5}: every count of 1..5 is above
    // 32767. Cold: 6 (1), 5 (34000), 1 (34001). Gaps: 6 = 68000, 1 = 34000.
    std::vector<std::vector<int>> draws{{1, 2, 3, 6}};
    draws.insert(draws.end(), 34000, {1, 2, 3, 4});
    draws.insert(draws.end(), 34000, {2, 3, 4, 5});
    AnalyseDrawWindow(windowOf(draws), false);

    EXPECT_EQ(topEntries(TopColdList), (std::vector<int>{6, 5, 1}));
    EXPECT_EQ(values(Chart1Series[3]), (std::vector<double>{1, 34000, 34001}));
    EXPECT_EQ(topEntries(TopDueList), (std::vector<int>{6, 1, 0}));   // 2..5 are in the newest draw
    EXPECT_EQ(values(Chart1Series[4]), (std::vector<double>{68000, 34000}));
    EXPECT_EQ(topEntries(TopHotList), (std::vector<int>{2, 3, 4}));   // 68001, 68001, 68000
}

// The wrong-number question: a number above the highest. An unsorted game keeps the wrong number in the
// middle of its draw, so the skipped rest shows.
class WrongNumber : public ::testing::Test {
protected:
    void SetUp() override
    {
        Shape s = small9();
        s.unsorted = true;
        openGame(s, 3);
        WrongNumberAnswer = 0;
    }
    // Draw 1: 3 12 5; draw 2: 1 2 3; draw 3: 6 15 7.
    DrawWindow window() const { return windowOf({{3, 12, 5}, {1, 2, 3}, {6, 15, 7}}); }
    static double count(int n) { return Chart1Series[0].Point(n - 1).value; }
};

TEST_F(WrongNumber, YesSkipsTheRestOfTheDrawAndAsksAtTheNextWrongDraw)
{
    ScriptedPrompt prompt;
    prompt.expectAsk(QStringLiteral("Line #: 1"), mbYes).expectAsk(QStringLiteral("Line #: 3"), mbYes);
    AnalyseDrawWindow(window(), false);

    ASSERT_EQ(prompt.askedTexts().size(), 2);
    EXPECT_EQ(prompt.askedTexts()[0], QStringLiteral("Error\nThere is a wrong number in the database of draws!\n"
                                                     "Please, correct the draw of day 1\nLine #: 1\nContinue ?"));
    EXPECT_EQ(prompt.beeps(), 2);
    EXPECT_EQ(WrongNumberAnswer, WrongNumberYes);
    EXPECT_EQ(count(3), 2);   // before the wrong number and in draw 2
    EXPECT_EQ(count(5), 0);   // after it
    EXPECT_EQ(count(6), 1);
    EXPECT_EQ(count(7), 0);
}

TEST_F(WrongNumber, YesToAllAsksOnceAndThenCountsTheRestOfLaterDraws)
{
    {
        ScriptedPrompt prompt;
        prompt.expectAsk(QStringLiteral("Line #: 1"), mbYesToAll);
        AnalyseDrawWindow(window(), false);
        EXPECT_EQ(prompt.beeps(), 1);
    }
    EXPECT_EQ(WrongNumberAnswer, WrongNumberYesToAll);
    EXPECT_EQ(count(5), 0);   // the rest of the draw that was asked about is skipped
    EXPECT_EQ(count(7), 1);   // later wrong numbers are passed over silently

    ScriptedPrompt silent;   // no question on the next run either
    AnalyseDrawWindow(window(), false);
    EXPECT_EQ(count(5), 1);
    EXPECT_TRUE(silent.askedTexts().isEmpty());
}

TEST_F(WrongNumber, NoEndsTheHistogramStepButTheLaterStepsRun)
{
    openGame(small9(), 3);   // sorted: the wrong number ends its draw
    Chart1Series[0].Add(1, QStringLiteral("stale"), 0);
    Chart1Series[2].Add(1, QStringLiteral("stale"), 0);
    Chart1Series[3].Add(1, QStringLiteral("stale"), 0);
    const DrawWindow w = windowOf({{1, 2, 3}, {4, 5, 12}, {6, 7, 8}});
    for (int run = 0; run < 2; ++run) {   // No is asked again at the next run
        ScriptedPrompt prompt;
        prompt.expectAsk(QStringLiteral("Line #: 2"), mbNo);
        const AnalysisOutcome out = AnalyseDrawWindow(w, false);
        EXPECT_EQ(out.returnRecord, 1);
        EXPECT_EQ(WrongNumberAnswer, WrongNumberNo);
    }
    for (int s : {0, 2, 3})
        EXPECT_EQ(Chart1Series[size_t(s)].Count(), 0) << s;
    EXPECT_EQ(topEntries(TopHotList), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(topEntries(TopColdList), (std::vector<int>{0, 0, 0}));
    // Overdue still ran: 6 7 8 at 0, 4 5 at 1, 1 2 3 at 2, 9 never (3 draws).
    EXPECT_EQ(topEntries(TopDueList), (std::vector<int>{9, 1, 2}));
    EXPECT_GT(FrqGrid.RowCount(), 0);
}

TEST(DrawStatistics, AFailingStepIsLoggedAndTheNextStepRuns)
{
    LogCapture log;
    bool nextRan = false;
    GuardedStep(QStringLiteral("CreateOculoList"), [] { throw std::runtime_error("bad skip"); });
    GuardedStep(QStringLiteral("CreatePeriodicList"), [&] { nextRan = true; });
    EXPECT_TRUE(nextRan);
    ASSERT_FALSE(log.lines().isEmpty());
    EXPECT_EQ(log.lines().last(), QStringLiteral("CreateOculoList Error: bad skip"));
}
