#pragma once
#include "common/NumberList.h"

#include <QString>

#include "wheels/VornSystem.h"

struct TGame;

// --- Random system ---------------------------------------------------------------------------------------------

// How often the variable count is drawn before the random system gives up.
inline constexpr int RandomSystemMaxTries = 1000;

// 0 to pick size - 2 random standard numbers, then a random count v of at least pick size + pick size div 2
// drawn as RandomBelow(highest + 1 - lowest div 2), and v random numbers less the standard ones as the
// variable numbers. False when no count was drawn within `maxTries` (a game too small to fill the system).
bool RandomSystemPicks(int pickSize, int lowest, int highest, SystemPicks& picks,
                       int maxTries = RandomSystemMaxTries);
// The message when RandomSystemPicks gives up.
QString RandomSystemTooSmallText(int pickSize);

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
