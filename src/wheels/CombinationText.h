#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QStringView>

// A combination as a user writes it, numbers joined by commas ("3, 12,25"): every token read whole, so that a
// mistyped "123" is refused rather than read as 12. The list is ascending when `sorted` (repeated numbers kept,
// so that the caller sees them); "00" is 100 in games whose highest number is 100. Any token that is not a whole
// number (blanks around it allowed) leaves the list empty.
TSmallIntArray ParseCombinationText(QStringView text, bool sorted, const GameShape& shape);

// True when a number occurs twice in the list.
bool HasRepeatedNumber(const TSmallIntArray& list);
