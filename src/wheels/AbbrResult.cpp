/*
 * Builds the status text for an ended search: the size of the complete or partial system and,
 * unless G equals r, the number of rows accepted; too few numbers give no text.
 */
#include "wheels/AbbrResult.h"

#include "common/IntegerDisplay.h"

ShowAbbrResult ShowAbbrResult::of(bool tooFewNumbers, int f, int r, int G, const QString& totalDigits,
                                  qint64 accepted)
{
    ShowAbbrResult result;
    if (tooFewNumbers)
        return result;
    result.shown = true;
    result.Panel1 = IntegerDisplayText(totalDigits)
                    + (f == 0 ? QStringLiteral(" Complete combinations") : QStringLiteral(" Partial combinations"));
    if (G != r)
        result.Panel1 += QStringLiteral(" - ") + IntegerDisplayText(accepted) + QStringLiteral(" Abbreviated combinations");
    return result;
}
