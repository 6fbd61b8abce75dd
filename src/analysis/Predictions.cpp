/*
 * Turns the finished top lists into scores, predictions and suggested numbers. MustPlayNumbers
 * first raises the scores by each number's weight, then ranks them into TopPredList, and from both
 * builds the core, the common numbers and the full priority list. The hot, cold, due and periodic
 * lists must therefore be filled before it runs. The no-list counts grow with each run and are
 * read back through NoGraphCountOf.
 */
#include "analysis/Predictions.h"

#include "analysis/ChartSeries.h"
#include "analysis/TopRanking.h"
#include "common/NumbersText.h"

#include <algorithm>
#include <array>

namespace {
void addUnique(TSmallIntArray& list, int v)
{
    if (!list.Contains(v))
        list.Add(v);
}

bool isFreeNumber(int v, const TSmallIntArray& a, const TSmallIntArray& b)
{
    return IsListNumber(v) && !a.Contains(v) && !b.Contains(v);
}

int entry(const TopList& list, int k) { return list[static_cast<size_t>(k)]; }

// The old list is destroyed, so pointers or references to it do not survive the call. Passing by
// value lets the caller keep its list or move it in.
void replaceList(std::unique_ptr<TSmallIntArray>& list, TSmallIntArray numbers)
{
    list = std::make_unique<TSmallIntArray>(std::move(numbers));
}
}

// Adds up the lists the number stands in, from 0 for none to 15 for all five. Different mixes can
// weigh the same: 5 is frequency alone or hot plus due. TopPredList is left out, as it is ranked
// from scores that already contain these weights.
int NumberWeight(int number)
{
    int w = 0;
    if (InTopList(TopHotList, number))
        w += 2;
    if (InTopList(TopColdList, number))
        w += 1;
    if (InTopList(TopDueList, number))
        w += 3;
    if (InTopList(TopPerFreqList, number))
        w += 5;
    if (InTopList(TopPerPatList, number))
        w += 4;
    return w;
}

// Slot 0 belongs to the game's lowest number; -1 marks a number without a slot.
int NoGraphIndex(int number)
{
    const int i = number - CurrentGame.MinValue;
    return (i >= 0 && i < static_cast<int>(NoGraphCounts.size())) ? i : -1;
}

int NoGraphCountOf(int number)
{
    const int i = NoGraphIndex(number);
    return i < 0 ? 0 : NoGraphCounts[static_cast<size_t>(i)];
}

// Every number is followed by a comma, the last one too, as in "3,17,".
QString NoGraphNumbersText()
{
    QString text;
    for (int n = std::max(CurrentGame.MinValue, 0); n <= std::min(CurrentGame.MaxNumber, 100); ++n)
        if (NoGraphCountOf(n) > 0)
            text += QString::number(n) + QLatin1Char(',');
    return text;
}

void MustPlayNumbers(AnalysisRun& run)
{
    const int topMax = UsedTopMax();
    const int selection = CurrentGame.Selection;

    // Weights; numbers in no ranked list are counted apart.
    std::array<int, 16> byWeight;
    // One slot for each weight 0 to 15, with -1 for a weight no number has.
    byWeight.fill(-1);
    TSmallIntArray weighted = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
    TSmallIntArray noList;
    for (int b = run.Low; b <= run.High; ++b) {
        const int w = NumberWeight(b);
        if (w == 0) {
            RaiseScore(b, StatisticalPercent[6] + ExtraPercent[6]);
            noList.Add(b);
            const int i = NoGraphIndex(b);
            if (i >= 0)
                ++NoGraphCounts[static_cast<size_t>(i)];
        } else if (w >= 2) {
            // Weight 1, cold alone, gets no raise in either branch. Weight 5 gets twice
            // StatisticalPercent[7].
            RaiseScore(b, w * StatisticalPercent[7] / 2.5);
            // A later number of the same weight replaces the earlier one, so the highest number
            // stays; weighted keeps them all.
            byWeight[static_cast<size_t>(w)] = b;
            weighted.Add(b);
        }
    }

    // Top Predictions.
    ChartSeries& series = Chart1Series[7];
    series.Clear();
    // Ranking has to wait until the loop above has raised all the scores.
    const auto predictions = RankLargestAboveZero(run, NumberScores);
    for (size_t k = 0; k < predictions.size(); ++k) {
        const int n = predictions[k];
        series.Add(NumberScores[static_cast<size_t>(n)], NumberLabel(n), ChartColour::clLime);
        TopPredList[k] = n;
    }

    // The core: the heaviest numbers (it may end one above half the pick size), then the best predictions.
    TSmallIntArray core;
    const int half = selection / 2;
    for (int w = 15; w >= 2; --w) {
        // Tested before adding, so with a pick size of 6 (half 3) the core can reach 4 numbers.
        if (core.Count() > half || selection <= 1)
            break;
        if (byWeight[static_cast<size_t>(w)] >= 0)
            core.Add(byWeight[static_cast<size_t>(w)]);
    }
    // Runs only when the weights left the core short of half.
    for (int k = 0; core.Count() < half && k < topMax; ++k) {
        const int p = entry(TopPredList, k);
        if (IsListNumber(p) && !core.Contains(p))
            core.Add(p);
    }
    replaceList(VornCoreNumbers, core);

    // The common numbers: weighted, not in the core, ascending.
    TSmallIntArray common;
    for (int v : weighted)
        if (!core.Contains(v))
            common.Add(v);

    // Fitting to the pick size.
    if (core.Count() + common.Count() <= selection) {
        for (int k = 0; k < topMax && common.Count() <= selection; ++k) {
            const int p = entry(TopPredList, k);
            if (isFreeNumber(p, core, common))
                common.Add(p);
        }
        if (common.Count() <= selection && topMax > 0) {
            const int d = entry(TopDueList, 0);
            if (isFreeNumber(d, core, common))
                common.Add(d);
        }
    } else if (selection < CurrentGame.NumsDrawn && core.Count() + common.Count() > CurrentGame.NumsDrawn) {
        // Common is ascending at this point, so the highest numbers go first. The lower bound of 0
        // stops the loop at an empty list.
        while (common.Count() > std::max(selection, 0))
            common.Delete(common.Count() - 1);
    }
    replaceList(VornCommonNumbers, common);

    // All suggested numbers in priority order; the lowest no-list number is never taken.
    TSmallIntArray all;
    for (int v : core)
        all.Add(v);
    for (int v : common)
        addUnique(all, v);
    for (int k = 1; k <= topMax; ++k) {
        const int i = k - 1;
        // Each round takes the next rank of every list, pattern first and prediction last,
        // followed by one no-list number; addUnique keeps a number at its earliest place.
        for (int v : {entry(TopPerPatList, i), entry(TopPerFreqList, i), entry(TopDueList, i), entry(TopPredList, i)})
            if (IsListNumber(v))
                addUnique(all, v);
        if (k < noList.Count())
            addUnique(all, noList[k]);
    }
    replaceList(VornNumbers, std::move(all));
}
