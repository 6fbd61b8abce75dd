/*
 * Builds the label from a big-integer count turned into decimal text, so a count beyond 64 bits
 * still shows.
 */
#include "wheels/CountDisplay.h"

#include "common/Combinatorics.h"

QString CombinationsLabelText(int standardCount, int variableCount, int pickSize)
{
    QString count = QStringLiteral("0");
    if (standardCount + variableCount >= pickSize)
        count = QString::fromStdString(BigCombinationCount(variableCount, pickSize - standardCount).get_str());
    return IntegerDisplayText(count) + QStringLiteral(" Combinations");
}
