/*
 * Chooses the format string for draw dates, formats single dates with it and sets it on the date
 * column of the draws table. GetDrawDateFormat makes the string and the other two functions take
 * it as an argument, so callers compute it first. Nothing is kept between calls.
 */
#include "data/DrawDateFormat.h"

#include "data/table/Table.h"

namespace {
// Position of the first of the letters (either case); a large value when the format has none.
qsizetype firstOf(const QString& format, QChar letter)
{
    const qsizetype at = format.indexOf(letter, 0, Qt::CaseInsensitive);
    // A letter the format lacks thus sorts behind those it has, so a format without a year can
    // still count as day-month order.
    return at < 0 ? format.size() + 1 : at;
}
}

QString GetDrawDateFormat(bool monthNameFormat, const QString& gameDateFormat, const FormatSettings& fs)
{
    if (monthNameFormat)
        return gameDateFormat == QLatin1String("mm/dd/yy") ? QStringLiteral("dd-mmm-yy") : gameDateFormat;
    const QString system = fs.shortDateFormat;
    // "d/m/yyyy" has 8 characters and is returned unchanged; "dd/mm/yyyy" has 10 and ends up with
    // a two-digit year.
    if (system.size() < 10)
        return system;
    const qsizetype d = firstOf(system, QLatin1Char('d'));
    const qsizetype m = firstOf(system, QLatin1Char('m'));
    const qsizetype y = firstOf(system, QLatin1Char('y'));
    const QString sep(fs.dateSeparator);
    if (d < m && m < y)
        return QStringLiteral("dd") + sep + QStringLiteral("mm") + sep + QStringLiteral("yy");
    if (y < d && m < d && y < m)
        return QStringLiteral("yy") + sep + QStringLiteral("mm") + sep + QStringLiteral("dd");
    return QStringLiteral("mm") + sep + QStringLiteral("dd") + sep + QStringLiteral("yy");
}

QString FormatDrawDate(DateTime date, const QString& drawDateFormat, const FormatSettings& fs)
{
    return FormatDateTime(drawDateFormat, date, fs);
}

void SetDrawDateDisplayFormat(Table& draws, const QString& drawDateFormat)
{
    if (draws.Active() && draws.FieldCount() > 0)
        draws.Fields(0).SetDisplayFormat(drawDateFormat);
}
