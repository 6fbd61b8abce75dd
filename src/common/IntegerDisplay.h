#pragma once
#include <QString>
#include <QtGlobal>

// A count as the windows show it (IntegerDisplayFormat): digits grouped by three with the locale's thousands
// separator, no decimals; 0 is shown as "0".
QString IntegerDisplayText(qint64 value);
// The same for a count given as its decimal digits (counts beyond 64 bits).
QString IntegerDisplayText(const QString& digits);
// The same with the separator given: for a worker, which reads none of the program-wide texts.
QString IntegerDisplayText(const QString& digits, const QString& thousandSeparator);
