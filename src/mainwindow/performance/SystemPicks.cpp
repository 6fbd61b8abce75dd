#include "mainwindow/performance/SystemPicks.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/Random.h"

#include <algorithm>

namespace {
int minimumVariableCount(int pickSize) { return pickSize + pickSize / 2; }
}

bool RandomSystemPicks(int pickSize, int lowest, int highest, SystemPicks& picks, int maxTries)
{
    picks = {};
    const TSmallIntArray standard = RandomDistinctNumbers(RandomBelow(pickSize - 1), lowest, highest);
    const int need = minimumVariableCount(pickSize);
    int v = -1;
    for (int tries = 0; tries < maxTries && v < 0; ++tries) {
        const int drawn = RandomBelow(highest + 1 - lowest / 2);
        if (drawn >= need)
            v = drawn;
    }
    if (v < 0)
        return false;
    picks.standard = standard;
    picks.variable = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
    for (int n : RandomDistinctNumbers(v, lowest, highest))
        if (!standard.Contains(n))
            picks.variable.Add(n);
    return true;
}

QString RandomSystemTooSmallText(int pickSize)
{
    return QStringLiteral("This game has too few numbers for a random system: it needs at least %1 variable "
                          "numbers besides the standard ones.")
        .arg(minimumVariableCount(pickSize));
}

DrawPanelTransfer DrawPanelPicks(const TGame& game, const TSmallIntArray& standard, const TSmallIntArray& variable)
{
    DrawPanelTransfer t;
    if (game.Selection < game.NumsDrawn) {
        t.standard = JoinNumberArrays(&standard, &variable);
    } else {
        t.standard = standard;
        if (game.Bonus > 0) {
            t.variable = variable;
            t.setVariable = true;
        }
    }
    return t;
}

QString StoredDigitPicksText(const TSmallIntArray& columnNumbers)
{
    QStringList texts;
    for (int v : columnNumbers)
        texts << QString::number(v);
    return texts.join(QLatin1Char(','));
}

TSmallIntArray DigitStandardPicks(const TSmallIntArray& kept, int lowest)
{
    // Column numbers lie in different columns; digits in column order all lie in the first.
    QList<int> columns;
    for (int v : kept) {
        const int column = (v - lowest) / 10;
        if (v < lowest || columns.contains(column))
            return kept;
        columns << column;
    }
    TSmallIntArray picks;
    for (int c = 0; c <= (columns.isEmpty() ? -1 : *std::max_element(columns.begin(), columns.end())); ++c) {
        const qsizetype at = columns.indexOf(c);
        picks.Add(at < 0 ? -1 : kept[int(at)]);
    }
    return picks;
}
