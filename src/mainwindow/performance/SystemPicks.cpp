#include "mainwindow/performance/SystemPicks.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/Random.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"

#include <algorithm>

namespace {
int minimumVariableCount(int pickSize) { return pickSize + pickSize / 2; }

TSmallIntArray pickList(bool unsorted)
{
    return unsorted ? TSmallIntArray() : TSmallIntArray::sortedList(TDuplicates::dupIgnore);
}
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

VornChoice ReadVornChoice(const RegSettings& reg, const TGame& game, int commonCount)
{
    const RegSettings::Section section = GameSection(game.GameName);
    const int r = game.Selection;
    VornChoice c;
    c.useDefault = reg.ReadBool(section, QStringLiteral("DefaultSys"), true);
    c.standardCount = std::clamp(reg.ReadInteger(section, QStringLiteral("StandardSys"), r / 2), 0,
                                 std::max(0, r - 1));
    c.variableCount = std::clamp(reg.ReadInteger(section, QStringLiteral("VariableSys"), commonCount), 0,
                                 std::max(0, game.MaxNumber - r));
    return c;
}

SystemPicks VornSystemPicks(const VornChoice& choice, const TSmallIntArray* vorn, const TSmallIntArray* core,
                            const TSmallIntArray* common, bool unsorted)
{
    SystemPicks picks;
    if (choice.useDefault) {
        if (core)
            picks.standard = *core;
        if (common)
            picks.variable = *common;
        return picks;
    }
    picks.standard = pickList(unsorted);
    picks.variable = pickList(unsorted);
    const int available = vorn ? vorn->Count() : 0;
    const int taken = std::min(std::max(choice.standardCount, 0), available);
    for (int i = 0; i < taken; ++i)
        picks.standard.Add((*vorn)[i]);
    const int end = std::min(taken + std::max(choice.variableCount, 0), available);
    for (int i = taken; i < end; ++i)
        picks.variable.Add((*vorn)[i]);
    return picks;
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
