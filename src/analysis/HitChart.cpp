/*
 * Sorts the panel's numbers into one bucket per top list, then turns the buckets into chart bars,
 * running totals and the list of common numbers. The table of lists is indexed by the enum, so the
 * two must keep the same order. TopGraphHits is added to and not reset here, so every call that
 * gets past the early returns counts its panel again.
 */
#include "analysis/HitChart.h"

#include "analysis/AnalysisRun.h"
#include "analysis/ChartSeries.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"

#include <algorithm>
#include <array>

namespace {
// The hit lists in bar order, with their tags, colours and TopGraphHits slots.
enum HitList { Hot, Due, Cold, PerFreq, PerPat, Pred, None, HitListCount };

struct HitListInfo {
    const TopList* list;
    const char* tag;
    unsigned colour;
    int graph;   // GraphNames index
};

const std::array<HitListInfo, HitListCount>& hitLists()
{
    // The graph slot does not follow the row: Due is row 1 but slot 2, Cold is row 2 but slot 1.
    static const std::array<HitListInfo, HitListCount> lists = {{
        {&TopHotList, ":Hot", ChartColour::clRed, 0},
        {&TopDueList, ":Due", ChartColour::clYellow, 2},
        {&TopColdList, ":Cold", ChartColour::clBlue, 1},
        {&TopPerFreqList, ":P.Frq", ChartColour::clSilver, 3},
        {&TopPerPatList, ":P.Pat", ChartColour::clFuchsia, 4},
        {&TopPredList, ":Pred", ChartColour::clLime, 5},
        {nullptr, ":None", ChartColour::clWhite, 6},
    }};
    return lists;
}
}

void HitsChart(const TSmallIntArray& standard, const TSmallIntArray& variable, bool anyNumber)
{
    // The empty mark, not 0: in a game from 0 the number 0 is a number.
    ClearTopList(TopCommonList);

    const int limit = CurrentGame.NumsDrawn + CurrentGame.Bonus;
    const TSmallIntArray panel =
        (anyNumber || CurrentGame.Selection < limit) ? JoinNumberArrays(&standard, &variable) : standard;
    if (panel.IsEmpty()) {
        Chart2Series[1].Clear();
        Chart2Series[2].Clear();
        return;
    }
    // The bars of the previous chart stay in place here, while TopCommonList has already been
    // cleared.
    if (panel.Count() > limit && !anyNumber)
        return;

    const auto& lists = hitLists();
    std::array<TSmallIntArray, HitListCount> hits;
    TSmallIntArray common = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
    for (int n : panel) {
        int listCount = 0;
        // The loop ends before None, whose list pointer is null.
        for (int l = 0; l < None; ++l) {
            if (InTopList(*lists[static_cast<size_t>(l)].list, n)) {
                hits[static_cast<size_t>(l)].Add(n);
                ++listCount;
            }
        }
        // TopPredList is left out of this test, so a number found only there lands under both
        // :Pred and :None.
        const bool ranked = InTopList(TopHotList, n) || InTopList(TopColdList, n) || InTopList(TopDueList, n) ||
                            InTopList(TopPerFreqList, n) || InTopList(TopPerPatList, n);
        if (!ranked)
            hits[None].Add(n);
        // Predictions count here as well: a number in Hot and Pred is common.
        if (listCount >= 2)
            common.Add(n);
    }

    for (int s : {1, 2})
        Chart2Series[static_cast<size_t>(s)].Clear();
    for (int l = 0; l < HitListCount; ++l) {
        const TSmallIntArray& h = hits[static_cast<size_t>(l)];
        TopGraphHits[static_cast<size_t>(lists[static_cast<size_t>(l)].graph)] += h.Count();
        if (h.IsEmpty())
            continue;
        QStringList numbers;
        for (int n : h)
            numbers << QString::number(n);
        const QString label = numbers.join(',') + QLatin1String(lists[static_cast<size_t>(l)].tag);
        for (int s : {1, 2})
            Chart2Series[static_cast<size_t>(s)].Add(h.Count(), label, lists[static_cast<size_t>(l)].colour);
    }

    // TopCommonList takes the lowest TopListSize numbers, because common is sorted; the total in
    // slot 7 still counts them all.
    const int commonCount = std::min(common.Count(), TopListSize);
    for (int i = 0; i < commonCount; ++i)
        TopCommonList[static_cast<size_t>(i)] = common[i];
    TopGraphHits[7] += common.Count();
}
