/*
 * Writes column numbers as comma-separated text, and spreads kept standard numbers to one entry
 * per column or returns them unchanged.
 */
#include "wheels/DigitPicksText.h"

#include <QList>
#include <QStringList>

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
    // With lowest 0, kept 3 and 25 lie in columns 0 and 2, giving 3, -1, 25; an empty list stays
    // empty.
    TSmallIntArray picks;
    for (int c = 0; c <= (columns.isEmpty() ? -1 : *std::max_element(columns.begin(), columns.end())); ++c) {
        const qsizetype at = columns.indexOf(c);
        picks.Add(at < 0 ? -1 : kept[int(at)]);
    }
    return picks;
}
