#pragma once
#include "common/NumberList.h"

#include <QString>

#include "wheels/RandomSystem.h"
#include "wheels/VornSystem.h"

struct TGame;

// --- Transfer to the draw entry ------------------------------------------------------------------------------------

// What the draw-entry panel takes from the Performance panel: with a pick size below the numbers drawn every
// number as a standard pick; otherwise the standard picks, and in a game with bonus numbers the variable picks
// too. `setVariable` says whether the variable picks are to be replaced.
struct DrawPanelTransfer {
    TSmallIntArray standard;
    TSmallIntArray variable;
    bool setVariable = false;
};
DrawPanelTransfer DrawPanelPicks(const TGame& game, const TSmallIntArray& standard, const TSmallIntArray& variable);

// --- The panel's numbers kept for a digit game -----------------------------------------------------------------------

// A digit game keeps the panel's numbers as column numbers ("1,25"): its digits alone would lose the column of
// every variable digit and of a standard digit after a column left empty.
QString StoredDigitPicksText(const TSmallIntArray& columnNumbers);
// The kept standard numbers as a digit panel takes them: one entry per column, -1 where a column holds none
// (`lowest`: the game's lowest number). Digits in column order, as earlier editions kept them, stay as they are.
TSmallIntArray DigitStandardPicks(const TSmallIntArray& kept, int lowest);
