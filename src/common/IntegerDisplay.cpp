/*
 * Groups digits as text, so their number is not bound by an integer type; the shorter overloads
 * pass their value on to the longest.
 */
#include "common/IntegerDisplay.h"

#include "common/GameRecord.h"

QString IntegerDisplayText(const QString& digits, const QString& thousandSeparator)
{
    const bool negative = digits.startsWith('-');
    const QString body = negative ? digits.mid(1) : digits;
    if (thousandSeparator.isEmpty() || body.size() <= 3)
        return digits;
    QString out;
    // Digits before the first full group: 1234567 has 7, so lead is 1 and separators go before
    // indexes 1 and 4, giving 1,234,567.
    const int lead = int(body.size() % 3);
    for (int i = 0; i < body.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0)
            out += thousandSeparator;
        out += body[i];
    }
    return negative ? QStringLiteral("-") + out : out;
}

QString IntegerDisplayText(const QString& digits) { return IntegerDisplayText(digits, ThousandSeparatorText); }

QString IntegerDisplayText(qint64 value) { return IntegerDisplayText(QString::number(value)); }
