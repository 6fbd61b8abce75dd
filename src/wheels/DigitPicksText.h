#pragma once
#include "common/NumberList.h"

#include <QString>

// A digit game keeps the panel's numbers as column numbers ("1,25"): its digits alone would lose the column of
// every variable digit and of a standard digit after a column left empty.
QString StoredDigitPicksText(const TSmallIntArray& columnNumbers);
// The kept standard numbers as a digit panel takes them: one entry per column, -1 where a column holds none
// (`lowest`: the game's lowest number). Digits in column order, as earlier editions kept them, stay as they are.
TSmallIntArray DigitStandardPicks(const TSmallIntArray& kept, int lowest);
