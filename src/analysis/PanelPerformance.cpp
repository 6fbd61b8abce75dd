/*
 * Counts how many panel numbers each draw or combination holds and charts how often each hit count
 * occurs. Both functions tally into an array with one slot per bar and then refill their series
 * from bar 0 up, so the bars add up to the number of rows examined. The first always writes to
 * Chart2Series[0], the second to the series it is given.
 */
#include "analysis/PanelPerformance.h"

#include "analysis/AnalysisRun.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"

#include <algorithm>

namespace {
// Never negative, so the tally arrays have at least the slot for 0 hits. 6 numbers with 1 bonus
// give 7, or 6 when the bonus is a Powerball-style one.
int withBonusSlots(int t) { return std::max(t + (CurrentGame.BonusIsPB ? 0 : CurrentGame.Bonus), 0); }
}

void CheckPanelPerformance(const TSmallIntArray& panelNumbers, const DrawWindow& window)
{
    const int top = withBonusSlots(CurrentGame.NumsDrawn);
    const bool withBonus = AnalysisIncludesBonus && !CurrentGame.BonusIsPB;
    std::vector<int> counts(static_cast<size_t>(top) + 1, 0);
    for (size_t i = 0; i < window.size(); ++i) {
        const int hits = CountCommonNumbers(panelNumbers, window.NumberList(i, withBonus));
        // The cap keeps the index inside counts, whose last slot is top.
        ++counts[static_cast<size_t>(std::min(hits, top))];
    }
    ChartSeries& series = Chart2Series[0];
    series.Clear();
    for (int i = 0; i <= top; ++i)
        series.Add(counts[static_cast<size_t>(i)], NumberLabel(i), ChartColour::clYellow);
}

void PerformanceAgainstCombinations(const TSmallIntArray& panelNumbers,
                                    const std::vector<TSmallIntArray>& combinations, ChartSeries& series)
{
    const int top = withBonusSlots(CurrentGame.Selection);
    std::vector<int> counts(static_cast<size_t>(top) + 1, 0);
    for (const TSmallIntArray& c : combinations)
        ++counts[static_cast<size_t>(std::min(CountCommonNumbers(panelNumbers, c), top))];
    series.Clear();
    for (int i = 0; i <= top; ++i)
        series.Add(counts[static_cast<size_t>(i)], QString::number(i), ChartColour::clYellow);
}
