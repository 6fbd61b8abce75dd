/*
 * Sums up a panel's picks as text and tests whether their counts suit the game.
 */
#include "mainwindow/performance/PanelSummary.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"

QString PicksSumText(const QString& heading, const TSmallIntArray& picks)
{
    const int odd = CountOddNumbers(picks);
    return heading + QStringLiteral(" - (Sum: %1), (%2 odd / %3 even)")
                         .arg(SumOfNumbers(picks))
                         .arg(odd)
                         .arg(picks.Count() - odd);
}

bool PicksFormOneDraw(const TGame& game, int standardCount, int variableCount)
{
    const int r = game.Selection;
    const int drawn = game.NumsDrawn;
    // Without bonus numbers the variable count is ignored here.
    if (r == drawn && standardCount == r)
        return game.Bonus <= 0 || variableCount == game.Bonus;
    // Selection 4 with 6 drawn needs 4 standard and 2 variable picks. A Selection above the
    // numbers drawn fails.
    return r < drawn && standardCount == r && variableCount == drawn - r;
}

bool HitsChartFits(const TGame& game, int variableCount)
{
    const int r = game.Selection;
    const int drawn = game.NumsDrawn;
    return r == drawn || (r < drawn && variableCount <= drawn - r);
}
