#pragma once
#include "common/NumberList.h"

// The hit chart of the main panel's numbers against the top lists (performance chart series 1 and 2): one bar
// per list that holds some of them, the panel numbers standing in two or more lists into TopCommonList, and
// the counts added to TopGraphHits. `anyNumber` is "&Any Number in Hit Chart".
void HitsChart(const TSmallIntArray& standard, const TSmallIntArray& variable, bool anyNumber);
