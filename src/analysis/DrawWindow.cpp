#include "analysis/DrawWindow.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"

AnalysisDraw ReadAnalysisDraw(const QString& dateText, const QString& drawText, const QString& bonusText)
{
    AnalysisDraw d;
    d.dateText = dateText;
    d.numbers = ParseNumberList(drawText);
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
