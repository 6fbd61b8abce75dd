/*
 * Turns typed values and search text into filter expressions, as plain strings. Apart from a bare
 * NULL, values leave here as single-quoted literals with inner quotes doubled, whether typed in
 * the builder, taken over from a double-quoted literal or made from the picker's search text. The
 * picker's date search holds the real decisions: it judges by length whether a text is a day and
 * month or a whole date. A text it cannot read gives an empty expression, not an error.
 */
#include "data/FilterBuilder.h"

#include "common/DateTime.h"

namespace {

QString quoted(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// The format with its year tokens and the separators they leave at either end taken out, date part only:
// what a day-and-month text is read by.
QString dayMonthFormat(const QString& format)
{
    // For example "yyyy-mm-dd" becomes "-mm-dd" and then "mm-dd", while "dd/yyyy/mm" becomes
    // "dd//mm" and then "dd/mm".
    QString date = format.section(QLatin1Char(' '), 0, 0);
    date.remove(QLatin1Char('y'), Qt::CaseInsensitive);
    auto isToken = [](QChar c) { return c.toLower() == QLatin1Char('d') || c.toLower() == QLatin1Char('m'); };
    while (!date.isEmpty() && !isToken(date.front()))
        date.remove(0, 1);
    while (!date.isEmpty() && !isToken(date.back()))
        date.chop(1);
    // Two separators where the year stood in the middle.
    for (int i = 1; i < date.size(); ++i)
        if (!isToken(date[i]) && !isToken(date[i - 1]))
            date.remove(i--, 1);
    return date;
}

}   // namespace

QString FilterValueLiteral(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return trimmed;
    // The typed text is quoted, not the trimmed one, so spaces around a value stay part of it.
    return quoted(typed);
}

QString BuildFilterExpression(const QString& field, const QString& operand, const QString& typed,
                              bool parenthesised)
{
    const QString e = field + QLatin1Char(' ') + operand + QLatin1Char(' ') + FilterValueLiteral(typed);
    return parenthesised ? QStringLiteral("( ") + e + QStringLiteral(" )") : e;
}

QString SingleQuoteLiterals(const QString& expression)
{
    QString out;
    out.reserve(expression.size() + 8);
    const qsizetype n = expression.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = expression[i];
        if (c == QLatin1Char('\'')) {
            // A single-quoted literal is copied whole, whatever it holds.
            qsizetype j = i + 1;
            while (j < n) {
                if (expression[j] == QLatin1Char('\'')) {
                    // A doubled quote belongs to the value, so the scan steps over both; stopping
                    // at the first would cut the literal in two.
                    if (j + 1 < n && expression[j + 1] == QLatin1Char('\'')) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            out += expression.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('"')) {
            QString value;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                if (expression[j] == QLatin1Char('"')) {
                    if (j + 1 < n && expression[j + 1] == QLatin1Char('"')) {
                        value += QLatin1Char('"');
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += expression[j++];
            }
            if (!closed) {   // left for the parser to refuse
                out += expression.mid(i);
                break;
            }
            // The value was collected with its doubled double quotes made single, so only single
            // quotes need doubling now: "it's" comes out as 'it''s'.
            out += quoted(value);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QStringList& FilterHistory()
{
    static QStringList history;
    return history;
}

void AddToFilterHistory(QStringList& history, const QString& expression)
{
    if (!history.contains(expression))
        history.append(expression);
}

int DateTextLengthLimit(const QString& format)
{
    const QString f = format.toUpper();
    // Worked through: "dd/mm/yyyy" has m=4, d=1, y=7 and gives its length, 10; "mm/dd/yyyy" has
    // m=1, d=4, y=7 and gives 8; "yyyy-mm-dd" has m=6, d=9, y=1 and gives 2.
    const int m = int(f.indexOf(QLatin1Char('M'))) + 1;
    const int d = int(f.indexOf(QLatin1Char('D'))) + 1;
    const int y = int(f.indexOf(QLatin1Char('Y'))) + 1;
    if (m >= d)
        return int(format.size());
    if (d >= y && y < m)
        return 2;
    return 8;
}

QString PickerSearchExpression(PickFieldKind kind, const QString& field, const QString& text, const QString& format)
{
    if (text.isEmpty())
        return QString();
    switch (kind) {
    case PickFieldKind::Text:
        return field + QStringLiteral(" = ") + quoted(text + QLatin1Char('*'));
    case PickFieldKind::Binary:
        return QString();
    case PickFieldKind::Other:
        return field + QStringLiteral(" >= ") + quoted(text);
    case PickFieldKind::DateTime:
        break;
    }
    QString t = text.trimmed();
    // The search runs on half-typed text, so one trailing separator is dropped: "25/12/" is read
    // as "25/12", and a lone "/" leaves nothing to search for.
    if (t.endsWith(QLatin1Char('-')) || t.endsWith(QLatin1Char('/')) || t.endsWith(QLatin1Char(':')))
        t.chop(1);
    if (t.isEmpty())
        return QString();
    const FormatSettings& fs = DefaultFormatSettings();
    const QString f = format.isEmpty() ? fs.shortDateFormat + QLatin1Char(' ') + fs.longTimeFormat : format;
    DateTime value;
    try {
        // A text below the limit is read as day and month, and whatever year the reading gave is
        // replaced by 1900. A day that 1900 lacks, 29 February, gives no filter.
        if (t.size() < DateTextLengthLimit(f)) {
            if (!ReadWholeDateTimeByFormat(dayMonthFormat(f), t, value, fs))
                return QString();
            int year = 0, month = 0, day = 0;
            value.decode(year, month, day);
            const auto in1900 = DateTime::tryEncode(1900, month, day);
            if (!in1900)
                return QString();
            value = *in1900;
        } else if (!ReadWholeDateTimeByFormat(f, t, value, fs)) {
            return QString();
        }
    } catch (const DateConvertError&) {
        return QString();
    }
    // The date is written back in the format it was read by, so a half-typed text still ends up as
    // a complete literal.
    return field + QStringLiteral(" >= ") + quoted(FormatDateTime(f, value, fs));
}
