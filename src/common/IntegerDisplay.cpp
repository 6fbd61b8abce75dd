#include "common/IntegerDisplay.h"

#include "common/GameRecord.h"

QString IntegerDisplayText(const QString& digits)
{
    const bool negative = digits.startsWith('-');
    const QString body = negative ? digits.mid(1) : digits;
    if (ThousandSeparatorText.isEmpty() || body.size() <= 3)
        return digits;
    QString out;
    const int lead = body.size() % 3;
    for (int i = 0; i < body.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0)
            out += ThousandSeparatorText;
        out += body[i];
    }
    return negative ? QStringLiteral("-") + out : out;
}

QString IntegerDisplayText(qint64 value) { return IntegerDisplayText(QString::number(value)); }
