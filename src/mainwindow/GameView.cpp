/*
 * Derives caption, group count, bonus field name and message text from plain values, without
 * touching any window.
 */
#include "mainwindow/GameView.h"

#include <algorithm>

QString MainWindowCaption(const QString& gameName) { return QStringLiteral("Dravik Ternis v4.05 - ") + gameName; }

int GroupCountForGame(int groupCount, int maxNumber, int selection, bool digitGame)
{
    if (digitGame)
        return std::max(1, selection);
    // With 49 numbers a count of 30 drops to 24: 49/25 is 1.96, 49/24 about 2.04.
    while (groupCount > 1 && double(maxNumber) / groupCount < 2.0)
        --groupCount;
    return std::max(1, groupCount);
}

QString BonusFieldNameFor(int bonusCount)
{
    if (bonusCount <= 0)
        return {};
    return bonusCount == 1 ? QStringLiteral("B") : QStringLiteral("B1");
}

QString GameNotFoundText(const QString& gameName)
{
    return QStringLiteral("Game \"") + gameName + QStringLiteral("\" not Found ! ");
}
