/*
 * Scans a format in runs of one repeated letter and notes whether day, month and year appear.
 */
#include "common/DateFormatParts.h"

bool DateFormatShowsDayMonthYear(const QString& format)
{
    bool day = false, month = false, year = false;
    QChar previous;   // the letter of the run before, quoted text and separators aside
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i].toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Without a closing quote the rest of the format counts as quoted.
            const qsizetype close = format.indexOf(format[i], i + 1);
            i = close < 0 ? format.size() : close + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c)
            ++run;
        if (c == QLatin1Char('d') && run <= 2)
            day = true;
        else if (c == QLatin1Char('m') && run <= 4 && previous != QLatin1Char('h'))
            month = true;
        else if (c == QLatin1Char('y') && (run == 2 || run == 4))
            year = true;
        // Separators leave the last letter in place, so in "hh:mm" the "mm" still follows an hour
        // and is not taken for a month.
        if (c.isLetter())
            previous = c;
        i += run;
    }
    return day && month && year;
}
