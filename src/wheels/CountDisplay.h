#pragma once
#include "common/IntegerDisplay.h"

#include <QString>

// The label of a complete/partial system over f standard and n variable numbers for pick size r:
// C(n, r - f), or 0 when f + n < r, followed by " Combinations".
QString CombinationsLabelText(int standardCount, int variableCount, int pickSize);
