/*
 * Turns result lines into coloured chart bars, and converts between a set size and the field name
 * or title that carries it.
 */
#include "analysis/TopSetsChart.h"

#include "analysis/TopSets.h"

unsigned SetsBarColour(const QString& setText)
{
    if (setText.size() == 5)
        return ChartColour::PairBar;
    if (setText.size() == 8)
        return ChartColour::clOlive;
    return ChartColour::clGray;
}

ChartSeries SetsChartBars(const QStringList& lines)
{
    ChartSeries bars;
    for (const QString& line : lines) {
        QString set;
        int count = 0;
        if (SplitTopSetsLine(line, set, count))
            bars.Add(count, set, SetsBarColour(set));
    }
    return bars;
}

int SetsChartK(const QString& fieldName)
{
    // "TOP SETS OF 7" ends in a space and 7, and the space is dropped; "TOP SETS OF 12" keeps both
    // digits and gives 12.
    QString tail = fieldName.right(2);
    if (!tail.isEmpty() && !tail[0].isDigit())
        tail = tail.mid(1);
    bool ok = false;
    const int k = tail.toInt(&ok);
    return ok ? k : 0;
}

QString SetsChartTitle(int bars, int k)
{
    return QStringLiteral("Top %1 Number Sets Drawn - (Sets of %2)").arg(bars).arg(k);
}

QString TopSetsFieldName(int k) { return QStringLiteral("TOP SETS OF %1").arg(k); }
