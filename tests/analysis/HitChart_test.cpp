/*
 * Checks the bars HitsChart builds when a panel of chosen numbers is compared with the top lists.
 * A test opens a game, fills the global lists through setLists, calls HitsChart and then reads its
 * results from globals: Chart2Series 1 and 2, TopCommonList and TopGraphHits. This state outlives
 * a call, so a test resets or preloads what it is going to compare.
 */
#include "AnalysisFixtures.h"
#include "analysis/AnalysisRun.h"
#include "analysis/ChartSeries.h"
#include "analysis/HitChart.h"

#include <gtest/gtest.h>

using namespace AnalysisFixtures;

namespace {
// Top lists of three: Hot 1 2 3, OverDue 3 4 5, Cold 6 7 8, Per. Frequency 1 9 10, Per. Pattern 11, Predictions
// 1 3 12 (the empty mark of a game from `minValue`).
void setLists(int minValue)
{
    // One below the lowest number, so the mark cannot be mistaken for a playable one: 0 in a game
    // from 1, -1 in a game from 0.
    const int e = minValue - 1;
    TopMax = 3;
    TopHotList = {};
    // Writes from the front and leaves later entries alone; v must not be longer than the list.
    auto set = [](TopList& l, std::vector<int> v) { std::copy(v.begin(), v.end(), l.begin()); };
    set(TopHotList, {1, 2, 3});
    set(TopDueList, {3, 4, 5});
    set(TopColdList, {6, 7, 8});
    set(TopPerFreqList, {1, 9, 10});
    set(TopPerPatList, {11, e, e});
    set(TopPredList, {1, 3, 12});
}

// Flattens a series to one label=value/colour text per point, the colour as six hex digits, so a
// failed comparison shows the whole bar.
QStringList bars(const ChartSeries& s)
{
    QStringList out;
    for (const ChartPoint& p : s.points())
        out << QStringLiteral("%1=%2/%3").arg(p.label).arg(p.value).arg(p.colour, 6, 16, QLatin1Char('0'));
    return out;
}
}

// Panel 1 3 6 20 12: 1 in Hot, Frq, Pred (3 lists); 3 in Hot, Due, Pred (3); 6 in Cold; 20 in none;
// 12 only in Pred, so it is also in none of the five ranked lists.
TEST(HitChart, OneBarPerListCommonNumbersAndAccumulatedHits)
{
    openGame(lotto649());
    setLists(1);
    // HitsChart adds to these counters, so the exact totals below need a start from zero.
    TopGraphHits.fill(0);
    HitsChart(TSmallIntArray{1, 3, 6, 20, 12}, {}, false);

    // The values sum to 10 for five numbers, because a number counts once in each list holding it:
    // 1 and 3 three times, 6 and 20 once, 12 twice. Pattern holds just 11 and gets no bar.
    const QStringList expected{"1,3:Hot=2/ff0000",  "3:Due=1/ffff00",      "6:Cold=1/0000ff",
                               "1:P.Frq=1/c0c0c0",  "1,3,12:Pred=3/00ff00", "20,12:None=2/ffffff"};
    EXPECT_EQ(bars(Chart2Series[1]), expected);
    EXPECT_EQ(bars(Chart2Series[2]), expected);
    EXPECT_EQ(topEntries(TopCommonList), (std::vector<int>{1, 3, 0}));
    // GraphNames order: Hot, Cold, OverDue, Frq, Pat, Pred, none, common.
    EXPECT_EQ(TopGraphHits, (std::array<int, 8>{2, 1, 1, 1, 0, 3, 2, 2}));

    // The same panel again without a reset: each counter doubles, which shows that hits accumulate
    // over calls.
    HitsChart(TSmallIntArray{1, 3, 6, 20, 12}, {}, false);
    EXPECT_EQ(TopGraphHits, (std::array<int, 8>{4, 2, 2, 2, 0, 6, 4, 4}));
}

TEST(HitChart, WhichPanelNumbersCount)
{
    struct Case {
        const char* name;
        int selection;
        TSmallIntArray standard, variable;
        bool anyNumber;
        QStringList bars;   // "unchanged": the old bar stays
    };
    const QStringList unchanged{"old=1/000000"};
    const Case cases[] = {
        {"pick size equal to drawn: standard only", 6, {1}, {6}, false, {"1:Hot=1/ff0000", "1:P.Frq=1/c0c0c0",
                                                                          "1:Pred=1/00ff00"}},
        {"pick size below drawn: variable too", 5, {1}, {6}, false, {"1:Hot=1/ff0000", "6:Cold=1/0000ff",
                                                                       "1:P.Frq=1/c0c0c0", "1:Pred=1/00ff00"}},
        {"too many standard numbers change nothing", 6, {20, 21, 22, 23, 24, 25, 26}, {}, false, unchanged},
        {"any number lifts the limit", 6, {20, 21, 22, 23, 24, 25, 26}, {}, true,
         {"20,21,22,23,24,25,26:None=7/ffffff"}},
        {"no numbers clear the chart", 6, {}, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openGame({1, 49, 6, c.selection, 0, false, false, false});
        setLists(1);
        for (int s : {1, 2}) {
            // A known old bar tells a refused panel, which leaves it standing, from an empty one,
            // which removes it. Seven standard numbers exceed the six drawn and are refused unless
            // anyNumber is set.
            Chart2Series[size_t(s)].Clear();
            Chart2Series[size_t(s)].Add(1, QStringLiteral("old"), 0);
        }
        HitsChart(c.standard, c.variable, c.anyNumber);
        EXPECT_EQ(bars(Chart2Series[1]), c.bars);
        EXPECT_EQ(bars(Chart2Series[2]), c.bars);
    }
}

TEST(HitChart, ZeroIsNotCommonInAGameFromZero)
{
    openGame(small9From0());
    setLists(0);
    TopHotList[0] = 0;   // 0 stands in one list only
    HitsChart(TSmallIntArray{0, 2}, {}, false);
    // With the mark at -1, a 0 here would mean the number 0 was taken as common, though it stands
    // in one list.
    EXPECT_EQ(topEntries(TopCommonList), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(bars(Chart2Series[1]).first(), QStringLiteral("0,2:Hot=2/ff0000"));
}
