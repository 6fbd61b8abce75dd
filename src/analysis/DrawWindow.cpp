#include "analysis/DrawWindow.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"

AnalysisDraw ReadAnalysisDraw(const QString& dateText, const QString& drawText, const QString& bonusText)
{
    // Built in place: a window holds thousands of draws, and assigning each part again costs as much as reading it.
    AnalysisDraw d{dateText, ParseNumberList(drawText), {}};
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
