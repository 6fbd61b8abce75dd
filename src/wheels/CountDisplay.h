#pragma once
#include <QString>
#include <QtGlobal>

// A count as the windows show it (IntegerDisplayFormat): digits grouped by three with the locale's thousands
// separator, no decimals; 0 is shown as "0".
QString IntegerDisplayText(qint64 value);
// The same for a count given as its decimal digits (counts beyond 64 bits).
QString IntegerDisplayText(const QString& digits);

// The label of a complete/partial system over f standard and n variable numbers for pick size r:
// C(n, r - f), or 0 when f + n < r, followed by " Combinations".
QString CombinationsLabelText(int standardCount, int variableCount, int pickSize);
