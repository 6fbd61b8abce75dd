#include "analysis/DrawWindow.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"

AnalysisDraw ReadAnalysisDraw(const QString& dateText, const QString& drawText, const QString& bonusText)
{
    // The copy of the date takes a reference to its text, whose count is mostly not in the cache: fetched while
    // the numbers are read.
    if (const auto* shared = dateText.data_ptr().d)
        __builtin_prefetch(shared, 1);
    TSmallIntArray numbers = ParseNumberList(drawText);
    // Built in place: a window holds thousands of draws, and assigning each part again costs as much as reading it.
    AnalysisDraw d{dateText, std::move(numbers), {}};
    if (!CurrentGame.IsP34Type && !bonusText.isEmpty())
        d.bonus = ParseNumberList(bonusText);
    return d;
}

TSmallIntArray AnalysisNumbers(const AnalysisDraw& draw, bool withBonus)
{
    if (!withBonus || draw.bonus.IsEmpty())
        return draw.numbers;
    TSmallIntArray joined = draw.numbers;
    for (int v : draw.bonus)
        joined.Add(v);
    return joined;
}
